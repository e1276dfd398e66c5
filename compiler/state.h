#ifndef VESKC_STATE_H
#define VESKC_STATE_H
// Every global of the compiler, written once in one of the three lists below,
// from which its declaration (here), its definition and its reset (state.cpp)
// are made. One compilation at a time (session.h): init() resets the compile
// state before the parse, scanInit() the scanner state; the run state holds
// the options and the files, set by the session and the driver, and the
// tree's storage, which only delete_tree releases. Only the generated scanner
// and parser keep state of their own: flex's yyin, yytext and yylineno
// (scanner.h), bison's lookahead.
//
// An entry is VALUE(type, name), reset to zero (null, false), or
// TABLE(type, name, initialiser), made empty by initialiser(&name).
#include <sys/types.h>

#include <cstddef>
#include <cstdio>

#include "arena.h"
#include "optable.h"
#include "pipe_table.h"
#include "symtab.h"
#include "text_buffer.h"

struct node;
struct case_scope;

// clang-format off
#define VESKC_COMPILE_STATE(VALUE, TABLE)                                                              \
    /* Driver and diagnostics */                                                                       \
    VALUE(int, errors) /* 0 while no error was reported; semantic errors set 1, syntax errors add 1 */ \
                                                                                                       \
    /* Grammar */                                                                                      \
    VALUE(node*, root)         /* the tree of the whole input */                                       \
    VALUE(char*, instance_id)  /* the most recent identifier (also the instance of an ALIAS list) */   \
    VALUE(int, parse_stopped)  /* a stop ended the parse in-process: the parser sees the end */        \
                                                                                                       \
    /* Constants */                                                                                    \
    VALUE(int, error_const)  /* a division or modulo by zero was reported */                           \
    VALUE(int, overflow)     /* a power of two did not fit in 64 bits */                               \
                                                                                                       \
    /* Operations and their sections */                                                                \
    TABLE(list_operation, operationlist, InitListOperation) /* groups and operations */                \
    TABLE(list_operation, aliaslist, InitListOperation)     /* instances and aliases of the operation */ \
    TABLE(list_operation, listleft, InitListOperation)      /* left attribute names of the section */  \
    TABLE(list_operation, listright, InitListOperation)     /* right attribute names of the section */ \
    TABLE(list_const, case_list, InitListConst)             /* case values of the SWITCH */            \
    VALUE(case_scope*, case_scopes)                         /* those of the SWITCHes around it */      \
    VALUE(int, operation_main)                                                                         \
    VALUE(int, operation_reset)                                                                        \
    VALUE(int, other_section)                                                                          \
    VALUE(int, assembler_section)                                                                      \
    VALUE(int, expression_section)                                                                     \
    VALUE(int, coding_section)                                                                         \
    VALUE(int, behavior_section)                                                                       \
    VALUE(int, activation_section)                                                                     \
    VALUE(int, codroot_section)                                                                        \
    VALUE(int, switch_assembler_section)                                                               \
    VALUE(int, switch_expression_section)                                                              \
    VALUE(int, switch_coding_section)                                                                  \
    VALUE(int, switch_behavior_section)                                                                \
    VALUE(int, switch_activation_section)                                                              \
    VALUE(int, switch_codroot_section)                                                                 \
    VALUE(int, if_assembler_section)                                                                   \
    VALUE(int, if_expression_section)                                                                  \
    VALUE(int, if_coding_section)                                                                      \
    VALUE(int, if_behavior_section)                                                                    \
    VALUE(int, if_activation_section)                                                                  \
    VALUE(int, if_codroot_section)                                                                     \
    VALUE(int, single_assembler_section)                                                               \
    VALUE(int, single_expression_section)                                                              \
    VALUE(int, single_coding_section)                                                                  \
    VALUE(int, single_behavior_section)                                                                \
    VALUE(int, single_activation_section)                                                              \
    VALUE(int, single_codroot_section)                                                                 \
    VALUE(int, switch_section)                                                                         \
    VALUE(int, if_section)                                                                             \
    VALUE(int, case_section)                                                                           \
    VALUE(int, if_else_section)                                                                        \
    VALUE(int, number_coding_section)                                                                  \
    VALUE(int, number_assembler_section)                                                               \
    VALUE(int, must_index)                                                                             \
    VALUE(char*, source_id)                                                                            \
    VALUE(int, vhdl_declaration)                                                                       \
    VALUE(int, vhdl_body)                                                                              \
    VALUE(int, vhdl_procbody)                                                                          \
    VALUE(int, operation_line)                                                                         \
    VALUE(bool, alias_err)                                                                             \
                                                                                                       \
    /* Resource table, registers and memories */                                                      \
    TABLE(struct list, list, InitSymbolTable)        /* the resource symbol table */                   \
    TABLE(struct list, paramlist, InitSymbolTable)   /* names of the memory declaration */             \
    TABLE(struct list, connectlist, InitSymbolTable) /* CONNECT targets of the CACHE */                \
    TABLE(struct list, statelist, InitSymbolTable)   /* states of the PIPELINE */                      \
    TABLE(list_range, range_list, InitListRange)     /* address ranges of the MEMORY_MAP */            \
    VALUE(int, prog_counter)                                                                           \
    VALUE(int, pc_err)                                                                                 \
    VALUE(long long, bit_size)                                                                         \
    VALUE(long long, size_of_index)                                                                    \
    VALUE(long long, low_index_size)                                                                   \
    VALUE(long long, hight_index_size)                                                                 \
    VALUE(int, first_index_flag)                                                                       \
    VALUE(item_symbol*, alias_id)                                                                      \
    VALUE(int, error_banked)                                                                           \
    VALUE(int, flagr)                                                                                  \
    VALUE(int, flagw)                                                                                  \
    VALUE(int, flagx)                                                                                  \
    VALUE(int, mem_param_size)                                                                         \
    VALUE(int, mem_param_blocksize)                                                                    \
    VALUE(int, mem_param_flags)                                                                        \
    VALUE(int, mem_param_latency)                                                                      \
    VALUE(int, mem_param_wapolicy)                                                                     \
    VALUE(int, mem_param_wbpolicy)                                                                     \
    VALUE(int, mem_param_rplpolicy)                                                                    \
    VALUE(int, mem_param_connect)                                                                      \
    VALUE(int, mem_param_endianess)                                                                    \
    VALUE(int, mem_param_linesize)                                                                     \
    VALUE(int, mem_param_numways)                                                                      \
    VALUE(int, mem_param_bufsize)                                                                      \
    VALUE(long long, number_of_blocks)                                                                 \
    VALUE(long long, number_of_subblocks)                                                              \
    VALUE(long long, blocksize_connect)                                                                \
    VALUE(int, is_blocksize_connect)                                                                   \
    VALUE(int, connect_line)                                                                           \
    VALUE(char*, mem_id)                                                                               \
    VALUE(int, mem_line)                                                                               \
                                                                                                       \
    /* Memory maps */                                                                                  \
    TABLE(list_const, page_list, InitListConst) /* PAGE numbers of the MEMORY_MAP */                   \
    VALUE(int, deflt)                                                                                  \
    VALUE(int, ram_map)                                                                                \
    VALUE(long long, map_low_index)                                                                    \
    VALUE(long long, map_hight_index)                                                                  \
    VALUE(long long, map_low_index1)                                                                   \
    VALUE(long long, map_hight_index1)                                                                 \
    VALUE(long long, min_bit_size)                                                                     \
    VALUE(long long, hight_index_adress)                                                               \
    VALUE(long long, low_index_adress)                                                                 \
    VALUE(long long, address_range)                                                                    \
    VALUE(int, line_range)                                                                             \
    VALUE(long long, last_hight_index_adress)                                                          \
    VALUE(int, mem_pam)                                                                                \
    VALUE(int, first_page)                                                                             \
    VALUE(long long, memory_size)                                                                      \
    VALUE(long long, multiple_memory_size)                                                             \
    VALUE(int, page)                                                                                   \
    VALUE(int, map_err)                                                                                \
    VALUE(int, error_map)                                                                              \
    VALUE(int, error_control_banked)                                                                   \
    VALUE(int, address_error)                                                                          \
    VALUE(int, range_error)                                                                            \
    VALUE(int, map_index_err)                                                                          \
    VALUE(int, index_error)                                                                            \
    VALUE(long long, bus_width)                                                                        \
    VALUE(int, bus_err)                                                                                \
    VALUE(int, is_bus)                                                                                 \
    VALUE(char*, mem_spec_id)                                                                          \
    VALUE(const char*, id_memorymap)                                                                   \
                                                                                                       \
    /* Pipelines */                                                                                    \
    TABLE(list_id_pipe, pipe_id_list, InitListIdPipe) /* every declared pipeline */                    \
    TABLE(list_pipe, pipeline_list, InitListPipe)     /* state texts of the PIPELINE being written */  \
    VALUE(int, pipe_in_state)                                                                          \
    VALUE(int, pipeerr)                                                                                \
    VALUE(int, duplicite_state_pipe)                                                                   \
    VALUE(int, duplicite_id_pipe)                                                                      \
    VALUE(char*, pipeStateBuff)         /* ';'-terminated state names of the declaration */            \
    VALUE(text_room, pipe_state_room)   /* its length and room */                                      \
    VALUE(char*, pipeRegBuff)           /* ';'-terminated latch names of the declaration */            \
    VALUE(text_room, pipe_reg_room)     /* its length and room */                                      \
    VALUE(int, more_pipe_id)                                                                           \
                                                                                                       \
    /* Model writer */                                                                                 \
    VALUE(char*, model_buffer)          /* the model text not yet handed to fw (writer/output.h) */    \
    VALUE(size_t, model_buffered)       /* its length */                                               \
    VALUE(node*, memory_last_list)                                                                     \
    VALUE(node*, ram_last_list)                                                                        \
    VALUE(node*, bus_last_list)                                                                        \
    VALUE(node*, cache_last_list)                                                                      \
    VALUE(node*, pipeline_last_list)                                                                   \
    VALUE(int, from)                                                                                   \
    VALUE(int, pin_register)                                                                           \
    VALUE(int, reg_list)                                                                               \
    VALUE(node*, resource_written)      /* the resource list node written last (writer/document.cpp) */\
    VALUE(int, mem_id_count)                                                                           \
    VALUE(int, print_reg)                                                                              \
    VALUE(char*, include_name)                                                                         \
    VALUE(char*, map_name)                                                                             \
    VALUE(int, is_cnf)                                                                                 \
    VALUE(char*, cnf_id)                                                                               \
    VALUE(char*, last_nont)                                                                            \
    VALUE(char*, pipe_state)                                                                           \
    VALUE(char*, pipeCodeBuff)          /* the text of the state being written */                      \
    VALUE(text_room, pipe_code_room)    /* its length and room */

#define VESKC_SCANNER_STATE(VALUE)                                                                     \
    VALUE(char*, behavCodeBuff)         /* the capture buffer (NUL-terminated), from scanInit on */    \
    VALUE(text_room, behav_code_room)   /* its length and room */                                      \
    VALUE(int, isBehavSection)          /* 1 while the capture is open */                              \
    VALUE(long, size)                   /* size of the input in bytes, 0 when it cannot be measured */ \
    VALUE(char*, source_window)         /* the input from the match in progress on (source_text.h) */  \
    VALUE(text_room, source_room)       /* the bytes it holds and its room */                          \
    VALUE(size_t, source_begin)         /* input offset of its first byte */                           \
    VALUE(size_t, source_delivered)     /* input offset of the first byte not yet handed to flex */    \
    VALUE(bool, source_ended)           /* yyin has reached its end */                                 \
    VALUE(size_t, scan_offset)          /* input offset where the current match ends */                \
    VALUE(size_t, failed_string_begin)  /* the last string that did not close: its quote ... */        \
    VALUE(size_t, failed_string_end)    /* ... and where it failed (quotes.h) */                       \
    VALUE(size_t, failed_character_begin) /* the same for character constants */                       \
    VALUE(size_t, failed_character_end)                                                                \
    VALUE(int, comment_caller)          /* the start condition a comment returns to */                 \
    VALUE(int, quote_caller)            /* the start condition a quoted text returns to */

#define VESKC_RUN_STATE(VALUE)                                                                         \
    VALUE(int, _warning)                /* 1 with the warning option */                                \
    VALUE(bool, stop_ends_process)      /* a stop during the parse ends the process (session.h) */     \
    VALUE(arena, tree_storage)          /* the nodes and texts of the tree, released by delete_tree */ \
    VALUE(FILE*, fw)                    /* the model: the file the run opened (model_file.h) ... */    \
    VALUE(const char*, model_path)      /* ... its path ... */                                         \
    VALUE(bool, model_regular)          /* ... whether it is a regular file ... */                     \
    VALUE(dev_t, model_dev)             /* ... and which one */                                        \
    VALUE(ino_t, model_ino)
// clang-format on

#define VESKC_DECLARE_VALUE(type, name) extern type name;
#define VESKC_DECLARE_TABLE(type, name, initialiser) extern type name;
VESKC_COMPILE_STATE(VESKC_DECLARE_VALUE, VESKC_DECLARE_TABLE)
VESKC_SCANNER_STATE(VESKC_DECLARE_VALUE)
VESKC_RUN_STATE(VESKC_DECLARE_VALUE)
#undef VESKC_DECLARE_VALUE
#undef VESKC_DECLARE_TABLE

// Resets the compile state and makes every table empty. Frees nothing: it
// runs on fresh state, or after free_tables() and delete_tree().
void init();

// Resets the scanner state; scanInit() calls it once the scanner's buffers
// are freed.
void reset_scanner_state();

// Frees the resource symbol table and the used-page table.
void delete_table();

// Frees every table, also those a parse cut short by a syntax error leaves
// filled, and leaves them empty. The tables own their names, so this may run
// before or after the tree is deleted.
void free_tables();

#endif
