/* The grammar of descriptions. Actions stay thin: the checks live in the
 * files of the constructs, the tree in tree.cpp, the values of tokens in
 * tokens.cpp.
 *
 * The terminals are declared in their fixed order, with their fixed codes:
 * the order decides how expected tokens are listed in syntax-error messages.
 *
 * Error recovery: only the declarations that recover have an `error`
 * production, each `keyword error ';'` with an action that sets `errors` to 1
 * and calls yyerrok, so that reporting resumes at once. A syntax error
 * anywhere else is reported once and ends the parse; the subtrees that bison
 * drops on the way are given up by the %destructor declaration below, and
 * their texts, like every text of the tree, go with the tree's storage.
 */

%code requires {
struct node;
}

%code {
#include <cstdio>

#include "code_sections.h"
#include "code_text.h"
#include "constants.h"
#include "decoder_sections.h"
#include "grammar.h"
#include "memories.h"
#include "memory_maps.h"
#include "model_file.h"
#include "operations.h"
#include "operators.h"
#include "pipelines.h"
#include "registers.h"
#include "scanner.h"
#include "state.h"
#include "tokens.h"
#include "tree.h"

// The parser stack starts with room for 200 states and doubles up to 10000.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

// The parser reads its tokens through next_token (end of this file).
static int next_token();
#define yylex next_token
static void parse_begin();
}

%define parse.error verbose
/* Four dangling elses, each a shift/reduce conflict that bison resolves by
 * shifting, which gives an else to the nearest if: the C if/else, the
 * operation-level IF/ELSE and the IF/ELSE of CODINGROOT and of ACTIVATION
 * sections. */
%expect 4

%union {
    char* text;
    node* tree;
    int number;
}

%token END 0 "$end"
%token YYUNDEF 257
%token GROUP 258 OPERATION 259 INSTANCE 260 ALIAS 261 ASSEMBLER 262 CODING 263
%token BEHAVIOR 264 EXPRESSION 265 ACTIVATION 266 PIPELINE_REGISTER 267 CODINGROOT 268
%token SWITCH 269 CASE 270 DEFAULT 271 TRUE 272 FALSE 273 IF 274 ELSE 275
%token CURRENT_ADDRESS 276 TEXT 277 BINARY_CONST 278 HEXA_CONST 279 SIGNED_PREFIX 280
%token UNSIGNED_PREFIX 281 UNSIGNED_ATTR 282 HEX_ATTR 283 SIGNED_ATTR_WITH_POS 284
%token SYMBOL_ATTR 285 BIT 286 BLOCKSIZE 287 BUS 288 CACHE 289 CONNECT 290 CR 291
%token REGISTER 292 ENDIANESS 293 FLAGS 294 LATENCY 295 LINESIZE 296 MEMORY 297
%token MEMORY_MAP 298 NUM_WAYS 299 PIPELINE 300 RAM 301 VHDL 302 VHDL_DECLARATION 303
%token VHDL_PROCBODY 304 VHDL_BODY 305 RANGE 306 RESOURCE 307 RPL_POLICY 308 SIZE 309
%token WA_POLICY 310 WB_POLICY 311 WRITEBUFSIZE 312 PAGE 313 ID 314 CONST 315 PC 316
%token POINT_POINT 317 IN 318 OUT 319 LC 320 map 321

%left OR_OP 322
%left AND_OP 323
%left NE_OP 324 EQ_OP 325
%left '<' '>' GE_OP 326 LE_OP 327
%left RIGHT_OP 328 LEFT_OP 329
%left '+' '-'
%left '*' '/' '%'
%left NEG 330 UMINUS 331 UPLUS 332

%token C_RIGHT_ASSIGN 333 C_LEFT_ASSIGN 334 C_ADD_ASSIGN 335 C_SUB_ASSIGN 336
%token C_MUL_ASSIGN 337 C_DIV_ASSIGN 338 C_MOD_ASSIGN 339 C_AND_ASSIGN 340
%token C_XOR_ASSIGN 341 C_OR_ASSIGN 342 C_INC_OP 343 C_DEC_OP 344 C_TYPEDEF 345
%token C_INCLUDE 346 C_CHAR 347 C_SHORT 348 C_INT 349 C_LONG 350 C_SIGNED 351
%token C_UNSIGNED 352 C_VOID 353 C_STRUCT 354 C_ENUM 355 C_CASE 356 C_DEFAULT 357
%token C_IF 358 C_ELSE 359 C_SWITCH 360 C_WHILE 361 C_DO 362 C_FOR 363
%token C_CONTINUE 364 C_BREAK 365 C_RETURN 366
%token '=' ';' '{' '}' '.' ',' '(' ')' '[' ']' ':' '~' '&' '!' '^' '|' '?'

%type <text> id const binary_const text
%type <tree> unit start_section map_section include_section include
%type <tree> resource_unit resource_list operation_unit syntax_c
%type <text> id_vhdl id_r id_l id_alias id_pipe id_pipe_state reg_letch_id
%type <tree> resource_element config_dec configuration cdeclaration c_dec_array
%type <tree> register_list program_counter_list control_register_list lc_list
%type <tree> alias_element alias_statement corresp_element corresp_resource_element
%type <tree> array_reg array index right
%type <tree> cnf_id_pipeline pipeline_list pipeline_parametr_list pipeline_spec
%type <tree> pipeline_states pipe_registers pipe_letch pipe_reg pipeline_reg_letch pipeline_reg
%type <text> id_m id_flag id_spec
%type <tree> memory_list ram_list bus_list cache_list id_mem id_ram id_bus id_cache array_mem
%type <tree> memory_parametr_list ram_parametr_list bus_parametr_list cache_parametr_list
%type <tree> memory_parametr ram_parametr bus_parametr cache_parametr flags
%type <tree> size_parametr flags_parametr latency_parametr endianess_parametr
%type <tree> const_mem_blocksize1 const_mem_blocksize2 const_blocksize1 const_blocksize2
%type <tree> const_cache_blocksize1 const_latency1 const_latency2
%type <tree> cnf_id_menory_map memory_map_id memory_map_parametr_list map_entry addressspec
%type <tree> range address address_right page resourcespec map_array first second
%type <tree> first_index second_index first_right second_right
%type <number> src_expression constexpr true_const false_const
%type <text> operation_id id_op_alias case_const
%type <tree> group group_id_list operation in_section state operation_body
%type <tree> instance_section instance instance_list instance_id_list alias_id_list
%type <tree> code_section code_element statement statement_list
%type <tree> switch_control_structure name switch_case switch_case_section default_section
%type <tree> if_control_structure if_section expression
%type <tree> coding_head coding_head_section set_ids bit_field coding_section coding_element
%type <tree> cod_left_attr cod_right_attr assembler_section assembler_element asm_left_attr asm_right_attr
%type <tree> asm_coding_relladdr_c attr_reladdr reladdr_attribute relative_address displacement disp
%type <tree> behavior_head behavior_head_section input_output_data input_data output_data beh_id_list
%type <tree> behavior_section expression_section
%type <text> codroot_source_id
%type <tree> statement_codroot_list codingroot_section switch_statement switch_case_statement
%type <tree> switch_case_codroot_section default_codroot_section compound_statement codroot_statement
%type <tree> codroot_source codroot_source_index source_index selection_statement if_codingroot_section
%type <tree> codroot_expression
%type <tree> activation_cr_statement_list activation_cr_section activation_cr_switch_statement
%type <tree> activation_cr_switch_case_statement activation_cr_switch_case_section activation_cr_default_section
%type <tree> activation_cr_compound_statement activation_cr_statement activation_cr_selection_statement
%type <tree> activation_cr_if_section activation_cr_expression

/* Values dropped by error recovery or left on the stack by an aborted parse. */
%destructor { Delete_node($$); } <tree>

%initial-action { parse_begin(); }

%%

start
    : unit                      { root = $1; }
    ;

unit
    : start_section resource_unit { $$ = Create_node(UNIT_NODE, nullptr, $1, $2); }
    | resource_unit             { $$ = Create_node(UNIT_NODE, nullptr, $1, nullptr); }
    ;

start_section
    : include_section           { $$ = Create_node(START_SECTION_NODE, nullptr, $1, nullptr); }
    | map_section               { $$ = Create_node(START_SECTION_NODE, nullptr, $1, nullptr); }
    | map_section include_section { $$ = Create_node(START_SECTION_NODE, nullptr, $1, $2); }
    ;

map_section
    : map text ';'              { $$ = Create_node(MAP_SECTION_NODE, $2, nullptr, nullptr); }
    ;

include_section
    : include_section include   { $$ = Create_node(INCLUDE_SEC_NODE, nullptr, $1, $2); }
    | include                   { $$ = Create_node(INCLUDE_SEC_NODE, nullptr, $1, nullptr); }
    ;

include
    : C_INCLUDE text            { $$ = Create_node(INCLUDE_C_NODE, $2, nullptr, nullptr); }
    ;

resource_unit
    : RESOURCE '{' resource_list '}' operation_unit { $$ = Create_node(RESOURCE_NODE, nullptr, $3, $5); }
    | operation_unit
    ;

resource_list
    : resource_list resource_element { $$ = Create_node(RESOURCE_LIST_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

/* The error alternatives resume after the next ';' of a declaration whose
 * syntax failed; they build no node of their own. */
resource_element
    : VHDL VHDL_DECLARATION id_vhdl ';'
                                { vhdl_declaration_seen();
                                  $$ = Create_node(VHDL_DECLARATION_NODE, $3, nullptr, nullptr); }
    | VHDL VHDL_BODY id_vhdl ';'
                                { vhdl_body_seen();
                                  $$ = Create_node(VHDL_BODY_NODE, $3, nullptr, nullptr); }
    | REGISTER config_dec register_list ';'
                                { $$ = Create_node(REGISTER_NODE, nullptr, $2, $3); }
    | REGISTER error ';'        { errors = 1; yyerrok; $$ = nullptr; }
    | PC REGISTER config_dec program_counter_list ';'
                                { program_counter_declared();
                                  $$ = Create_node(PROGRAM_COUNTER_NODE, nullptr, $3, $4); }
    | PC REGISTER error ';'     { program_counter_failed(); errors = 1; yyerrok; $$ = nullptr; }
    | CR REGISTER config_dec control_register_list ';'
                                { $$ = Create_node(CONTROL_REGISTER_NODE, nullptr, $3, $4); }
    | CR REGISTER error ';'     { errors = 1; yyerrok; $$ = nullptr; }
    | alias_element '{' alias_statement '}' ';'
                                { $$ = Create_node(ALIAS_NODE, nullptr, $1, $3); }
    | alias_element error ';'   { errors = 1; yyerrok; $$ = $1; }
    | LC configuration lc_list ';'
                                { $$ = Create_node(LC_NODE, nullptr, $2, $3); }
    | LC error ';'              { errors = 1; yyerrok; $$ = nullptr; }
    | PIPELINE cnf_id_pipeline '{' pipeline_parametr_list '}' ';'
                                { $$ = Create_node(PIPELINE_NODE, nullptr, $2, $4); pipeline_end(); }
    | MEMORY config_dec memory_list { $$ = Create_node(MEMORY_NODE, nullptr, $2, $3); }
    | RAM config_dec ram_list   { $$ = Create_node(RAM_NODE, nullptr, $2, $3); }
    | CACHE config_dec cache_list { $$ = Create_node(CACHE_NODE, nullptr, $2, $3); }
    | BUS config_dec bus_list   { $$ = Create_node(BUS_NODE, nullptr, $2, $3); }
    | MEMORY_MAP cnf_id_menory_map '{' memory_map_parametr_list '}' ';'
                                { memory_map_end(); $$ = Create_node(MEMORY_MAP_NODE, nullptr, $2, $4); }
    ;

/* The head of a declaration: [(configuration)] bit[width]. */

config_dec
    : configuration cdeclaration { $$ = Create_node(CONFIG_DEC_NODE, nullptr, $1, $2); }
    ;

configuration
    : '(' id ')'                { $$ = Create_node(CONFIGURATION_NODE, $2, nullptr, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

cdeclaration
    : BIT c_dec_array           { $$ = Create_node(CDECLARATION_NODE, nullptr, $2, nullptr); }
    ;

c_dec_array
    : '[' src_expression ']'    { declaration_width($2);
                                  $$ = Create_node(C_DEC_ARRAY_NODE, number_text($2), nullptr, nullptr); }
    ;

/* Names of register-like declarations, each with its index part: the first
 * name holds its index on the left, a later one on the right. */

register_list
    : register_list ',' id_r array_reg
                                { register_name($3); $$ = Create_node(REGISTER_LIST_NODE, $3, $1, $4); }
    | id_r array_reg            { register_name($1); $$ = Create_node(REGISTER_LIST_NODE, $1, $2, nullptr); }
    ;

control_register_list
    : control_register_list ',' id_r array_reg
                                { control_register_name($3);
                                  $$ = Create_node(CONTROL_REGISTER_LIST_NODE, $3, $1, $4); }
    | id_r array_reg            { control_register_name($1);
                                  $$ = Create_node(CONTROL_REGISTER_LIST_NODE, $1, $2, nullptr); }
    ;

program_counter_list
    : id_r array_reg            { program_counter_name($1);
                                  $$ = Create_node(PROGRAM_COUNTER_LIST_NODE, $1, $2, nullptr); }
    ;

lc_list
    : lc_list ',' id_l          { $$ = Create_node(LC_LIST_NODE, $3, $1, nullptr); }
    | id_l                      { $$ = Create_node(LC_LIST_NODE, $1, nullptr, nullptr); }
    ;

/* bit[w] name [index] { ALIAS { target [index] } } */

alias_element
    : cdeclaration id_alias array_reg
                                { alias_name($2); $$ = Create_node(ALIAS_ELEMENT_NODE, $2, $1, $3); }
    ;

alias_statement
    : ALIAS '{' corresp_element '}' { $$ = Create_node(ALIAS_STATEMENT_NODE, nullptr, $3, nullptr); }
    ;

corresp_element
    : corresp_resource_element '[' src_expression ']'
                                { alias_target_index($3);
                                  $$ = Create_node(ALIAS_CORRESP_NODE, number_text($3), $1, nullptr); }
    ;

corresp_resource_element
    : id                        { alias_target($1); $$ = Create_node(ALIAS_CORRESP_ID_NODE, $1, nullptr, nullptr); }
    ;

/* The index part after a declared name: [n], [a..b] or none. */

array_reg
    : array                     { $$ = Create_node(ARRAY_REG_NODE, nullptr, $1, nullptr); }
    | '[' index ']'             { index_range_end(); $$ = Create_node(ARRAY_REG_NODE, nullptr, $2, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

array
    : '[' src_expression ']'    { index_count($2); $$ = Create_node(ARRAY_REG, number_text($2), nullptr, nullptr); }
    ;

index
    : src_expression POINT_POINT right
                                { index_low($1); $$ = Create_node(LOW_INDEX_NODE, number_text($1), $3, nullptr); }
    ;

right
    : src_expression            { index_high($1); $$ = Create_node(HIGHT_INDEX_NODE, number_text($1), nullptr, nullptr); }
    ;

/* PIPELINE [(cfg)] p1, p2 { s1 : [latches] (registers) ; ... } ; */

cnf_id_pipeline
    : configuration pipeline_list { $$ = Create_node(CONFIG_PIPE_NODE, nullptr, $1, $2); }
    ;

pipeline_list
    : pipeline_list ',' id_pipe { $$ = Create_node(PIPELINE_LIST_NODE, $3, $1, nullptr); }
    | id_pipe                   { pipeline_names_begin(); $$ = Create_node(PIPELINE_LIST_NODE, $1, nullptr, nullptr); }
    ;

pipeline_parametr_list
    : pipeline_parametr_list pipeline_spec ';'
                                { $$ = Create_node(PIPELINE_PARAMETR_NODE, nullptr, $1, $2); }
    | pipeline_spec ';'         { $$ = Create_node(PIPELINE_PARAMETR_NODE, nullptr, $1, nullptr); }
    ;

pipeline_spec
    : pipeline_states pipe_registers { $$ = Create_node(PIPELINE_SPEC_NODE, nullptr, $1, $2); }
    ;

pipeline_states
    : id_pipe_state ':'         { $$ = Create_node(PIPELINE_STATES_NODE, $1, nullptr, nullptr); }
    ;

pipe_registers
    : pipe_letch pipe_reg       { $$ = Create_node(PIPELINE_REGISTERS_NODE, nullptr, $1, $2); }
    ;

pipe_letch
    : '[' pipeline_reg_letch ']' { $$ = Create_node(PIPE_LETCH_NODE, nullptr, $2, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

pipe_reg
    : '(' pipeline_reg ')'      { $$ = Create_node(PIPE_REG_NODE, nullptr, $2, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

pipeline_reg_letch
    : pipeline_reg_letch ',' reg_letch_id
                                { pipeline_register_used($3);
                                  $$ = Create_node(PIPELINE_REG_LETCH_NODE, $3, $1, nullptr); }
    | reg_letch_id              { pipeline_register_used($1);
                                  $$ = Create_node(PIPELINE_REG_LETCH_NODE, $1, nullptr, nullptr); }
    ;

pipeline_reg
    : pipeline_reg ',' id       { pipeline_register_used($3); $$ = Create_node(PIPELINE_REG_NODE, $3, $1, nullptr); }
    | id                        { pipeline_register_used($1); $$ = Create_node(PIPELINE_REG_NODE, $1, nullptr, nullptr); }
    ;

/* MEMORY, RAM, BUS and CACHE [(cfg)] bit[w] names { parameters } ; where
 * every name takes the same parameters. The end of the declaration checks
 * what is missing. */

memory_list
    : id_mem '{' memory_parametr_list '}' ';'
                                { storage_end(STORAGE_MEMORY); $$ = Create_node(MEMORY_LIST_NODE, nullptr, $1, $3); }
    ;

ram_list
    : id_ram '{' ram_parametr_list '}' ';'
                                { storage_end(STORAGE_RAM); $$ = Create_node(RAM_LIST_NODE, nullptr, $1, $3); }
    ;

bus_list
    : id_bus '{' bus_parametr_list '}' ';'
                                { storage_end(STORAGE_BUS); $$ = Create_node(BUS_LIST_NODE, nullptr, $1, $3); }
    ;

cache_list
    : id_cache '{' cache_parametr_list '}' ';'
                                { storage_end(STORAGE_CACHE); $$ = Create_node(CACHE_LIST_NODE, nullptr, $1, $3); }
    ;

/* The names, each with its index part: the first name holds its index on the
 * left, a later one on the right. */

id_mem
    : id_mem ',' id_m array_mem { storage_name($3, STORAGE_MEMORY); $$ = Create_node(ID_MEM_NODE, $3, $1, $4); }
    | id_m array_mem            { storage_first_name($1, STORAGE_MEMORY); $$ = Create_node(ID_MEM_NODE, $1, $2, nullptr); }
    ;

id_ram
    : id_ram ',' id_m array_mem { storage_name($3, STORAGE_RAM); $$ = Create_node(ID_RAM_NODE, $3, $1, $4); }
    | id_m array_mem            { storage_first_name($1, STORAGE_RAM); $$ = Create_node(ID_RAM_NODE, $1, $2, nullptr); }
    ;

id_bus
    : id_bus ',' id_m array_mem { storage_name($3, STORAGE_BUS); $$ = Create_node(ID_BUS_NODE, $3, $1, $4); }
    | id_m array_mem            { storage_first_name($1, STORAGE_BUS); $$ = Create_node(ID_BUS_NODE, $1, $2, nullptr); }
    ;

id_cache
    : id_cache ',' id_m array_mem { storage_name($3, STORAGE_CACHE); $$ = Create_node(ID_CACHE_NODE, $3, $1, $4); }
    | id_m array_mem            { storage_first_name($1, STORAGE_CACHE); $$ = Create_node(ID_CACHE_NODE, $1, $2, nullptr); }
    ;

array_mem
    : array                     { $$ = Create_node(ARRAY_MEM_NODE, nullptr, $1, nullptr); }
    | '[' index ']'             { storage_index_range_end(); $$ = Create_node(ARRAY_MEM_NODE, nullptr, $2, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

/* Every parameter ends with ';'; only a MEMORY takes an empty one. */

memory_parametr_list
    : memory_parametr_list memory_parametr ';'
                                { $$ = Create_node(MEM_PARAM_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

ram_parametr_list
    : ram_parametr_list ram_parametr ';'
                                { $$ = Create_node(RAM_PARAM_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

bus_parametr_list
    : bus_parametr_list bus_parametr ';'
                                { $$ = Create_node(BUS_PARAM_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

cache_parametr_list
    : cache_parametr_list cache_parametr ';'
                                { $$ = Create_node(CACHE_PARAM_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

memory_parametr
    : size_parametr
    | flags_parametr
    | BLOCKSIZE '(' const_mem_blocksize1 ',' const_mem_blocksize2 ')'
                                { blocksize_end(STORAGE_MEMORY);
                                  $$ = Create_node(MEM_PARAM_BLOCKSIZE_NODE, nullptr, $3, $5); }
    | %empty                    { $$ = nullptr; }
    ;

ram_parametr
    : size_parametr
    | BLOCKSIZE '(' const_blocksize1 ',' const_blocksize2 ')'
                                { blocksize_end(STORAGE_RAM);
                                  $$ = Create_node(MEM_PARAM_BLOCKSIZE_NODE, nullptr, $3, $5); }
    | flags_parametr
    | latency_parametr
    | endianess_parametr
    ;

bus_parametr
    : BLOCKSIZE '(' const_blocksize1 ',' const_blocksize2 ')'
                                { blocksize_end(STORAGE_BUS);
                                  $$ = Create_node(MEM_PARAM_BLOCKSIZE_NODE, nullptr, $3, $5); }
    | endianess_parametr
    ;

cache_parametr
    : size_parametr
    | flags_parametr
    | BLOCKSIZE '(' const_cache_blocksize1 ',' const_blocksize2 ')'
                                { blocksize_end(STORAGE_CACHE);
                                  $$ = Create_node(MEM_PARAM_BLOCKSIZE_NODE, nullptr, $3, $5); }
    | endianess_parametr
    | LINESIZE '(' src_expression ')'
                                { line_size($3); $$ = Create_node(MEM_PARAM_LINESIZE_NODE, number_text($3), nullptr, nullptr); }
    | NUM_WAYS '(' src_expression ')'
                                { storage_parameter_seen(PARAM_NUM_WAYS);
                                  $$ = Create_node(MEM_PARAM_NUM_WAYS_NODE, number_text($3), nullptr, nullptr); }
    | WA_POLICY '(' id ')'      { storage_choice(PARAM_WA_POLICY, $3);
                                  $$ = Create_node(MEM_PARAM_WA_POLICY_NODE, $3, nullptr, nullptr); }
    | CONNECT '(' id ')'        { cache_connect($3); $$ = Create_node(MEM_PARAM_CONNECT_NODE, $3, nullptr, nullptr); }
    | WRITEBUFSIZE '(' src_expression ')'
                                { storage_parameter_seen(PARAM_WRITEBUFSIZE);
                                  $$ = Create_node(MEM_PARAM_WRITEBUFSIZE_NODE, number_text($3), nullptr, nullptr); }
    | WB_POLICY '(' id ')'      { storage_choice(PARAM_WB_POLICY, $3);
                                  $$ = Create_node(MEM_PARAM_WB_POLICY_NODE, $3, nullptr, nullptr); }
    | RPL_POLICY '(' id ')'     { storage_choice(PARAM_RPL_POLICY, $3);
                                  $$ = Create_node(MEM_PARAM_RPL_POLICY_NODE, $3, nullptr, nullptr); }
    | latency_parametr
    ;

/* The parameters that several kinds share. */

size_parametr
    : SIZE '(' src_expression ')'
                                { storage_size($3); $$ = Create_node(MEM_PARAM_SIZE_NODE, number_text($3), nullptr, nullptr); }
    ;

flags_parametr
    : FLAGS '(' flags ')'       { flags_end(); $$ = Create_node(MEM_PARAM_FLAGS_NODE, nullptr, $3, nullptr); }
    ;

latency_parametr
    : LATENCY '(' const_latency1 ',' const_latency2 ')'
                                { storage_parameter_seen(PARAM_LATENCY);
                                  $$ = Create_node(MEM_PARAM_LATENCY_NODE, nullptr, $3, $5); }
    ;

endianess_parametr
    : ENDIANESS '(' id ')'      { storage_choice(PARAM_ENDIANESS, $3);
                                  $$ = Create_node(MEM_PARAM_ENDIANESS_NODE, $3, nullptr, nullptr); }
    ;

flags
    : flags ',' id_flag         { $$ = Create_node(FLAGS_NODE, $3, $1, nullptr); }
    | id_flag                   { $$ = Create_node(FLAGS_NODE, $1, nullptr, nullptr); }
    ;

/* The values of BLOCKSIZE(a, b) and LATENCY(a, b), each checked as it is
 * reduced, before the parameter itself. */

const_mem_blocksize1
    : src_expression            { block_size($1); $$ = Create_node(MEM_BLOCK_SIZE_NODE, number_text($1), nullptr, nullptr); }
    ;

const_mem_blocksize2
    : src_expression            { memory_subblock_size($1);
                                  $$ = Create_node(MEM_SUBBLOCK_SIZE_NODE, number_text($1), nullptr, nullptr); }
    ;

const_blocksize1
    : src_expression            { block_size($1); $$ = Create_node(BLOCK_SIZE_NODE, number_text($1), nullptr, nullptr); }
    ;

const_blocksize2
    : src_expression            { subblock_size($1); $$ = Create_node(SUBBLOCK_SIZE_NODE, number_text($1), nullptr, nullptr); }
    ;

const_cache_blocksize1
    : src_expression            { cache_block_size($1);
                                  $$ = Create_node(CACHE_BLOCK_SIZE_NODE, number_text($1), nullptr, nullptr); }
    ;

const_latency1
    : src_expression            { $$ = Create_node(LATENCY_SIZE1_NODE, number_text($1), nullptr, nullptr); }
    ;

const_latency2
    : src_expression            { $$ = Create_node(LATENCY_SIZE2_NODE, number_text($1), nullptr, nullptr); }
    ;

/* MEMORY_MAP [(cfg)] [name] { [BUS(b),] RANGE(lo, hi)[,] [PAGE(p)] -> source
 * [(h..l)] [[(h2..l2)]] ; ... } ; with the checks of each entry in
 * reduction order. */

cnf_id_menory_map
    : configuration memory_map_id { $$ = Create_node(CONFIG_MEMORY_MAP_NODE, nullptr, $1, $2); }
    ;

memory_map_id
    : id                        { memory_map_named($1); $$ = Create_node(MEMORY_MAP_ID_NODE, $1, nullptr, nullptr); }
    | %empty                    { memory_map_unnamed(); $$ = nullptr; }
    ;

memory_map_parametr_list
    : memory_map_parametr_list map_entry ';'
                                { $$ = Create_node(MEMORY_MAP_PARAM_NODE, nullptr, $1, $2); }
    | map_entry ';'             { $$ = Create_node(MEMORY_MAP_PARAM_NODE, nullptr, $1, nullptr); }
    ;

map_entry
    : addressspec '-' '>' resourcespec
                                { map_entry_end(); $$ = Create_node(MEMORY_MAP_SPEC_NODE, nullptr, $1, $4); }
    ;

addressspec
    : BUS '(' id ')' ',' range page
                                { map_bus($3); $$ = Create_node(ADDR_BUS_NODE, $3, $6, $7); }
    | range page                { $$ = Create_node(ADDR_BUS_NODE, nullptr, $1, $2); }
    ;

range
    : RANGE '(' address ')' ',' { $$ = Create_node(RANGE_NODE, nullptr, $3, nullptr); }
    | RANGE '(' address ')'     { $$ = Create_node(RANGE_NODE, nullptr, $3, nullptr); }
    ;

address
    : src_expression ',' address_right
                                { map_low_address($1); $$ = Create_node(ADDRESS_SPEC_NODE, number_text($1), $3, nullptr); }
    ;

address_right
    : src_expression            { map_high_address($1);
                                  $$ = Create_node(ADDRESS_HIGHT_INDEX_NODE, number_text($1), nullptr, nullptr); }
    ;

page
    : PAGE '(' src_expression ')' { map_page($3); $$ = Create_node(PAGE_NODE, number_text($3), nullptr, nullptr); }
    | %empty                    { map_no_page(); $$ = nullptr; }
    ;

resourcespec
    : id_spec map_array         { $$ = Create_node(RESOURCESPEC_NODE, $1, $2, nullptr); }
    ;

map_array
    : first second              { map_end_checks($2 != nullptr); $$ = Create_node(MAP_ARRAY_NODE, nullptr, $1, $2); }
    ;

first
    : '[' '(' first_index ')' ']' { $$ = Create_node(FIRST_NODE, nullptr, $3, nullptr); }
    ;

second
    : '[' '(' second_index ')' ']' { $$ = Create_node(SECOND_NODE, nullptr, $3, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

first_index
    : src_expression POINT_POINT first_right
                                { map_first_high($1); $$ = Create_node(FIRST_LOW_INDEX_NODE, number_text($1), $3, nullptr); }
    ;

first_right
    : src_expression            { map_first_low($1);
                                  $$ = Create_node(FIRST_HIGHT_INDEX_NODE, number_text($1), nullptr, nullptr); }
    ;

second_index
    : src_expression POINT_POINT second_right
                                { map_second_high($1);
                                  $$ = Create_node(SECOND_LOW_INDEX_NODE, number_text($1), $3, nullptr); }
    ;

second_right
    : src_expression            { map_second_low($1);
                                  $$ = Create_node(SECOND_HIGHT_INDEX_NODE, number_text($1), nullptr, nullptr); }
    ;

/* The names that declarations enter in the tables: each a copy of the
 * identifier just scanned. */

id_vhdl
    : ID                        { $$ = declare_resource(token_text(), 'r'); }
    ;

id_r
    : ID                        { $$ = declare_resource(token_text(), 'r'); }
    ;

id_l
    : ID                        { $$ = declare_resource(token_text(), 'g'); }
    ;

id_alias
    : ID                        { $$ = declare_resource(token_text(), 'l'); }
    ;

id_pipe
    : ID                        { $$ = declare_pipeline(token_text()); }
    ;

id_pipe_state
    : ID                        { $$ = declare_pipeline_state(token_text()); }
    ;

reg_letch_id
    : ID                        { $$ = pipeline_latch(token_text()); }
    ;

id_m
    : ID                        { $$ = declare_storage(token_text()); }
    ;

id_flag
    : ID                        { $$ = flag_letter(token_text()); }
    ;

id_spec
    : ID                        { $$ = map_source(token_text()); }
    ;
/* Groups and operations, in any order. A name enters the operation table
 * only when its declaration is complete. */

operation_unit
    : operation_unit group      { $$ = Create_node(OPT_OPERATION_NODE, nullptr, $1, $2); }
    | operation_unit operation  { $$ = Create_node(OPT_OPERATION_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

group
    : GROUP id '=' group_id_list ';'
                                { group_declared($2); $$ = Create_node(GROUP_NODE, $2, $4, nullptr); }
    | GROUP error ';'           { errors = 1; yyerrok; $$ = nullptr; }
    ;

group_id_list
    : group_id_list ',' id      { group_member($3); $$ = Create_node(GROUP_ID_LIST_NODE, $3, $1, nullptr); }
    | id                        { group_member($1); $$ = Create_node(GROUP_ID_LIST_NODE, $1, nullptr, nullptr); }
    ;

operation
    : OPERATION operation_id '{' operation_body '}'
                                { operation_end($2); $$ = Create_node(OP_NODE, $2, $4, nullptr); }
    | OPERATION operation_id in_section '{' operation_body '}'
                                { operation_end($2); $$ = Create_node(OP_NODE, $2, $3, $5); }
    ;

operation_id
    : ID                        { $$ = operation_name(token_text()); }
    ;

/* IN lc, or IN pipeline.state */
in_section
    : IN id                     { $$ = Create_node(IN_SECTION_NODE, $2, nullptr, nullptr); }
    | IN id '.' state           { operation_in_state($2, $4->data); $$ = Create_node(IN_SECTION_NODE, $2, $4, nullptr); }
    ;

state
    : id                        { $$ = Create_node(IN_STATE_NODE, $1, nullptr, nullptr); }
    ;

/* Every INSTANCE declaration comes before the first code element. */
operation_body
    : instance_section code_section { $$ = Create_node(OP_BODY_NODE, nullptr, $1, $2); }
    ;

instance_section
    : instance_section instance { $$ = Create_node(OP_INSTANCE_SEC_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

instance
    : INSTANCE instance_list ';' { instances_declared(); $$ = Create_node(OP_INSTANCE_NODE, nullptr, $2, nullptr); }
    ;

/* INSTANCE x ALIAS { a, b }: while the aliases are read, instance_id is x. */
instance_list
    : id ALIAS '{' alias_id_list '}'
                                { alias_instance_end($1); $$ = Create_node(OP_INST_LIST_NODE, $1, $4, nullptr); }
    | instance_id_list          { $$ = Create_node(OP_INST_LIST_NODE, nullptr, $1, nullptr); }
    ;

instance_id_list
    : instance_id_list ',' id   { instance_name($3); $$ = Create_node(OP_INST_ID_LIST_NODE, $3, $1, nullptr); }
    | id                        { instance_name($1); $$ = Create_node(OP_INST_ID_LIST_NODE, $1, nullptr, nullptr); }
    ;

alias_id_list
    : alias_id_list ',' id_op_alias { $$ = Create_node(OP_ALIAS_ID_LIST_NODE, $3, $1, nullptr); }
    | id_op_alias               { $$ = Create_node(OP_ALIAS_ID_LIST_NODE, $1, nullptr, nullptr); }
    ;

id_op_alias
    : ID                        { $$ = instance_alias(token_text()); }
    ;

code_section
    : code_section code_element { $$ = Create_node(OP_CODE_NODE, nullptr, $1, $2); }
    | %empty                    { $$ = nullptr; }
    ;

/* The code elements. Each section ends in section_complete with its kind,
 * at its closing ';'. */
code_element
    : if_control_structure
    | switch_control_structure
    | CODINGROOT '{' statement_codroot_list '}' ';'
                                { section_complete(SECTION_CODINGROOT); $$ = $3; }
    | ACTIVATION '{' activation_cr_statement_list '}' ';'
                                { section_complete(SECTION_ACTIVATION); $$ = $3; }
    | CODING coding_head '{' coding_section '}' ';'
                                { section_complete(SECTION_CODING); $$ = Create_node(CODING_NODE, nullptr, $2, $4); }
    | ASSEMBLER '{' assembler_section '}' ';'
                                { section_complete(SECTION_ASSEMBLER); $$ = $3; }
    | VHDL VHDL_DECLARATION id_vhdl ';'
                                { vhdl_declaration_seen(); $$ = Create_node(VHDL_DECLARATION_NODE, $3, nullptr, nullptr); }
    | VHDL VHDL_BODY id_vhdl ';'
                                { vhdl_body_seen(); $$ = Create_node(VHDL_BODY_NODE, $3, nullptr, nullptr); }
    | VHDL VHDL_PROCBODY id_vhdl ';'
                                { vhdl_process_seen(); $$ = Create_node(VHDL_PROCBODY_NODE, $3, nullptr, nullptr); }
    | BEHAVIOR behavior_head '{' behavior_section '}' ';'
                                { section_complete(SECTION_BEHAVIOR); $$ = Create_node(BEH_SECTION_NODE, nullptr, $2, $4); }
    | EXPRESSION '{' expression_section '}' ';'
                                { section_complete(SECTION_EXPRESSION); $$ = $3; }
    ;

/* The body of a CASE, a DEFAULT or an IF branch: one code element, a braced
 * list of them, or nothing. */
statement
    : code_element
    | '{' statement_list '}'    { $$ = $2; }
    | '{' '}'                   { $$ = nullptr; }
    ;

statement_list
    : statement_list code_element { $$ = Create_node(OP_CODE_NODE, nullptr, $1, $2); }
    | code_element              { $$ = Create_node(OP_CODE_NODE, nullptr, nullptr, $1); }
    ;

/* SWITCH (name) { CASE label : statement ... [DEFAULT : statement] } */
switch_control_structure
    : SWITCH '(' name ')' '{' switch_case '}'
                                { switch_end(); $$ = Create_node(SWITCH_NODE, nullptr, $3, $6); }
    ;

name
    : id                        { switch_name_read(); $$ = Create_node(SWITCH_NAME_NODE, $1, nullptr, nullptr); }
    ;

switch_case
    : switch_case_section default_section { $$ = Create_node(SWITCH_CASE_NODE, nullptr, $1, $2); }
    ;

switch_case_section
    : switch_case_section CASE case_const ':' statement
                                { case_end(); $$ = Create_node(CASE_NODE, $3, $1, $5); }
    | CASE case_const ':' statement
                                { case_end(); $$ = Create_node(CASE_NODE, $2, $4, nullptr); }
    ;

default_section
    : DEFAULT ':' statement     { default_end(); $$ = Create_node(SWITCH_CASE_DEF_NODE, nullptr, $3, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

case_const
    : id                        { case_label_read(); $$ = $1; }
    | const                     { case_label_read(); $$ = $1; }
    ;

/* IF (condition) statement [ELSE statement]. The statement before an ELSE
 * ends when the ELSE is shifted: the step after it clears that branch. */
if_control_structure
    : IF '(' expression ')' if_section
                                { if_end(); $$ = Create_node(IF_NODE, nullptr, $3, $5); }
    ;

if_section
    : statement                 { $$ = Create_node(IF_SECTION_NODE, nullptr, $1, nullptr); }
    | statement ELSE            { if_branch_before_else_end(); }
      statement                 { $$ = Create_node(IF_SECTION_NODE, nullptr, $1, $4); }
    ;

expression
    : id                        { if_operand_read(); $$ = Create_node(EXPR_ID_NODE, $1, nullptr, nullptr); }
    | const                     { if_operand_read(); $$ = Create_node(EXPR_CONST_NODE, $1, nullptr, nullptr); }
    | '(' expression ')'        { $$ = $2; }
    | '+' expression %prec UPLUS { $$ = operator_node(EXPR_NODE, '+', $2, nullptr); }
    | '-' expression %prec UMINUS { $$ = operator_node(EXPR_NODE, '-', $2, nullptr); }
    | '~' expression %prec NEG  { $$ = operator_node(EXPR_NODE, '~', $2, nullptr); }
    | expression OR_OP expression { $$ = operator_node(EXPR_NODE, OR_OP, $1, $3); }
    | expression AND_OP expression { $$ = operator_node(EXPR_NODE, AND_OP, $1, $3); }
    | expression EQ_OP expression { $$ = operator_node(EXPR_NODE, EQ_OP, $1, $3); }
    | expression NE_OP expression { $$ = operator_node(EXPR_NODE, NE_OP, $1, $3); }
    | expression '<' expression { $$ = operator_node(EXPR_NODE, '<', $1, $3); }
    | expression '>' expression { $$ = operator_node(EXPR_NODE, '>', $1, $3); }
    | expression LE_OP expression { $$ = operator_node(EXPR_NODE, LE_OP, $1, $3); }
    | expression GE_OP expression { $$ = operator_node(EXPR_NODE, GE_OP, $1, $3); }
    | expression LEFT_OP expression { $$ = operator_node(EXPR_NODE, LEFT_OP, $1, $3); }
    | expression RIGHT_OP expression { $$ = operator_node(EXPR_NODE, RIGHT_OP, $1, $3); }
    | expression '+' expression { $$ = operator_node(EXPR_NODE, '+', $1, $3); }
    | expression '-' expression { $$ = operator_node(EXPR_NODE, '-', $1, $3); }
    | expression '*' expression { $$ = operator_node(EXPR_NODE, '*', $1, $3); }
    | expression '/' expression { $$ = operator_node(EXPR_NODE, '/', $1, $3); }
    | expression '%' expression { $$ = operator_node(EXPR_NODE, '%', $1, $3); }
    ;

/* CODING [(source.field, ...)] { elements } */
coding_head
    : '(' coding_head_section ')' { $$ = Create_node(COD_HEAD_NODE, nullptr, $2, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

coding_head_section
    : coding_head_section ',' set_ids { $$ = Create_node(COD_HEAD_SECTION_NODE, nullptr, $1, $3); }
    | set_ids                   { $$ = Create_node(COD_HEAD_SECTION_NODE, nullptr, $1, nullptr); }
    ;

set_ids
    : id '.' bit_field          { $$ = Create_node(COD_SET_IDS_NODE, $1, $3, nullptr); }
    ;

bit_field
    : id                        { $$ = Create_node(COD_BIT_FIELD_NODE, $1, nullptr, nullptr); }
    ;

coding_section
    : coding_section coding_element { $$ = Create_node(COD_SECTION_NODE, nullptr, $1, $2); }
    | coding_element            { $$ = Create_node(COD_SECTION_NODE, nullptr, $1, nullptr); }
    ;

coding_element
    : id                        { operation_reference($1); $$ = Create_node(COD_NONT_NODE, $1, nullptr, nullptr); }
    | cod_left_attr binary_const { $$ = Create_node(COD_CONST_NODE, $2, nullptr, $1); }
    | cod_left_attr UNSIGNED_PREFIX '[' const ']' cod_right_attr
                                { $$ = Create_node(COD_USGN_BITFLD_NODE, $4, $1, $6); }
    | cod_left_attr SIGNED_PREFIX '[' const ']' cod_right_attr
                                { $$ = Create_node(COD_SGN_BITFLD_NODE, $4, $1, $6); }
    | '{' asm_coding_relladdr_c ';' '}' { $$ = Create_node(COD_RELADDR_NODE, nullptr, $2, nullptr); }
    ;

cod_left_attr
    : id '='                    { left_attribute($1, ATTRIBUTE_IN_CODING); $$ = Create_node(COD_ATTR_NODE, $1, nullptr, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

cod_right_attr
    : '=' id                    { right_attribute($2, ATTRIBUTE_IN_CODING); $$ = Create_node(COD_ATTR_NODE, $2, nullptr, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

/* ASSEMBLER { elements } */
assembler_section
    : assembler_section assembler_element { $$ = Create_node(ASM_SECTION_NODE, nullptr, $1, $2); }
    | assembler_element         { $$ = Create_node(ASM_SECTION_NODE, nullptr, $1, nullptr); }
    ;

assembler_element
    : id                        { operation_reference($1); $$ = Create_node(ASM_NONT_NODE, $1, nullptr, nullptr); }
    | text                      { $$ = Create_node(ASM_TEXT_NODE, $1, nullptr, nullptr); }
    | asm_left_attr UNSIGNED_ATTR asm_right_attr { $$ = Create_node(ASM_USGN_ATTR_NODE, nullptr, $1, $3); }
    | asm_left_attr HEX_ATTR asm_right_attr { $$ = Create_node(ASM_HEX_ATTR_NODE, nullptr, $1, $3); }
    | asm_left_attr SIGNED_ATTR_WITH_POS const asm_right_attr
                                { $$ = Create_node(ASM_SGNPOS_ATTR_NODE, $3, $1, $4); }
    | asm_left_attr SYMBOL_ATTR asm_right_attr { $$ = Create_node(ASM_SYMBOL_ATTR_NODE, nullptr, $1, $3); }
    | '{' asm_coding_relladdr_c ';' '}' { $$ = Create_node(ASM_RELADDR_NODE, nullptr, $2, nullptr); }
    ;

asm_left_attr
    : id '='                    { left_attribute($1, ATTRIBUTE_IN_ASSEMBLER); $$ = Create_node(ASM_ATTR_ID_NODE, $1, nullptr, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

asm_right_attr
    : '=' id                    { right_attribute($2, ATTRIBUTE_IN_ASSEMBLER); $$ = Create_node(ASM_ATTR_ID_NODE, $2, nullptr, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

/* A relative address: a = b + CURRENT_ADDRESS [+ or - hex], or
 * a += CURRENT_ADDRESS [+ or - hex]. */
asm_coding_relladdr_c
    : reladdr_attribute '=' attr_reladdr { $$ = Create_node(RELADDR_NODE, nullptr, $1, $3); }
    | reladdr_attribute C_ADD_ASSIGN relative_address { $$ = Create_node(RELADDR_NODE, nullptr, $1, $3); }
    ;

attr_reladdr
    : reladdr_attribute '+' relative_address { $$ = Create_node(ATTR_RELADDR_NODE, nullptr, $1, $3); }
    ;

reladdr_attribute
    : id                        { $$ = Create_node(RELADDR_ATTR_NODE, $1, nullptr, nullptr); }
    ;

relative_address
    : CURRENT_ADDRESS displacement { $$ = Create_node(RELATIVE_ADDRESS_NODE, nullptr, $2, nullptr); }
    ;

displacement
    : '+' disp                  { $$ = Create_node(DISP_PLUS_NODE, nullptr, $2, nullptr); }
    | '-' disp                  { $$ = Create_node(DISP_MINUS_NODE, nullptr, $2, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

/* The displacement is kept as written, converted for its diagnostics only. */
disp
    : HEXA_CONST                { $$ = Create_node(DISP_NODE, const_text(), nullptr, nullptr); }
    ;

/* BEHAVIOR [(IN[names] OUT[names])] { C statements } */
behavior_head
    : '(' behavior_head_section ')' { $$ = Create_node(BEH_HEAD_NODE, nullptr, $2, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

behavior_head_section
    : input_data                { $$ = Create_node(BEH_HEAD_SECTION_NODE, nullptr, $1, nullptr); }
    | output_data               { $$ = Create_node(BEH_HEAD_SECTION_NODE, nullptr, $1, nullptr); }
    | input_output_data         { $$ = Create_node(BEH_HEAD_SECTION_NODE, nullptr, $1, nullptr); }
    ;

input_output_data
    : input_data output_data    { $$ = Create_node(BEH_INPUT_OUTPUT_NODE, nullptr, $1, $2); }
    ;

input_data
    : IN '[' beh_id_list ']'    { $$ = Create_node(BEH_INPUT_NODE, nullptr, $3, nullptr); }
    ;

output_data
    : OUT '[' beh_id_list ']'   { $$ = Create_node(BEH_OUTPUT_NODE, nullptr, $3, nullptr); }
    ;

beh_id_list
    : beh_id_list ',' id        { $$ = Create_node(BEH_ID_LIST_NODE, $3, $1, nullptr); }
    | id                        { $$ = Create_node(BEH_ID_LIST_NODE, $1, nullptr, nullptr); }
    ;

behavior_section
    : syntax_c                  { $$ = Create_node(BEH_SYNTAX_NODE, nullptr, $1, nullptr); }
    ;

/* EXPRESSION { one C expression statement }: the capture ends at its ';'. */
expression_section
    : c_expression_statement    { $$ = Create_node(EXP_SECTION_NODE, nullptr, syntax_c_node(), nullptr); }
    ;

/* CODINGROOT { sections }: the instances of the operation, each with the
 * source and index it is decoded from, chosen by SWITCH and IF on conditions
 * of such instances and constants. */
statement_codroot_list
    : statement_codroot_list codingroot_section
                                { $$ = Create_node(STATEMENT_CODROOT_SECTION_NODE, nullptr, $1, $2); }
    | codingroot_section        { $$ = Create_node(STATEMENT_CODROOT_SECTION_NODE, nullptr, $1, nullptr); }
    ;

codingroot_section
    : switch_statement          { $$ = Create_node(CODROOT_SECTION_NODE, nullptr, $1, nullptr); }
    | compound_statement        { $$ = Create_node(CODROOT_SECTION_NODE, nullptr, $1, nullptr); }
    | codroot_statement         { $$ = Create_node(CODROOT_SECTION_NODE, nullptr, $1, nullptr); }
    | selection_statement       { $$ = Create_node(CODROOT_SECTION_NODE, nullptr, $1, nullptr); }
    ;

/* SWITCH (condition) { CASE value : section ... [DEFAULT : section] } */
switch_statement
    : SWITCH                    { decoder_switch_begin(); }
      '(' codroot_expression ')' '{' switch_case_statement '}'
                                { decoder_switch_end(); $$ = Create_node(SWITCH_CODROOT_NODE, nullptr, $4, $7); }
    ;

switch_case_statement
    : switch_case_codroot_section default_codroot_section
                                { $$ = Create_node(SWITCH_CASE_CODROOT_NODE, nullptr, $1, $2); }
    ;

switch_case_codroot_section
    : switch_case_codroot_section CASE src_expression ':' codingroot_section
                                { decoder_case_end(SECTION_CODINGROOT, $3);
                                  $$ = Create_node(CASE_CODROOT_NODE, number_text($3), $1, $5); }
    | CASE src_expression ':' codingroot_section
                                { decoder_case_end(SECTION_CODINGROOT, $2);
                                  $$ = Create_node(CASE_CODROOT_NODE, number_text($2), $4, nullptr); }
    ;

default_codroot_section
    : DEFAULT ':' codingroot_section { $$ = Create_node(CASE_CODROOT_DEF_NODE, nullptr, $3, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

compound_statement
    : '{' '}'                   { $$ = Create_node(PARENTHESES_NODE, nullptr, nullptr, nullptr); }
    | '{' statement_codroot_list '}' { $$ = $2; }
    ;

/* ; or instance(source[index]); */
codroot_statement
    : ';'                       { $$ = Create_node(SEMICOLON_NODE, nullptr, nullptr, nullptr); }
    | id codroot_source ';'     { codroot_instance_statement($1); $$ = Create_node(CODROOT_STATEMENT_NODE, $1, $2, nullptr); }
    ;

codroot_source
    : '(' codroot_source_id codroot_source_index ')'
                                { codroot_source_end(); $$ = Create_node(CODROOT_SOURCE_NODE, $2, $3, nullptr); }
    ;

codroot_source_id
    : ID                        { $$ = codroot_source_name(token_text()); }
    ;

codroot_source_index
    : '[' source_index ']'      { $$ = Create_node(CODROOT_SOURCE_INDEX_NODE, nullptr, $2, nullptr); }
    ;

source_index
    : id                        { source_index_name($1); $$ = Create_node(SOURCE_INDEX_ID_NODE, $1, nullptr, nullptr); }
    | src_expression            { source_index_value($1);
                                  $$ = Create_node(SOURCE_INDEX_CONST_NODE, number_text($1), nullptr, nullptr); }
    ;

/* IF (condition) section [ELSE section] */
selection_statement
    : IF '(' codroot_expression ')' if_codingroot_section
                                { $$ = Create_node(SELECTION_CODROOT_NODE, nullptr, $3, $5); }
    ;

if_codingroot_section
    : codingroot_section        { $$ = Create_node(IF_SECTION_CODROOT_NODE, nullptr, $1, nullptr); }
    | codingroot_section ELSE codingroot_section
                                { $$ = Create_node(IF_SECTION_CODROOT_NODE, nullptr, $1, $3); }
    ;

/* Operands are instances with their sources and constants. */
codroot_expression
    : id codroot_source         { codroot_instance_operand($1); $$ = Create_node(CODROOT_EXPR_ID_NODE, $1, $2, nullptr); }
    | const                     { $$ = Create_node(CODROOT_EXPR_CONST_NODE, $1, nullptr, nullptr); }
    | '(' codroot_expression ')' { $$ = $2; }
    | '+' codroot_expression %prec UPLUS { $$ = operator_node(CODROOT_EXPR_NODE, '+', $2, nullptr); }
    | '-' codroot_expression %prec UMINUS { $$ = operator_node(CODROOT_EXPR_NODE, '-', $2, nullptr); }
    | '~' codroot_expression %prec NEG { $$ = operator_node(CODROOT_EXPR_NODE, '~', $2, nullptr); }
    | codroot_expression OR_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, OR_OP, $1, $3); }
    | codroot_expression AND_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, AND_OP, $1, $3); }
    | codroot_expression EQ_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, EQ_OP, $1, $3); }
    | codroot_expression NE_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, NE_OP, $1, $3); }
    | codroot_expression '<' codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, '<', $1, $3); }
    | codroot_expression '>' codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, '>', $1, $3); }
    | codroot_expression LE_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, LE_OP, $1, $3); }
    | codroot_expression GE_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, GE_OP, $1, $3); }
    | codroot_expression LEFT_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, LEFT_OP, $1, $3); }
    | codroot_expression RIGHT_OP codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, RIGHT_OP, $1, $3); }
    | codroot_expression '+' codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, '+', $1, $3); }
    | codroot_expression '-' codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, '-', $1, $3); }
    | codroot_expression '*' codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, '*', $1, $3); }
    | codroot_expression '/' codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, '/', $1, $3); }
    | codroot_expression '%' codroot_expression { $$ = operator_node(CODROOT_EXPR_NODE, '%', $1, $3); }
    ;

/* ACTIVATION { sections }: the instances of the operation it activates,
 * chosen by SWITCH and IF on conditions of instances and constants. The
 * nodes are those of CODINGROOT sections. */
activation_cr_statement_list
    : activation_cr_statement_list activation_cr_section
                                { $$ = Create_node(ACTIVATION_SEC_NODE, nullptr, $1, $2); }
    | activation_cr_section     { $$ = Create_node(ACTIVATION_SEC_NODE, nullptr, $1, nullptr); }
    ;

activation_cr_section
    : activation_cr_switch_statement { $$ = Create_node(ACTIVATION_SEC_NODE, nullptr, $1, nullptr); }
    | activation_cr_compound_statement { $$ = Create_node(ACTIVATION_SEC_NODE, nullptr, $1, nullptr); }
    | activation_cr_statement   { $$ = Create_node(ACTIVATION_SEC_NODE, nullptr, $1, nullptr); }
    | activation_cr_selection_statement { $$ = Create_node(ACTIVATION_SEC_NODE, nullptr, $1, nullptr); }
    ;

activation_cr_switch_statement
    : SWITCH                    { decoder_switch_begin(); }
      '(' activation_cr_expression ')' '{' activation_cr_switch_case_statement '}'
                                { decoder_switch_end(); $$ = Create_node(SWITCH_CODROOT_NODE, nullptr, $4, $7); }
    ;

activation_cr_switch_case_statement
    : activation_cr_switch_case_section activation_cr_default_section
                                { $$ = Create_node(SWITCH_CASE_CODROOT_NODE, nullptr, $1, $2); }
    ;

activation_cr_switch_case_section
    : activation_cr_switch_case_section CASE src_expression ':' activation_cr_section
                                { decoder_case_end(SECTION_ACTIVATION, $3);
                                  $$ = Create_node(CASE_CODROOT_NODE, number_text($3), $1, $5); }
    | CASE src_expression ':' activation_cr_section
                                { decoder_case_end(SECTION_ACTIVATION, $2);
                                  $$ = Create_node(CASE_CODROOT_NODE, number_text($2), $4, nullptr); }
    ;

activation_cr_default_section
    : DEFAULT ':' activation_cr_section { $$ = Create_node(CASE_CODROOT_DEF_NODE, nullptr, $3, nullptr); }
    | %empty                    { $$ = nullptr; }
    ;

activation_cr_compound_statement
    : '{' '}'                   { $$ = Create_node(PARENTHESES_NODE, nullptr, nullptr, nullptr); }
    | '{' activation_cr_statement_list '}' { $$ = $2; }
    ;

/* ; or instance; */
activation_cr_statement
    : ';'                       { $$ = Create_node(SEMICOLON_NODE, nullptr, nullptr, nullptr); }
    | id ';'                    { activation_instance($1); $$ = Create_node(CODROOT_STATEMENT_NODE, $1, nullptr, nullptr); }
    ;

activation_cr_selection_statement
    : IF '(' activation_cr_expression ')' activation_cr_if_section
                                { $$ = Create_node(SELECTION_CODROOT_NODE, nullptr, $3, $5); }
    ;

activation_cr_if_section
    : activation_cr_section     { $$ = Create_node(IF_SECTION_CODROOT_NODE, nullptr, $1, nullptr); }
    | activation_cr_section ELSE activation_cr_section
                                { $$ = Create_node(IF_SECTION_CODROOT_NODE, nullptr, $1, $3); }
    ;

/* Operands are instances and constants. */
activation_cr_expression
    : id                        { activation_instance($1); $$ = Create_node(CODROOT_EXPR_ID_NODE, $1, nullptr, nullptr); }
    | const                     { $$ = Create_node(CODROOT_EXPR_CONST_NODE, $1, nullptr, nullptr); }
    | '(' activation_cr_expression ')' { $$ = $2; }
    | '+' activation_cr_expression %prec UPLUS { $$ = operator_node(CODROOT_EXPR_NODE, '+', $2, nullptr); }
    | '-' activation_cr_expression %prec UMINUS { $$ = operator_node(CODROOT_EXPR_NODE, '-', $2, nullptr); }
    | '~' activation_cr_expression %prec NEG { $$ = operator_node(CODROOT_EXPR_NODE, '~', $2, nullptr); }
    | activation_cr_expression OR_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, OR_OP, $1, $3); }
    | activation_cr_expression AND_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, AND_OP, $1, $3); }
    | activation_cr_expression EQ_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, EQ_OP, $1, $3); }
    | activation_cr_expression NE_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, NE_OP, $1, $3); }
    | activation_cr_expression '<' activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, '<', $1, $3); }
    | activation_cr_expression '>' activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, '>', $1, $3); }
    | activation_cr_expression LE_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, LE_OP, $1, $3); }
    | activation_cr_expression GE_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, GE_OP, $1, $3); }
    | activation_cr_expression LEFT_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, LEFT_OP, $1, $3); }
    | activation_cr_expression RIGHT_OP activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, RIGHT_OP, $1, $3); }
    | activation_cr_expression '+' activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, '+', $1, $3); }
    | activation_cr_expression '-' activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, '-', $1, $3); }
    | activation_cr_expression '*' activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, '*', $1, $3); }
    | activation_cr_expression '/' activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, '/', $1, $3); }
    | activation_cr_expression '%' activation_cr_expression { $$ = operator_node(CODROOT_EXPR_NODE, '%', $1, $3); }
    ;

/* Generic values: each copies the text of the token just shifted, which the
 * rule must take before a lookahead is read (tokens.h checks it). */

id
    : ID                        { $$ = id_text(); }
    ;

const
    : CONST                     { $$ = const_text(); }
    | HEXA_CONST                { $$ = const_text(); }
    | BINARY_CONST              { $$ = const_text(); }
    ;

binary_const
    : BINARY_CONST              { $$ = token_text(); }
    ;

text
    : TEXT                      { $$ = token_text(); }
    ;

/* Constant expressions, computed in 32-bit arithmetic while they are reduced. */

src_expression
    : constexpr
    | true_const
    | false_const
    | '(' src_expression ')'    { $$ = $2; }
    | '+' src_expression %prec UPLUS { $$ = $2; }
    | '-' src_expression %prec UMINUS { $$ = const_neg($2); }
    | '~' src_expression %prec NEG { $$ = ~$2; }
    | src_expression OR_OP src_expression { $$ = $1 != 0 || $3 != 0; }
    | src_expression AND_OP src_expression { $$ = $1 != 0 && $3 != 0; }
    | src_expression EQ_OP src_expression { $$ = $1 == $3; }
    | src_expression NE_OP src_expression { $$ = $1 != $3; }
    | src_expression '<' src_expression { $$ = $1 < $3; }
    | src_expression '>' src_expression { $$ = $1 > $3; }
    | src_expression LE_OP src_expression { $$ = $1 <= $3; }
    | src_expression GE_OP src_expression { $$ = $1 >= $3; }
    | src_expression LEFT_OP src_expression { $$ = const_shl($1, $3); }
    | src_expression RIGHT_OP src_expression { $$ = const_shr($1, $3); }
    | src_expression '+' src_expression { $$ = const_add($1, $3); }
    | src_expression '-' src_expression { $$ = const_sub($1, $3); }
    | src_expression '*' src_expression { $$ = const_mul($1, $3); }
    | src_expression '/' src_expression { $$ = const_div($1, $3); }
    | src_expression '%' src_expression { $$ = const_mod($1, $3); }
    ;

constexpr
    : CONST                     { $$ = constexpr_value(scanned_text()); }
    | HEXA_CONST                { $$ = constexpr_value(scanned_text()); }
    | BINARY_CONST              { $$ = constexpr_value(scanned_text()); }
    ;

true_const
    : TRUE                      { $$ = 1; }
    ;

false_const
    : FALSE                     { $$ = 0; }
    ;

/* The C code of BEHAVIOR and EXPRESSION sections: checked for its syntax
 * only; the text itself comes from the scanner's capture. */

syntax_c
    : c_start_behavioral        { $$ = syntax_c_node(); }
    ;

c_start_behavioral
    : c_statement_list
    | c_declaration_list
    | c_declaration_list c_statement_list
    ;

c_primary_expression
    : ID
    | CONST
    | HEXA_CONST
    | BINARY_CONST
    | TEXT
    | '(' c_expression ')'
    ;

c_postfix_expression
    : c_primary_expression
    | c_postfix_expression '[' c_expression ']'
    | c_postfix_expression '(' ')'
    | c_postfix_expression '(' c_argument_expression_list ')'
    | c_postfix_expression '.' ID
    | c_postfix_expression C_INC_OP
    | c_postfix_expression C_DEC_OP
    ;

c_argument_expression_list
    : c_assignment_expression
    | c_argument_expression_list ',' c_assignment_expression
    ;

c_unary_expression
    : c_postfix_expression
    | C_INC_OP c_unary_expression
    | C_DEC_OP c_unary_expression
    | c_unary_operator c_cast_expression
    ;

c_unary_operator
    : '&'
    | '+'
    | '-'
    | '~'
    | '!'
    ;

c_cast_expression
    : c_unary_expression
    | '(' c_type_name ')' c_cast_expression
    ;

c_multiplicative_expression
    : c_cast_expression
    | c_multiplicative_expression '*' c_cast_expression
    | c_multiplicative_expression '/' c_cast_expression
    | c_multiplicative_expression '%' c_cast_expression
    ;

c_additive_expression
    : c_multiplicative_expression
    | c_additive_expression '+' c_multiplicative_expression
    | c_additive_expression '-' c_multiplicative_expression
    ;

c_shift_expression
    : c_additive_expression
    | c_shift_expression LEFT_OP c_additive_expression
    | c_shift_expression RIGHT_OP c_additive_expression
    ;

c_relational_expression
    : c_shift_expression
    | c_relational_expression '<' c_shift_expression
    | c_relational_expression '>' c_shift_expression
    | c_relational_expression LE_OP c_shift_expression
    | c_relational_expression GE_OP c_shift_expression
    ;

c_equality_expression
    : c_relational_expression
    | c_equality_expression EQ_OP c_relational_expression
    | c_equality_expression NE_OP c_relational_expression
    ;

c_and_expression
    : c_equality_expression
    | c_and_expression '&' c_equality_expression
    ;

c_exclusive_or_expression
    : c_and_expression
    | c_exclusive_or_expression '^' c_and_expression
    ;

c_inclusive_or_expression
    : c_exclusive_or_expression
    | c_inclusive_or_expression '|' c_exclusive_or_expression
    ;

c_logical_and_expression
    : c_inclusive_or_expression
    | c_logical_and_expression AND_OP c_inclusive_or_expression
    ;

c_logical_or_expression
    : c_logical_and_expression
    | c_logical_or_expression OR_OP c_logical_and_expression
    ;

c_conditional_expression
    : c_logical_or_expression
    | c_logical_or_expression '?' c_expression ':' c_conditional_expression
    ;

c_assignment_expression
    : c_conditional_expression
    | c_unary_expression c_assignment_operator c_assignment_expression
    ;

c_assignment_operator
    : '='
    | C_MUL_ASSIGN
    | C_DIV_ASSIGN
    | C_MOD_ASSIGN
    | C_ADD_ASSIGN
    | C_SUB_ASSIGN
    | C_LEFT_ASSIGN
    | C_RIGHT_ASSIGN
    | C_AND_ASSIGN
    | C_XOR_ASSIGN
    | C_OR_ASSIGN
    ;

c_expression
    : c_assignment_expression
    | c_expression ',' c_assignment_expression
    ;

c_constant_expression
    : c_conditional_expression
    ;

c_declaration
    : c_declaration_specifiers ';'
    | c_declaration_specifiers c_init_declarator_list ';'
    ;

c_declaration_specifiers
    : C_TYPEDEF
    | C_TYPEDEF c_declaration_specifiers
    | c_type_specifier
    | c_type_specifier c_declaration_specifiers
    ;

c_init_declarator_list
    : c_init_declarator
    | c_init_declarator_list ',' c_init_declarator
    ;

c_init_declarator
    : c_declarator
    | c_declarator '=' c_initializer
    ;

c_type_specifier
    : C_VOID
    | C_CHAR
    | C_SHORT
    | C_INT
    | C_LONG
    | C_SIGNED
    | C_UNSIGNED
    | c_struct_specifier
    | c_enum_specifier
    ;

c_struct_specifier
    : C_STRUCT ID '{' c_struct_declaration_list '}'
    | C_STRUCT '{' c_struct_declaration_list '}'
    | C_STRUCT ID
    ;

c_struct_declaration_list
    : c_struct_declaration
    | c_struct_declaration_list c_struct_declaration
    ;

c_struct_declaration
    : c_specifier_list c_struct_declarator_list ';'
    ;

c_specifier_list
    : c_type_specifier c_specifier_list
    | c_type_specifier
    ;

c_struct_declarator_list
    : c_struct_declarator
    | c_struct_declarator_list ',' c_struct_declarator
    ;

c_struct_declarator
    : c_declarator
    | ':' c_constant_expression
    | c_declarator ':' c_constant_expression
    ;

c_enum_specifier
    : C_ENUM '{' c_enumerator_list '}'
    | C_ENUM ID '{' c_enumerator_list '}'
    | C_ENUM ID
    ;

c_enumerator_list
    : c_enumerator
    | c_enumerator_list ',' c_enumerator
    ;

c_enumerator
    : ID
    | ID '=' c_constant_expression
    ;

c_declarator
    : ID
    | '(' c_declarator ')'
    | c_declarator '[' c_constant_expression ']'
    | c_declarator '[' ']'
    ;

c_type_name
    : c_specifier_list
    ;

c_initializer
    : c_assignment_expression
    | '{' c_initializer_list '}'
    | '{' c_initializer_list ',' '}'
    ;

c_initializer_list
    : c_initializer
    | c_initializer_list ',' c_initializer
    ;

c_statement
    : c_labeled_statement
    | c_compound_statement
    | c_expression_statement
    | c_selection_statement
    | c_iteration_statement
    | c_jump_statement
    | c_pipeline_statement
    ;

c_labeled_statement
    : ID ':' c_statement
    | C_CASE c_constant_expression ':' c_statement
    | C_DEFAULT ':' c_statement
    ;

c_compound_statement
    : '{' '}'
    | '{' c_statement_list '}'
    | '{' c_declaration_list '}'
    | '{' c_declaration_list c_statement_list '}'
    ;

c_declaration_list
    : c_declaration
    | c_declaration_list c_declaration
    ;

c_statement_list
    : c_statement
    | c_statement_list c_statement
    ;

c_expression_statement
    : ';'
    | c_expression ';'
    ;

/* The one conflict of the grammar: an else belongs to the nearest if. */
c_selection_statement
    : C_IF '(' c_expression ')' c_statement
    | C_IF '(' c_expression ')' c_statement C_ELSE c_statement
    | C_SWITCH '(' c_expression ')' c_statement
    ;

c_iteration_statement
    : C_WHILE '(' c_expression ')' c_statement
    | C_DO c_statement C_WHILE '(' c_expression ')' ';'
    | C_FOR '(' c_expression_statement c_expression_statement ')' c_statement
    | C_FOR '(' c_expression_statement c_expression_statement c_expression ')' c_statement
    ;

c_jump_statement
    : C_CONTINUE ';'
    | C_BREAK ';'
    | C_RETURN ';'
    | C_RETURN c_expression ';'
    ;

/* Pipeline control from C code; the names are not checked. */
c_pipeline_statement
    : PIPELINE '(' id ')' '.' id '(' ')'
    | PIPELINE '(' id '.' id ')' '.' id '(' ')'
    | PIPELINE_REGISTER '(' id '.' id ')' '.' id '(' ')'
    ;

%%

#undef yylex

// The two forms of a syntax-error message.
#define TXT_SYNTAX_ERROR "Error: line: %d, %s, \n"
#define TXT_STOP_AFTER_DIVISION "Error: line: %d, Identifier is not allowed in constant expressions \n"

static void parse_begin()
{
    parse_stopped = 0;
}

static int next_token()
{
    if (parse_stopped)
        return 0;
    return yylex();
}

int parser_has_lookahead()
{
    return yychar != YYEMPTY;
}

void yyerror(const char* message)
{
    if (parse_stopped)
        return;
    errors += 1;
    std::fflush(stdout);
    if (error_const == 1) {
        std::printf(TXT_STOP_AFTER_DIVISION, yylineno);
        if (stop_ends_process)
            stop_run(1);
        parse_stopped = 1;
        return;
    }
    std::printf(TXT_SYNTAX_ERROR, yylineno, message);
}
