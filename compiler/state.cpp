// The compiler's globals and their reset.
#include "state.h"

#include "pipelines.h"

int errors;
int _warning;
FILE* fw;

node* root;
char* instance_id;

int error_const;
int overflow;

list_operation operationlist, aliaslist, listleft, listright;
list_const case_list;
int operation_main, operation_reset;
int other_section;
int assembler_section, expression_section, coding_section, behavior_section, activation_section, codroot_section;
int switch_assembler_section, switch_expression_section, switch_coding_section, switch_behavior_section,
    switch_activation_section, switch_codroot_section;
int if_assembler_section, if_expression_section, if_coding_section, if_behavior_section, if_activation_section,
    if_codroot_section;
int single_assembler_section, single_expression_section, single_coding_section, single_behavior_section,
    single_activation_section, single_codroot_section;
int switch_section, if_section, case_section, if_else_section;
int number_coding_section, number_assembler_section;
int must_index;
char* source_id;
int vhdl_declaration, vhdl_body, vhdl_procbody;
int operation_line;
bool alias_err;

struct list list, paramlist, connectlist, statelist;
list_range range_list;
int prog_counter, pc_err;
long long bit_size, size_of_index, low_index_size, hight_index_size;
int first_index_flag;
item_symbol* alias_id;
int error_banked;
int flagr, flagw, flagx;
int mem_param_size, mem_param_blocksize, mem_param_flags, mem_param_latency, mem_param_wapolicy, mem_param_wbpolicy,
    mem_param_rplpolicy, mem_param_connect, mem_param_endianess, mem_param_linesize, mem_param_numways,
    mem_param_bufsize;
long long number_of_blocks, number_of_subblocks, blocksize_connect;
int is_blocksize_connect;
int connect_line;
char* mem_id;
int mem_line;

list_const page_list;
int deflt, ram_map;
long long map_low_index, map_hight_index, map_low_index1, map_hight_index1;
long long min_bit_size, hight_index_adress, low_index_adress, address_range;
int line_range;
long long last_hight_index_adress;
int mem_pam, first_page;
long long memory_size, multiple_memory_size;
int page, map_err, error_map, error_control_banked, address_error, range_error, map_index_err, index_error;
long long bus_width;
int bus_err, is_bus;
char* mem_spec_id;
char* id_memorymap;

list_id_pipe pipe_id_list;
list_pipe pipeline_list;
int pipe_in_state, pipeerr, duplicite_state_pipe, duplicite_id_pipe;
char* pipeStateBuff;
char* pipeRegBuff;
int more_pipe_id;

node* memory_last_list;
node* ram_last_list;
node* bus_last_list;
node* cache_last_list;
node* pipeline_last_list;
int from, pin_register, reg_list, mem_id_count, print_reg;
char* include_name;
char* map_name;
int is_cnf;
char* cnf_id;
char* last_nont;
char* pipe_state;
char* pipeCodeBuff;

void init() {
    errors = 0;
    root = nullptr;
    instance_id = nullptr;
    error_const = overflow = 0;

    InitListOperation(&operationlist);
    InitListOperation(&aliaslist);
    InitListOperation(&listleft);
    InitListOperation(&listright);
    InitListConst(&case_list);
    operation_main = operation_reset = 0;
    other_section = 0;
    assembler_section = expression_section = coding_section = behavior_section = 0;
    activation_section = codroot_section = 0;
    switch_assembler_section = switch_expression_section = switch_coding_section = 0;
    switch_behavior_section = switch_activation_section = switch_codroot_section = 0;
    if_assembler_section = if_expression_section = if_coding_section = 0;
    if_behavior_section = if_activation_section = if_codroot_section = 0;
    single_assembler_section = single_expression_section = single_coding_section = 0;
    single_behavior_section = single_activation_section = single_codroot_section = 0;
    switch_section = if_section = case_section = if_else_section = 0;
    number_coding_section = number_assembler_section = 0;
    must_index = 0;
    source_id = nullptr;
    vhdl_declaration = vhdl_body = vhdl_procbody = 0;

    InitSymbolTable(&list);
    InitSymbolTable(&paramlist);
    InitSymbolTable(&connectlist);
    InitSymbolTable(&statelist);
    InitListRange(&range_list);
    prog_counter = pc_err = 0;
    bit_size = size_of_index = low_index_size = hight_index_size = 0;
    first_index_flag = 0;
    alias_id = nullptr;
    error_banked = 0;
    flagr = flagw = flagx = 0;
    mem_param_size = mem_param_blocksize = mem_param_flags = mem_param_latency = 0;
    mem_param_wapolicy = mem_param_wbpolicy = mem_param_rplpolicy = mem_param_connect = 0;
    mem_param_endianess = mem_param_linesize = mem_param_numways = mem_param_bufsize = 0;
    number_of_blocks = number_of_subblocks = blocksize_connect = 0;
    is_blocksize_connect = 0;
    connect_line = 0;
    mem_id = nullptr;
    mem_line = 0;

    InitListConst(&page_list);
    deflt = ram_map = 0;
    map_low_index = map_hight_index = map_low_index1 = map_hight_index1 = 0;
    min_bit_size = hight_index_adress = low_index_adress = address_range = 0;
    line_range = 0;
    last_hight_index_adress = 0;
    mem_pam = first_page = 0;
    memory_size = multiple_memory_size = 0;
    page = map_err = error_map = error_control_banked = 0;
    address_error = range_error = map_index_err = index_error = 0;
    bus_width = 0;
    bus_err = is_bus = 0;
    mem_spec_id = nullptr;
    id_memorymap = nullptr;

    InitListIdPipe(&pipe_id_list);
    InitListPipe(&pipeline_list);
    pipe_in_state = pipeerr = duplicite_state_pipe = duplicite_id_pipe = 0;
    pipeStateBuff = pipeRegBuff = nullptr;
    more_pipe_id = 0;

    memory_last_list = ram_last_list = bus_last_list = cache_last_list = nullptr;
    pipeline_last_list = nullptr;
    from = pin_register = reg_list = mem_id_count = print_reg = 0;
    include_name = map_name = nullptr;
    is_cnf = 0;
    cnf_id = nullptr;
}

void delete_table() {
    DeleteSymbolTable(&list);
    DeleteTableConst(&page_list);
}

void free_tables() {
    DeleteListIdPipe(&pipe_id_list);
    DeleteListOperation(&operationlist);
    delete_table();
    DeleteListOperation(&aliaslist);
    DeleteListOperation(&listleft);
    DeleteListOperation(&listright);
    DeleteSymbolTable(&paramlist);
    DeleteSymbolTable(&connectlist);
    DeleteSymbolTable(&statelist);
    DeleteTableConst(&case_list);
    DeleteTableRange(range_list.first);
    InitListRange(&range_list);
    DeleteListPipe(&pipeline_list);
    pipeline_names_free();
}
