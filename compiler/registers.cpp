// Checks and table entries of the register-like declarations.
#include "registers.h"

#include <cstdio>
#include <string>

#include "diagnostics.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"

namespace {

// The kind a width gives: one bit is a pin, whatever was declared.
int kind_for_width(int wider_kind) { return bit_size == 1 ? 'I' : wider_kind; }

// Draws 76 but leaves the value in use; callers store it anyway.
void negative_check(long long value) {
    if (value < 0) diag(76, yylineno);
}

// One VHDL name of each kind until the end of the next operation body.
void vhdl_name_once(int& seen, int code) {
    // Only a repeat draws the diagnostic. Resetting seen is left to the code at the end of an
    // operation body.
    if (seen == 1) diag(code, yylineno);
    seen = 1;
}

}  // namespace

char* declare_resource(char* name, int letter) {
    if (LookUpInST(&list, name))
        diag_name(3, yylineno, name);
    else
        InsertInSymbolTable(&list, name, letter);
    return name;
}

void declaration_width(int width) {
    negative_check(width);
    bit_size = width;
}

void index_count(int n) {
    negative_check(n);
    // An index part [0] is stored as one element.
    InsertIndexSizeInST(&list, n == 0 ? 1 : n, 0);
}

void index_high(int b) {
    negative_check(b);
    hight_index_size = b;
}

void index_low(int a) {
    negative_check(a);
    low_index_size = a;
    // The low bound is stored with flag 1, then the element count with flag 0. For [2..5],
    // index_high(5) runs first, and index_low(2) stores 2 and then 5 − 2 + 1 = 4.
    InsertIndexSizeInST(&list, low_index_size, 1);
    InsertIndexSizeInST(&list, hight_index_size - low_index_size + 1, 0);
}

bool index_range_end() {
    // [5..5] or [7..3] draw 12; only b > a passes.
    if (hight_index_size > low_index_size) return false;
    diag(12, yylineno);
    return true;
}

void register_name(const char* name) { InsertTypeInSymbolTable(&list, name, kind_for_width('r'), bit_size); }

void program_counter_name(const char* name) {
    // A one-bit PC draws 10 and is still entered, with kind 'I'.
    if (bit_size == 1) diag(10, yylineno);
    InsertTypeInSymbolTable(&list, name, kind_for_width('P'), bit_size);
}

void control_register_name(const char* name) {
    if (bit_size == 1) diag(11, yylineno);
    InsertTypeInSymbolTable(&list, name, kind_for_width('C'), bit_size);
}

// Aliases keep 'l' whatever their width.
void alias_name(const char* name) { InsertTypeInSymbolTable(&list, name, 'l', bit_size); }

void program_counter_declared() {
    if (prog_counter == 1) diag(9, yylineno);
    prog_counter = 1;
}

void program_counter_failed() {
    // A failed declaration still counts as one, and pc_err keeps control_pc from reporting a
    // missing PC.
    program_counter_declared();
    pc_err = 1;
}

void alias_target(const char* name) {
    alias_id = LookUpInST(&list, name);
    if (!alias_id) diag_name(31, yylineno, name);
}

// An index of the target must lie in its declared range; a target without
// an index has the one element 0.
void alias_target_index(int index) {
    if (index < 0) {
        diag(76, yylineno);
    } else if (alias_id && alias_id->low_index_size >= 0 && alias_id->high_index_size >= 0) {
        long long low = alias_id->low_index_size;
        long long count = alias_id->high_index_size;
        bool inside = count > 0 ? low <= index && index <= low + count - 1 : index == 0;
        if (!inside) diag_name(68, yylineno, std::to_string(index).c_str());
    }
    // Cleared so that the next index is not checked against a stale target.
    alias_id = nullptr;
}

void vhdl_declaration_seen() { vhdl_name_once(vhdl_declaration, 100); }
void vhdl_body_seen() { vhdl_name_once(vhdl_body, 101); }
void vhdl_process_seen() { vhdl_name_once(vhdl_procbody, 101); }

void control_pc() {
    // Reports only when no PC declaration was seen at all, failed ones included.
    if (prog_counter == 1 || pc_err == 1) return;
    std::fputs(TXT_NO_PROGRAM_COUNTER, stderr);
    errors = 1;
}
