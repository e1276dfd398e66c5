#ifndef VESKC_STATE_H
#define VESKC_STATE_H
// Every global of the compiler, declared once. One compilation per process:
// the state starts at zero and init() resets it before the parse. The
// scanner's own state (yyin, yytext, yylineno, the capture buffer) lives in
// scanner.h.
#include <cstdio>

#include "optable.h"
#include "pipe_table.h"
#include "symtab.h"

struct node;

// Driver and diagnostics.
extern int errors;    // 0 while no error was reported; semantic errors set 1, syntax errors add 1
extern int _warning;  // 1 with the warning option; set before init(), not reset by it
extern FILE* fw;      // the model being written

// Grammar.
extern node* root;         // the tree of the whole input
extern char* instance_id;  // the most recent identifier (also the instance of an ALIAS list)

// Constants.
extern int error_const;  // a division or modulo by zero was reported
extern int overflow;     // a power of two did not fit in 64 bits

// Operations and their sections.
extern list_operation operationlist;  // groups and operations
extern list_operation aliaslist;      // instances and aliases of the operation being parsed
extern list_operation listleft;       // left attribute names of the section being parsed
extern list_operation listright;      // right attribute names of the section being parsed
extern list_const case_list;          // case values of the SWITCH being parsed
extern int operation_main, operation_reset;
extern int other_section;
extern int assembler_section, expression_section, coding_section, behavior_section, activation_section, codroot_section;
extern int switch_assembler_section, switch_expression_section, switch_coding_section, switch_behavior_section,
    switch_activation_section, switch_codroot_section;
extern int if_assembler_section, if_expression_section, if_coding_section, if_behavior_section, if_activation_section,
    if_codroot_section;
extern int single_assembler_section, single_expression_section, single_coding_section, single_behavior_section,
    single_activation_section, single_codroot_section;
extern int switch_section, if_section, case_section, if_else_section;
extern int number_coding_section, number_assembler_section;
extern int must_index;
extern char* source_id;
extern int vhdl_declaration, vhdl_body, vhdl_procbody;
extern int operation_line;  // not reset by init()
extern bool alias_err;      // not reset by init()

// Resource table, registers and memories.
extern struct list list;         // the resource symbol table
extern struct list paramlist;    // names of the memory declaration being parsed
extern struct list connectlist;  // CONNECT targets of the CACHE being parsed
extern struct list statelist;    // states of the PIPELINE being parsed
extern list_range range_list;    // address ranges of the MEMORY_MAP being parsed
extern int prog_counter, pc_err;
extern long long bit_size, size_of_index, low_index_size, hight_index_size;
extern int first_index_flag;
extern item_symbol* alias_id;
extern int error_banked;
extern int flagr, flagw, flagx;
extern int mem_param_size, mem_param_blocksize, mem_param_flags, mem_param_latency, mem_param_wapolicy,
    mem_param_wbpolicy, mem_param_rplpolicy, mem_param_connect, mem_param_endianess, mem_param_linesize,
    mem_param_numways, mem_param_bufsize;
extern long long number_of_blocks, number_of_subblocks, blocksize_connect;
extern int is_blocksize_connect;
extern int connect_line;
extern char* mem_id;
extern int mem_line;

// Memory maps.
extern list_const page_list;  // PAGE numbers of the MEMORY_MAP being parsed
extern int deflt, ram_map;
extern long long map_low_index, map_hight_index, map_low_index1, map_hight_index1;
extern long long min_bit_size, hight_index_adress, low_index_adress, address_range;
extern int line_range;
extern long long last_hight_index_adress;
extern int mem_pam, first_page;
extern long long memory_size, multiple_memory_size;
extern int page, map_err, error_map, error_control_banked, address_error, range_error, map_index_err, index_error;
extern long long bus_width;
extern int bus_err, is_bus;
extern char* mem_spec_id;
extern char* id_memorymap;

// Pipelines.
extern list_id_pipe pipe_id_list;  // every declared pipeline
extern list_pipe pipeline_list;    // state texts of the PIPELINE element being written
extern int pipe_in_state, pipeerr, duplicite_state_pipe, duplicite_id_pipe;
extern char* pipeStateBuff;
extern char* pipeRegBuff;
extern int more_pipe_id;

// Model writer.
extern node* memory_last_list;
extern node* ram_last_list;
extern node* bus_last_list;
extern node* cache_last_list;
extern node* pipeline_last_list;
extern int from, pin_register, reg_list, mem_id_count, print_reg;
extern char* include_name;
extern char* map_name;
extern int is_cnf;
extern char* cnf_id;
extern char* last_nont;     // not reset by init()
extern char* pipe_state;    // not reset by init()
extern char* pipeCodeBuff;  // not reset by init()

// Resets everything above except _warning, fw and the items
// marked otherwise, and makes every table empty. Frees nothing: it runs once,
// on fresh state.
void init();

// Frees the resource symbol table and the used-page table.
void delete_table();

// Frees every table, also those a parse cut short by a syntax error leaves
// filled, and leaves them empty. The tables own their names, so this may run
// before or after the tree is deleted.
void free_tables();

// Ends the run during the parse (a syntax error after a division by zero:
// status 1; a fatal scanner error: status 2, after the scanner's message):
// closes and removes the partly written model, closes the input and exits.
[[noreturn]] void stop_run(int status);

#endif
