// The texts of condition operators as the model keeps them.
#include "operators.h"

#include "grammar.tab.h"
#include "tree.h"
#include "vesk/vesk_assert.h"

namespace {

// Gives the text stored in the model. '&', '<' and '>' come back as XML entities, so LE_OP is kept
// as "&lt;=". Any token not listed gives null.
const char* operator_text(int token) {
    switch (token) {
        case OR_OP:
            return "||";
        case AND_OP:
            return "&amp;&amp;";
        case EQ_OP:
            return "==";
        case NE_OP:
            return "!=";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case LE_OP:
            return "&lt;=";
        case GE_OP:
            return "&gt;=";
        case LEFT_OP:
            return "&lt;&lt;";
        case RIGHT_OP:
            return "&gt;&gt;";
        case '+':
            return "+";
        case '-':
            return "-";
        case '~':
            return "~";
        case '*':
            return "*";
        case '/':
            return "/";
        case '%':
            return "%";
        default:
            return nullptr;
    }
}

}  // namespace

node* operator_node(int type, int token, node* left, node* right) {
    const char* text = operator_text(token);
    // A token with no text stops the run here rather than reaching create_oper with a null text.
    VESK_ASSERT("veskc", text != nullptr);
    // The text becomes the node's operator, and left and right its operands. A unary operator
    // passes null as right.
    return Create_node(type, create_oper(text), left, right);
}
