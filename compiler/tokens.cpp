// Values of tokens: copies of yytext made while their rule is reduced, before
// the next token is read.
#include "tokens.h"

#include <cstdlib>
#include <cstring>

#include "constants.h"
#include "grammar.h"
#include "scanner.h"
#include "state.h"
#include "tree.h"
#include "vesk/vesk_assert.h"

namespace {

char* copy_of(const char* text) {
    char* copy = strdup(text);
    VESK_ASSERT("veskc", copy != nullptr);
    return copy;
}

}  // namespace

// yytext is the text of the last token read: the token just shifted only
// while the parser has read no lookahead since. Bison reduces a rule whose
// right side is one token without reading one when the rule is the only way
// on from there; a grammar change that took that away would make the rule copy
// the next token's text, and this check stops it the first time it happens.
const char* scanned_text() {
    VESK_ASSERT("veskc", !parser_has_lookahead());
    return yytext;
}

char* token_text() { return tree_text(scanned_text()); }

char* id_text() {
    forget_instance_id();
    instance_id = copy_of(scanned_text());
    return tree_text(yytext);
}

char* const_text() {
    Const_to_dec(scanned_text());
    return tree_text(yytext);
}

void forget_instance_id() {
    std::free(instance_id);
    instance_id = nullptr;
}
