// Values of tokens: copies of yytext made while their rule is reduced, before
// the next token is read.
#include "tokens.h"

#include <cstdlib>
#include <cstring>

#include "constants.h"
#include "scanner.h"
#include "state.h"
#include "vesk_assert.h"

namespace {

char* copy_of(const char* text) {
    char* copy = strdup(text);
    VESK_ASSERT("veskc", copy != nullptr);
    return copy;
}

}  // namespace

char* token_text() { return copy_of(yytext); }

char* id_text() {
    forget_instance_id();
    instance_id = copy_of(yytext);
    return copy_of(yytext);
}

char* const_text() {
    Const_to_dec(yytext);
    return copy_of(yytext);
}

void forget_instance_id() {
    std::free(instance_id);
    instance_id = nullptr;
}
