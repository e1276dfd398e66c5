// The grammar takes a token's text from yytext only while the parser has read
// no lookahead after it: yytext would then hold the lookahead's text.
#include <gtest/gtest.h>

#include "grammar.h"
#include "grammar.tab.h"
#include "tokens.h"

extern int yychar;  // the parser's lookahead, YYEMPTY when there is none

namespace {

// Every grammar test reduces these rules the right way; here the parser is
// made to hold a lookahead as a grammar change could leave it.
TEST(TokenTextDeathTest, IsTakenOnlyWithoutALookahead) {
    EXPECT_DEATH(
        {
            yychar = ID;
            token_text();
        },
        "veskc: internal check failed: !parser_has_lookahead\\(\\)");
}

}  // namespace
