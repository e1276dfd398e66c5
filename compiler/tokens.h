#ifndef VESKC_TOKENS_H
#define VESKC_TOKENS_H
// The values the grammar makes of the token just shifted. Its text is yytext,
// which holds it only until the parser reads the next token: each of these
// checks that the parser has not.

// The text of the token just shifted (yytext itself).
const char* scanned_text();
// A copy of the token text in the tree's storage.
char* token_text();
// A copy of an identifier in the tree's storage, which also becomes the most
// recent identifier, instance_id (a heap copy of its own, freed when the next
// identifier replaces it).
char* id_text();
// A copy of a constant in the tree's storage, converted once for its
// diagnostics only.
char* const_text();
// Frees instance_id and sets it to null.
void forget_instance_id();

#endif
