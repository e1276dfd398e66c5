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
 * anywhere else is reported once and ends the parse; the values that bison
 * drops on the way are freed by the %destructor declarations below.
 */

%code requires {
struct node;
}

%code {
#include <cstdio>
#include <cstdlib>

#include "code_text.h"
#include "constants.h"
#include "grammar.h"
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
%expect 1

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

/* Never returned by the scanner: the first token of a probe (parse_probe),
 * which parses one piece of the grammar that no construct reaches yet. */
%token PROBE 367

%type <text> id const binary_const text
%type <tree> unit start_section map_section include_section include
%type <tree> resource_unit resource_list operation_unit probe syntax_c
%type <text> id_vhdl id_r id_l id_alias id_pipe id_pipe_state reg_letch_id
%type <tree> resource_element config_dec configuration cdeclaration c_dec_array
%type <tree> register_list program_counter_list control_register_list lc_list
%type <tree> alias_element alias_statement corresp_element corresp_resource_element
%type <tree> array_reg array index right
%type <tree> cnf_id_pipeline pipeline_list pipeline_parametr_list pipeline_spec
%type <tree> pipeline_states pipe_registers pipe_letch pipe_reg pipeline_reg_letch pipeline_reg
%type <number> src_expression constexpr true_const false_const

/* Values dropped by error recovery or left on the stack by an aborted parse. */
%destructor { std::free($$); } <text>
%destructor { Delete_node($$); } <tree>

%initial-action { parse_begin(); }

%%

start
    : unit                      { root = $1; }
    | PROBE probe               { root = $2; }
    ;

probe
    : BEHAVIOR '{' syntax_c '}' { $$ = $3; }
    | '[' src_expression ']'    { $$ = Create_node(C_DEC_ARRAY_NODE, number_text($2), nullptr, nullptr); }
    | CASE const                { $$ = Create_node(EXPR_CONST_NODE, $2, nullptr, nullptr); }
    | CODING binary_const       { $$ = Create_node(COD_CONST_NODE, $2, nullptr, nullptr); }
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

/* MEMORY, RAM, BUS, CACHE and MEMORY_MAP declarations join this list. The
 * error alternatives resume after the next ';' of a declaration whose syntax
 * failed; they build no node of their own. */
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

operation_unit
    : %empty                    { $$ = nullptr; }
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
                                { std::free($3); std::free($6); }
    | PIPELINE '(' id '.' id ')' '.' id '(' ')'
                                { std::free($3); std::free($5); std::free($8); }
    | PIPELINE_REGISTER '(' id '.' id ')' '.' id '(' ')'
                                { std::free($3); std::free($5); std::free($8); }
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
    if (pending_probe != 0) {
        int token = pending_probe;
        pending_probe = 0;
        return token;
    }
    if (parse_stopped)
        return 0;
    return yylex();
}

int parse_probe()
{
    pending_probe = PROBE;
    return yyparse();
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
        if (!stop_in_process)
            stop_run(1);
        parse_stopped = 1;
        return;
    }
    std::printf(TXT_SYNTAX_ERROR, yylineno, message);
}
