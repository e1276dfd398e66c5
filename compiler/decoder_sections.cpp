// Checks of CODINGROOT and ACTIVATION sections: instances, sources, indexes
// and CASE values.
#include "decoder_sections.h"

#include <cstdlib>

#include "diagnostics.h"
#include "optable.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"
#include "vesk/vesk_assert.h"

// The CASE values of a SWITCH that encloses the one being read.
struct case_scope {
    list_const cases;
    case_scope* outer;
};

namespace {

// Only the operation's first section of the kind is checked: the flag of the
// kind is set when a section of it is complete.
bool first_section(section_kind kind) { return kind == SECTION_CODINGROOT ? !codroot_section : !activation_section; }

// Sources whose constant index is checked against their size or ranges.
bool indexed_source(int letter) {
    return letter == 'y' || letter == 'm' || letter == 'a' || letter == 'c' || letter == 'b';
}

// Resources an index name may stand for.
bool index_resource(int letter) { return letter == 'r' || letter == 'P' || letter == 'C' || letter == 'l'; }

bool has_section(const char* operation, int letter) {
    return LookUpSectionOperation(&operationlist, operation, letter) == 1;
}

// What an instance of the operation stands for: null after diagnostic 64,
// and when the operation's instance declarations had errors, which leave
// the targets in doubt.
const char* instance_target(const char* name) {
    if (!LookUpInListOperation(&aliaslist, name)) {
        diag_name(64, yylineno, name);
        return nullptr;
    }
    if (alias_err) return nullptr;
    return LookUpInstanceIdOperation(&aliaslist, name);
}

bool is_operation(const char* name) { return LookUpTypeOperation(&operationlist, name) == 'o'; }

// An instance decoded by a CODINGROOT is an instruction of its own: it has
// CODING and ASSEMBLER and no CODINGROOT; one in a condition also has an
// EXPRESSION.
void codroot_instance(const char* name, bool in_condition) {
    if (!first_section(SECTION_CODINGROOT)) return;
    const char* target = instance_target(name);
    if (!target) return;
    if (is_operation(target))
        SetUseInListOperation(&aliaslist, name);
    else
        diag_name(96, yylineno, name);
    if (in_condition && !has_section(target, 'e')) diag_name(84, yylineno, name);
    bool root = has_section(target, 'r');
    bool coding = has_section(target, 'c');
    bool assembler = has_section(target, 'a');
    if (root && assembler) diag_name(92, yylineno, name);
    if (root && coding) diag_name(93, yylineno, name);
    if (!coding) diag_name(94, yylineno, name);
    if (!assembler) diag_name(95, yylineno, name);
}

}  // namespace

char* codroot_source_name(char* name) {
    if (!first_section(SECTION_CODINGROOT)) return name;
    item_symbol* source = LookUpInST(&list, name);
    if (!source) {
        diag_name(31, yylineno, name);
    } else if (source->type == 'p' || source->type == 'I') {
        diag_name(7, yylineno, name);
    } else {
        SetUseInSymbolTable(&list, name);
        if (indexed_source(source->type)) {
            must_index = 1;
            source_id = source->name;
        }
    }
    return name;
}

void source_index_name(const char* name) {
    if (!must_index) return;
    item_symbol* index = LookUpInST(&list, name);
    if (!index)
        diag_name(31, yylineno, name);
    else if (index_resource(index->type))
        SetUseInSymbolTable(&list, name);
    else
        diag_name(7, yylineno, name);
}

void source_index_value(int value) {
    if (value < 0) {
        diag(76, yylineno);
        return;
    }
    if (!must_index) return;
    item_symbol* source = LookUpInST(&list, source_id);
    if (!source) return;
    if (source->type == 'y') {
        // A map whose ranges were dropped for an error is not checked.
        if (LookUpRangeInTable(&list, source_id, value) == 0) diag_value(91, yylineno, value);
    } else {
        // A storage declared without SIZE has 0; an entry retyped by a
        // refused declaration has no parameter record and counts as such.
        long long blocks = source->params ? source->params->size : 0;
        if (value > blocks) diag_value(90, yylineno, value);
    }
}

void codroot_source_end() {
    must_index = 0;
    source_id = nullptr;
}

void codroot_instance_statement(const char* name) { codroot_instance(name, false); }

void codroot_instance_operand(const char* name) { codroot_instance(name, true); }

// A group stands for whichever member is chosen: it is accepted, and left
// to the "is not used" warning.
void activation_instance(const char* name) {
    if (!first_section(SECTION_ACTIVATION)) return;
    const char* target = instance_target(name);
    if (target && is_operation(target)) SetUseInListOperation(&aliaslist, name);
}

// A CASE's value enters the set when its statement is complete, so a SWITCH
// nested in a CASE keeps a set of its own until it ends.
void decoder_switch_begin() {
    case_scope* scope = static_cast<case_scope*>(std::malloc(sizeof(case_scope)));
    VESK_ASSERT("veskc", scope != nullptr);
    *scope = {case_list, case_scopes};
    case_scopes = scope;
    InitListConst(&case_list);
}

void decoder_case_end(section_kind section, int value) {
    if (!first_section(section)) return;
    if (LookUpInTableConst(&case_list, value))
        diag_value(86, yylineno, value);
    else
        InsertInTableConst(&case_list, value);
}

void decoder_switch_end() {
    DeleteTableConst(&case_list);
    case_scope* scope = case_scopes;
    VESK_ASSERT("veskc", scope != nullptr);
    case_list = scope->cases;
    case_scopes = scope->outer;
    std::free(scope);
}

void case_scopes_free() {
    while (case_scopes) decoder_switch_end();
}
