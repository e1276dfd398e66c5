// Code sections of operations: their completion, the contexts of SWITCH and
// IF they are checked in, and the checks inside CODING and ASSEMBLER.
#include "code_sections.h"

#include <iterator>

#include "diagnostics.h"
#include "optable.h"
#include "scanner.h"
#include "state.h"

namespace {

// The flags of one kind of section.
struct section_flags {
    const char* name;  // as diagnostics print it
    int* in_body;      // the operation has one (BEHAVIOR: none)
    int* at_operation_level;
    int* in_case;  // in the current CASE or DEFAULT
    int* in_if;    // in the current IF branch
    int* counter;  // CODING and ASSEMBLER are counted
};

// In the order of section_kind.
const section_flags SECTIONS[] = {
    {"CODINGROOT", &codroot_section, &single_codroot_section, &switch_codroot_section, &if_codroot_section, nullptr},
    {"ACTIVATION", &activation_section, &single_activation_section, &switch_activation_section, &if_activation_section,
     nullptr},
    {"CODING", &coding_section, &single_coding_section, &switch_coding_section, &if_coding_section,
     &number_coding_section},
    {"ASSEMBLER", &assembler_section, &single_assembler_section, &switch_assembler_section, &if_assembler_section,
     &number_assembler_section},
    {"BEHAVIOR", nullptr, &single_behavior_section, &switch_behavior_section, &if_behavior_section, nullptr},
    {"EXPRESSION", &expression_section, &single_expression_section, &switch_expression_section, &if_expression_section,
     nullptr},
};
static_assert(std::size(SECTIONS) == SECTION_EXPRESSION + 1, "one entry per section kind");

// Clears one flag of every kind.
void clear_all(int* section_flags::*flag) {
    for (const section_flags& s : SECTIONS) *(s.*flag) = 0;
}

// A section kind once per context: the second one is reported.
void once_in_context(int* seen, int code, const char* name) {
    if (*seen) diag_name(code, yylineno, name);
    *seen = 1;
}

// The sections at operation level, in the first CASE of a SWITCH and in the
// IF branch before an ELSE are counted; `if_else_section` stays set after an
// IF without ELSE, so sections after it count once more.
int counted(bool operation_level) {
    return (operation_level ? 1 : 0) + (case_section ? 1 : 0) + (if_else_section ? 1 : 0);
}

void bind_attribute(list_operation* side, const char* name, int section) {
    if (LookUpInListOperation(side, name))
        diag_name(72, yylineno, name);
    else
        InsertInListOperation(side, name, section, nullptr);
}

}  // namespace

void section_complete(section_kind kind) {
    const section_flags& s = SECTIONS[kind];
    if (s.in_body) *s.in_body = 1;
    if (kind == SECTION_EXPRESSION) other_section = 1;
    bool operation_level = !switch_section && !if_section;
    if (operation_level)
        once_in_context(s.at_operation_level, 77, s.name);
    else if (!if_section)
        once_in_context(s.in_case, 98, s.name);
    else if (!switch_section)
        once_in_context(s.in_if, 99, s.name);
    if (s.counter) {
        *s.counter += counted(operation_level);
        DeleteListOperation(&listleft);
        DeleteListOperation(&listright);
    }
}

void switch_name_read() {
    switch_section = 1;
    case_section = 1;
}

void case_label_read() { clear_all(&section_flags::in_case); }

void case_end() {
    clear_all(&section_flags::in_case);
    case_section = 0;
}

void default_end() { case_section = 0; }

void switch_end() {
    switch_section = 0;
    other_section = 1;
}

void if_operand_read() {
    if_section = 1;
    if_else_section = 1;
}

void if_branch_before_else_end() {
    clear_all(&section_flags::in_if);
    if_else_section = 0;
}

void if_end() {
    if_section = 0;
    clear_all(&section_flags::in_if);
    other_section = 1;
}

void code_body_end() {
    clear_all(&section_flags::at_operation_level);
    clear_all(&section_flags::in_if);
    case_section = 0;
    if_else_section = 0;
    vhdl_declaration = 0;
    vhdl_body = 0;
    vhdl_procbody = 0;
}

void operation_sections_clear() {
    for (const section_flags& s : SECTIONS) {
        if (s.in_body) *s.in_body = 0;
        if (s.counter) *s.counter = 0;
    }
    other_section = 0;
}

void operation_reference(const char* name) {
    if (LookUpInListOperation(&aliaslist, name)) {
        SetUseInListOperation(&aliaslist, name);
        return;
    }
    item_operation* e = LookUpInListOperation(&operationlist, name);
    if (!e)
        diag_name(83, yylineno, name);
    else if (e->type != 'o')
        diag_name(73, yylineno, name);
    else
        SetUseInListOperation(&operationlist, name);
}

void left_attribute(const char* name, int section) { bind_attribute(&listleft, name, section); }

void right_attribute(const char* name, int section) { bind_attribute(&listright, name, section); }
