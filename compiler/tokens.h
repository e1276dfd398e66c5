#ifndef VESKC_TOKENS_H
#define VESKC_TOKENS_H
// The values the grammar makes of the token just shifted. Its text is yytext,
// which holds it only until the parser reads the next token: each of these
// checks that the parser has not.

// The text of the token just shifted (yytext itself).
const char* scanned_text();
// A heap copy of the token text.
char* token_text();
// A heap copy of an identifier, which also becomes the most recent
// identifier, instance_id (a copy of its own, so that freeing either one
// leaves the other valid).
char* id_text();
// A heap copy of a constant, converted once for its diagnostics only.
char* const_text();
// Frees instance_id and sets it to null.
void forget_instance_id();

#endif
