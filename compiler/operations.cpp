// Checks and table entries of groups, operations, instances and aliases, and
// the final check of main and reset.
#include "operations.h"

#include <cstdio>
#include <cstring>

#include "code_sections.h"
#include "diagnostics.h"
#include "optable.h"
#include "pipe_table.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"
#include "tokens.h"

namespace {

// The two operations every description has, and the only ones checked
// differently at their end.
constexpr const char* MAIN = "main";
constexpr const char* RESET = "reset";

bool named(const char* name, const char* what) { return std::strcmp(name, what) == 0; }

// A name that a group or an INSTANCE declaration refers to: declared above
// (61), then marked used. False when it is not declared.
bool use_declared(const char* name) {
    if (!LookUpInListOperation(&operationlist, name)) {
        diag_name(61, yylineno, name);
        return false;
    }
    SetUseInListOperation(&operationlist, name);
    return true;
}

// An instance or alias name of the operation, standing for `instance`.
void enter_instance(const char* name, const char* instance) {
    if (LookUpInListOperation(&aliaslist, name)) {
        diag_name(63, yylineno, name);
        alias_err = true;
    } else {
        InsertInListOperation(&aliaslist, name, 0, instance);
    }
}

// With a CODINGROOT section (main also with ACTIVATION) the operation's own
// coding comes from its instances: no ASSEMBLER, CODING or EXPRESSION.
void sections_beside_root(const char* name) {
    if (assembler_section) diag_name_value(85, operation_line, name, 1);
    if (coding_section) diag_name_value(85, operation_line, name, 2);
    if (expression_section) diag_name_value(85, operation_line, name, 3);
}

void record_sections(const char* name) {
    const struct {
        int set;
        int letter;
    } kinds[] = {{expression_section, 'e'},
                 {coding_section, 'c'},
                 {assembler_section, 'a'},
                 {codroot_section, 'r'},
                 {activation_section, 't'}};
    for (const auto& k : kinds)
        if (k.set) SetSectionInListOperation(&operationlist, name, k.letter);
}

// A new operation: reset has no section checks and keeps no section kinds.
void enter_operation(const char* name) {
    InsertInListOperation(&operationlist, name, 'o', nullptr);
    bool main = named(name, MAIN);
    if (main) operation_main = 1;
    if (named(name, RESET)) {
        operation_reset = 1;
        return;
    }
    if (main && !codroot_section && !activation_section)
        diag_name(97, operation_line, name);
    else if (main || codroot_section)
        sections_beside_root(name);
    else if (number_assembler_section != number_coding_section)
        diag_name(87, operation_line, name);
    record_sections(name);
}

}  // namespace

void group_member(const char* name) { use_declared(name); }

void group_declared(const char* name) {
    if (LookUpInListOperation(&operationlist, name))
        diag_name(3, yylineno, name);
    else
        InsertInListOperation(&operationlist, name, 'g', nullptr);
}

char* operation_name(char* name) {
    operation_line = yylineno;
    return name;
}

// A pipeline reported as declared twice makes the first IN p.s after it skip
// its checks.
void operation_in_state(const char* pipeline, const char* state) {
    if (duplicite_id_pipe) {
        duplicite_id_pipe = 0;
        return;
    }
    if (!LookUpInPipeList(&pipe_id_list, pipeline)) {
        diag_name(61, yylineno, pipeline);
        return;
    }
    SetUseInSymbolTable(&list, pipeline);
    if (!LookUpInStateList(&pipe_id_list, pipeline, state)) {
        std::fprintf(stderr, TXT_STATE_NOT_IN_PIPELINE, yylineno, state, pipeline);
        errors = 1;
    }
}

void instance_name(const char* name) {
    if (!use_declared(name)) alias_err = true;
    enter_instance(name, name);
}

char* instance_alias(char* alias) {
    enter_instance(alias, instance_id);
    return alias;
}

void alias_instance_end(const char* instance) {
    if (!use_declared(instance)) alias_err = true;
}

void instances_declared() { other_section = 1; }

void operation_end(const char* name) {
    code_body_end();
    forget_instance_id();
    alias_err = false;

    if (LookUpInListOperation(&operationlist, name))
        diag_name(3, operation_line, name);
    else
        enter_operation(name);
    if (other_section && named(name, RESET)) diag_name(69, operation_line, name);
    operation_sections_clear();
    ControlUseInOperationList(&aliaslist, _warning, name);
    DeleteListOperation(&aliaslist);
}

void control_main_reset() {
    if (operation_main != 1) {
        std::fputs(TXT_NO_MAIN, stderr);
        errors = 1;
    }
    if (operation_reset != 1) {
        std::fputs(TXT_NO_RESET, stderr);
        errors = 1;
    }
}
