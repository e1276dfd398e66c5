// The inside of CODING, ASSEMBLER, BEHAVIOR and EXPRESSION sections (their
// section elements come from the code list): operation references, binary
// constants, bit fields and operand fields with their attributes, relative
// addresses, the BEHAVIOR head and the captured C code.
#include <cstring>

#include "tree.h"
#include "writer/rules.h"

namespace {

using W = Walk;

void nonterminal(Walk&, node* n) { model_line("NONT_INSTANCE", n->data); }

// An attribute node writes its name alone; these lines put it between the
// tags of its side, on one line.
void left_attribute_line(Walk& w, node* attribute) {
    if (attribute) w.then({W::text("<LEFT_ATTRIBUTE>"), W::visit(attribute), W::text("</LEFT_ATTRIBUTE>\n")});
}

void right_attribute_line(Walk& w, node* attribute) {
    if (attribute) w.then({W::text("<RIGHT_ATTRIBUTE>"), W::visit(attribute), W::text("</RIGHT_ATTRIBUTE>\n")});
}

void attribute_name(Walk&, node* n) { model_text(n->data); }

// The attributes of a field on the left and right, then its end tag.
void field_end(Walk& w, node* n, const char* tag) {
    w.then({W::call(left_attribute_line, n->left), W::call(right_attribute_line, n->right), W::close(tag)});
}

// The binary constant keeps its "0b"; its left attribute is its right child.
void binary_constant(Walk& w, node* n) {
    model_open("CONSTANT");
    model_line("VALUE", n->data);
    w.then({W::call(left_attribute_line, n->right), W::close("CONSTANT")});
}

void bit_field(Walk& w, node* n, const char* type) {
    model_open("BIT_FIELD");
    model_line("TYPE", type);
    model_line_escaped("BIT_LENGTH", n->data);
    field_end(w, n, "BIT_FIELD");
}

void unsigned_bit_field(Walk& w, node* n) { bit_field(w, n, "UNSIGNED"); }
void signed_bit_field(Walk& w, node* n) { bit_field(w, n, "SIGNED"); }

void coding_head(Walk& w, node* n) {
    model_open("HEAD");
    w.then({W::visit(n->left), W::close("HEAD")});
}

// source.field
void segment(Walk& w, node* n) {
    model_open("SEGMENT");
    model_line("ID", "CODING");
    model_line("SOURCE", n->data);
    w.then({W::visit(n->left), W::close("SEGMENT")});
}

void segment_field(Walk&, node* n) { model_line("BIT_FIELD", n->data); }

// A quoted text keeps its quotes.
void text(Walk&, node* n) {
    model_open("TEXT");
    model_line_escaped("VALUE", n->data);
    model_close("TEXT");
}

void variable(Walk& w, node* n, const char* type) {
    model_open("VARIABLE");
    model_line("TYPE", type);
    if (n->type == ASM_SGNPOS_ATTR_NODE) model_line_escaped("POS", n->data);
    field_end(w, n, "VARIABLE");
}

void unsigned_variable(Walk& w, node* n) { variable(w, n, "UNSIGNED"); }
void hexadecimal_variable(Walk& w, node* n) { variable(w, n, "HEXADEC"); }
void signed_variable(Walk& w, node* n) { variable(w, n, "SIGNED_WITH_POS"); }
void symbol_variable(Walk& w, node* n) { variable(w, n, "SYMBOL"); }

// a = b + CURRENT_ADDRESS [+ or - hex], or a += CURRENT_ADDRESS [...]
void relative_address(Walk& w, node* n) {
    model_open("RELATIVE_ADDRESS");
    model_open("LEFT_ATTRIBUTE");
    w.then({W::visit(n->left), W::close("LEFT_ATTRIBUTE"), W::visit(n->right), W::close("RELATIVE_ADDRESS")});
}

void relative_address_name(Walk&, node* n) { model_line("ID", n->data); }

void relative_to_attribute(Walk& w, node* n) {
    model_open("RIGHT_ATTRIBUTE");
    w.then({W::visit(n->left), W::close("RIGHT_ATTRIBUTE"), W::visit(n->right)});
}

void current_address(Walk& w, node* n) {
    if (!n->left) return;
    model_open("DISPLACEMENT");
    w.then({W::visit(n->left), W::close("DISPLACEMENT")});
}

void displacement_plus(Walk& w, node* n) {
    model_line("TYPE", "+");
    w.then({W::visit(n->left)});
}

void displacement_minus(Walk& w, node* n) {
    model_line("TYPE", "-");
    w.then({W::visit(n->left)});
}

void displacement_value(Walk&, node* n) { model_line("VALUE", n->data); }

void behavior_head(Walk& w, node* n) {
    model_open("HEAD");
    w.then({W::visit(n->left), W::close("HEAD")});
}

// IN and OUT together are two segments of their own.
void behavior_head_section(Walk& w, node* n) {
    if (n->left && n->left->type == BEH_INPUT_OUTPUT_NODE) {
        w.then({W::visit(n->left)});
        return;
    }
    model_open("SEGMENT");
    w.then({W::visit(n->left), W::close("SEGMENT")});
}

void input_and_output(Walk& w, node* n) {
    model_open("SEGMENT");
    w.then({W::visit(n->left), W::close("SEGMENT"), W::open("SEGMENT"), W::visit(n->right), W::close("SEGMENT")});
}

void data_names(Walk& w, node* n, const char* id) {
    model_line("ID", id);
    model_open("ELEMENTS");
    w.then({W::visit(n->left), W::close("ELEMENTS")});
}

void input_names(Walk& w, node* n) { data_names(w, n, "IN"); }
void output_names(Walk& w, node* n) { data_names(w, n, "OUT"); }

void data_name(Walk& w, node* n) { w.then({W::visit(n->left), W::line("ID", n->data)}); }

// The captured text ends with the brace that closes a BEHAVIOR body or the
// semicolon of an EXPRESSION, which the model leaves out. The text was
// escaped as it was captured; cut in place, as the node is written once.
void c_code(Walk&, node* n) {
    size_t length = std::strlen(n->data);
    if (length > 0) n->data[length - 1] = '\0';
    model_line("SYNTAX_C_CODE", n->data);
}

}  // namespace

void add_code_section_rules(RuleTable& t) {
    t.set(CODING_NODE, visit_both);
    t.set(COD_HEAD_NODE, coding_head);
    t.set(COD_HEAD_SECTION_NODE, visit_both);
    t.set(COD_SET_IDS_NODE, segment);
    t.set(COD_BIT_FIELD_NODE, segment_field);
    t.set(COD_SECTION_NODE, visit_both);
    t.set(COD_NONT_NODE, nonterminal);
    t.set(COD_CONST_NODE, binary_constant);
    t.set(COD_USGN_BITFLD_NODE, unsigned_bit_field);
    t.set(COD_SGN_BITFLD_NODE, signed_bit_field);
    t.set(COD_ATTR_NODE, attribute_name);
    t.set(COD_RELADDR_NODE, visit_left);

    t.set(ASM_SECTION_NODE, visit_both);
    t.set(ASM_NONT_NODE, nonterminal);
    t.set(ASM_TEXT_NODE, text);
    t.set(ASM_USGN_ATTR_NODE, unsigned_variable);
    t.set(ASM_HEX_ATTR_NODE, hexadecimal_variable);
    t.set(ASM_SGNPOS_ATTR_NODE, signed_variable);
    t.set(ASM_SYMBOL_ATTR_NODE, symbol_variable);
    t.set(ASM_ATTR_ID_NODE, attribute_name);
    t.set(ASM_RELADDR_NODE, visit_left);

    t.set(RELADDR_NODE, relative_address);
    t.set(RELADDR_ATTR_NODE, relative_address_name);
    t.set(ATTR_RELADDR_NODE, relative_to_attribute);
    t.set(RELATIVE_ADDRESS_NODE, current_address);
    t.set(DISP_PLUS_NODE, displacement_plus);
    t.set(DISP_MINUS_NODE, displacement_minus);
    t.set(DISP_NODE, displacement_value);

    t.set(BEH_SECTION_NODE, visit_both);
    t.set(BEH_HEAD_NODE, behavior_head);
    t.set(BEH_HEAD_SECTION_NODE, behavior_head_section);
    t.set(BEH_INPUT_OUTPUT_NODE, input_and_output);
    t.set(BEH_INPUT_NODE, input_names);
    t.set(BEH_OUTPUT_NODE, output_names);
    t.set(BEH_ID_LIST_NODE, data_name);
    t.set(BEH_SYNTAX_NODE, visit_left);
    t.set(EXP_SECTION_NODE, visit_left);
    t.set(SYNTAX_C_NODE, c_code);
}
