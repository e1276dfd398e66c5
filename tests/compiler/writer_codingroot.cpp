// CODINGROOT and ACTIVATION sections in the model, on trees built as the
// grammar of those sections builds them: instances with their sources, SWITCH
// and IF statements that write their own SWITCH element, computed case
// values, and the statements that write nothing.
#include <functional>

#include "writer_trees.h"

namespace {

using namespace wt;

// i(src[index])
node* instance(const char* i, const char* src, node* index) {
    // The statement node carries the instance name as its text and the source on its left. The
    // index subtree sits under a SOURCE_INDEX node with no text, so the model writes a
    // SOURCE_INDEX element around whatever the index itself writes.
    return N(CODROOT_STATEMENT_NODE, i, N(CODROOT_SOURCE_NODE, src, N(CODROOT_SOURCE_INDEX_NODE, nullptr, index)));
}

// A section statement of CODINGROOT or ACTIVATION.
node* root_statement(node* s) { return N(CODROOT_SECTION_NODE, nullptr, s); }
// Each statement gets its own section wrapper, with the statement on the left. The wrapper's type
// says which section the statement belongs to.
node* activation_statement(node* s) { return N(ACTIVATION_SEC_NODE, nullptr, s); }

// OPERATION main { element }
node* operation_with(node* element) {
    // The body has an empty left. Its right is the code list built from the single element, so the
    // element's output lands inside the operation's inner CODE.
    node* body = N(OP_BODY_NODE, nullptr, nullptr, elements(OP_CODE_NODE, {element}));
    // The empty left of OPT_OPERATION_NODE means no earlier operations. The one operation named
    // main hangs on the right.
    return N(UNIT_NODE, nullptr, N(OPT_OPERATION_NODE, nullptr, nullptr, N(OP_NODE, "main", body)));
}

// Gives the frame the writer produces around operation_with's tree, so each case lists only the
// text of its own element.
std::string operation_model(const std::string& code) {
    return "<CODE>\n<OPERATION>\n<ID>main</ID>\n<CODE>\n" + code + "</CODE>\n</OPERATION>\n</CODE>\n";
}

// Expected text for a(s[0]), which three of the cases write.
const char* const INSTANCE_A_S0 =
    "<INSTANCE>\n<ID>a</ID>\n<SOURCE>\n<ID>s</ID>\n<SOURCE_INDEX>\n<CONST>0</CONST>\n</SOURCE_INDEX>\n"
    "</SOURCE>\n</INSTANCE>\n";

// what is the source text that SCOPED_TRACE shows on failure. element builds the tree only when
// called, after reset. code is the element's expected model.
struct Case {
    const char* what;
    std::function<node*()> element;
    std::string code;
};

TEST_F(ModelWriter, CodingRootAndActivation) {
    const Case cases[] = {
        {"CODINGROOT { op1 (r1[2]); ; { } };",
         [] {
             // The empty statement and the empty braces write nothing, so only the op1 instance
             // appears inside CODINGROOT.
             return elements_first_left(STATEMENT_CODROOT_SECTION_NODE,
                                        {root_statement(instance("op1", "r1", N(SOURCE_INDEX_CONST_NODE, "2"))),
                                         root_statement(N(SEMICOLON_NODE)), root_statement(N(PARENTHESES_NODE))});
         },
         "<CODINGROOT>\n<INSTANCE>\n<ID>op1</ID>\n<SOURCE>\n<ID>r1</ID>\n<SOURCE_INDEX>\n<CONST>2</CONST>\n"
         "</SOURCE_INDEX>\n</SOURCE>\n</INSTANCE>\n</CODINGROOT>\n"},
        {"ACTIVATION { op2; op3; };",
         [] {
             // An instance with no source writes only its ID inside INSTANCE.
             return elements_first_left(ACTIVATION_SEC_NODE, {activation_statement(N(CODROOT_STATEMENT_NODE, "op2")),
                                                              activation_statement(N(CODROOT_STATEMENT_NODE, "op3"))});
         },
         "<ACTIVATION>\n<INSTANCE>\n<ID>op2</ID>\n</INSTANCE>\n<INSTANCE>\n<ID>op3</ID>\n</INSTANCE>\n"
         "</ACTIVATION>\n"},
        {"CODINGROOT { SWITCH (d(s[x])) { CASE 0x10: a(s[0]); CASE 2: { } DEFAULT: a(s[0]); } };",
         [] {
             // The selector d(s[x]) has an identifier index. It is written as an INSTANCE inside
             // ATTRIBUTE inside EXPRESSION, with the index as an ID.
             node* selector =
                 N(CODROOT_EXPR_ID_NODE, "d",
                   N(CODROOT_SOURCE_NODE, "s", N(CODROOT_SOURCE_INDEX_NODE, nullptr, N(SOURCE_INDEX_ID_NODE, "x"))));
             // The case value arrives already computed: 0x10 is stored as the text "16", and that
             // text goes out unchanged as VALUE.
             node* first =
                 N(CASE_CODROOT_NODE, "16", root_statement(instance("a", "s", N(SOURCE_INDEX_CONST_NODE, "0"))));
             // Cases chain to the left: the case for 2 holds the earlier case 16 on its left. The
             // model still writes 16 first, in source order, and the empty braces give an empty
             // CODE.
             node* later = N(CASE_CODROOT_NODE, "2", first, root_statement(N(PARENTHESES_NODE)));
             // The DEFAULT case has no text and is written with the VALUE default, after every
             // numbered case.
             node* other =
                 N(CASE_CODROOT_DEF_NODE, nullptr, root_statement(instance("a", "s", N(SOURCE_INDEX_CONST_NODE, "0"))));
             // SWITCH has the selector on its left and the case list on its right; the case list
             // holds the chain of cases on the left and the default on the right.
             node* sw = N(SWITCH_CODROOT_NODE, nullptr, selector, N(SWITCH_CASE_CODROOT_NODE, nullptr, later, other));
             return elements_first_left(STATEMENT_CODROOT_SECTION_NODE, {root_statement(sw)});
         },
         std::string("<CODINGROOT>\n<SWITCH>\n<EXPRESSION>\n<ATTRIBUTE>\n<INSTANCE>\n<ID>d</ID>\n<SOURCE>\n"
                     "<ID>s</ID>\n<SOURCE_INDEX>\n<ID>x</ID>\n</SOURCE_INDEX>\n</SOURCE>\n</INSTANCE>\n"
                     "</ATTRIBUTE>\n</EXPRESSION>\n<CONDITIONS>\n<CONDITION>\n<VALUE>16</VALUE>\n<CODE>\n") +
             INSTANCE_A_S0 +
             "</CODE>\n</CONDITION>\n<CONDITION>\n<VALUE>2</VALUE>\n<CODE>\n</CODE>\n</CONDITION>\n"
             "<CONDITION>\n<VALUE>default</VALUE>\n<CODE>\n" +
             INSTANCE_A_S0 + "</CODE>\n</CONDITION>\n</CONDITIONS>\n</SWITCH>\n</CODINGROOT>\n"},
        {"ACTIVATION { IF (a <= -3) x; ELSE { } };",
         [] {
             // The operator text is already the entity &lt;= and appears unchanged in TYPE. The
             // unary minus has one operand, so only OPERAND1 is written inside it.
             node* condition = N(CODROOT_EXPR_NODE, "&lt;=", N(CODROOT_EXPR_ID_NODE, "a"),
                                 N(CODROOT_EXPR_NODE, "-", N(CODROOT_EXPR_CONST_NODE, "3")));
             // The then-branch is on the left and the else-branch on the right. They become
             // CONDITIONs with VALUE true and false, and the empty braces of ELSE give an empty
             // CODE.
             node* branches = N(IF_SECTION_CODROOT_NODE, nullptr, activation_statement(N(CODROOT_STATEMENT_NODE, "x")),
                                activation_statement(N(PARENTHESES_NODE)));
             return elements_first_left(
                 ACTIVATION_SEC_NODE, {activation_statement(N(SELECTION_CODROOT_NODE, nullptr, condition, branches))});
         },
         "<ACTIVATION>\n<SWITCH>\n<EXPRESSION>\n<OPERATOR>\n<TYPE>&lt;=</TYPE>\n<OPERAND1>\n<ATTRIBUTE>\n"
         "<INSTANCE>\n<ID>a</ID>\n</INSTANCE>\n</ATTRIBUTE>\n</OPERAND1>\n<OPERAND2>\n<OPERATOR>\n<TYPE>-</TYPE>\n"
         "<OPERAND1>\n<CONST>3</CONST>\n</OPERAND1>\n</OPERATOR>\n</OPERAND2>\n</OPERATOR>\n</EXPRESSION>\n"
         "<CONDITIONS>\n<CONDITION>\n<VALUE>true</VALUE>\n<CODE>\n<INSTANCE>\n<ID>x</ID>\n</INSTANCE>\n</CODE>\n"
         "</CONDITION>\n<CONDITION>\n<VALUE>false</VALUE>\n<CODE>\n</CODE>\n</CONDITION>\n</CONDITIONS>\n"
         "</SWITCH>\n</ACTIVATION>\n"},
        // At operation level a section is one element of an IF branch.
        {"IF (c) CODINGROOT { a(s[0]); };",
         [] {
             // This section is built like the first case. Here it is the only statement of an IF
             // branch at operation level.
             node* section = elements_first_left(STATEMENT_CODROOT_SECTION_NODE,
                                                 {root_statement(instance("a", "s", N(SOURCE_INDEX_CONST_NODE, "0")))});
             // The IF section has only a left, so only the true CONDITION is written. The
             // operation-level identifier c is written as the text of ATTRIBUTE, with no INSTANCE
             // inside.
             return N(IF_NODE, nullptr, N(EXPR_ID_NODE, "c"), N(IF_SECTION_NODE, nullptr, section));
         },
         std::string("<SWITCH>\n<EXPRESSION>\n<ATTRIBUTE>c</ATTRIBUTE>\n</EXPRESSION>\n<CONDITIONS>\n<CONDITION>\n"
                     "<VALUE>true</VALUE>\n<CODE>\n<CODINGROOT>\n") +
             INSTANCE_A_S0 + "</CODINGROOT>\n</CODE>\n</CONDITION>\n</CONDITIONS>\n</SWITCH>\n"},
    };
    for (const Case& c : cases) {
        // Adds the case's source text to any failure reported in this iteration.
        SCOPED_TRACE(c.what);
        // Runs before c.element(), so each tree is built after the fixture's reset.
        reset();
        EXPECT_EQ(model(operation_with(c.element())), operation_model(c.code));
    }
}

}  // namespace
