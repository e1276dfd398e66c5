#ifndef VESKC_OPERATORS_H
#define VESKC_OPERATORS_H
// The operators of conditions (operation-level IF, and the CODINGROOT and
// ACTIVATION sections): each operator node keeps the operator's text, with
// '<', '>' and '&' already written as entities for the model.
struct node;

// An operator node of the given type (EXPR_NODE, CODROOT_EXPR_NODE) for the
// operator token (OR_OP, '<', '+', ...) with its operands; a unary operator
// has no right operand. '+', '-' and '~' keep one text, unary or binary.
node* operator_node(int type, int token, node* left, node* right);

#endif
