#ifndef VESKC_CODE_TEXT_H
#define VESKC_CODE_TEXT_H
// The C code of BEHAVIOR and EXPRESSION sections, taken from the capture.
struct node;

// Ends the capture and makes a SYNTAX_C_NODE holding the captured text from
// after the brace that opens the body ('{' or its digraph) to the end.
node* syntax_c_node();

#endif
