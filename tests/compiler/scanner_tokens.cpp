// The token stream of tricky inputs: rule priority, longest match, numbers
// before "..", markers, digraphs, comments and dropped characters; and the
// line counted for each token.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scanner_input.h"

namespace {

// One row of the table: the label shown when a row fails, the input text, and the tokens expected
// in order. An empty token list means the scanner returns end of input without yielding any token.
struct Case {
    const char* what;
    std::string input;
    std::vector<Token> tokens;
};

// Each row is scanned in a session of its own through tokens_of, so no scanner state carries from
// one row to the next. The number rows show longest match against "..": in "1...3" the real "1."
// is taken first and ".." follows. In "08..2", 8 is not an octal digit, so no range rule applies
// and the scan gives "08." and then ".2". Unclosed quotes are dropped one character at a time, so
// whatever follows them is scanned as ordinary text.
const Case kCases[] = {
    {"register head",
     "REGISTER bit[8] pc;",
     {{REGISTER, "REGISTER"}, {BIT, "bit"}, {'[', "["}, {CONST, "8"}, {']', "]"}, {ID, "pc"}, {';', ";"}}},
    {"keywords are case-sensitive", "BIT MAP Map map", {{ID, "BIT"}, {ID, "MAP"}, {ID, "Map"}, {map, "map"}}},
    {"a keyword run on is an identifier",
     "IFx PCX IF_ INSTANCE IN",
     {{ID, "IFx"}, {ID, "PCX"}, {ID, "IF_"}, {INSTANCE, "INSTANCE"}, {IN, "IN"}}},
    {"keywords under another token name",
     "DECLARATION BODY PROCESS",
     {{VHDL_DECLARATION, "DECLARATION"}, {VHDL_BODY, "BODY"}, {VHDL_PROCBODY, "PROCESS"}}},
    {"C keywords are reserved everywhere",
     "do int if else",
     {{C_DO, "do"}, {C_INT, "int"}, {C_IF, "if"}, {C_ELSE, "else"}}},
    {"range", "[0..7]", {{'[', "["}, {CONST, "0"}, {POINT_POINT, ".."}, {CONST, "7"}, {']', "]"}}},
    {"three points", "[1...3]", {{'[', "["}, {CONST, "1."}, {POINT_POINT, ".."}, {CONST, "3"}, {']', "]"}}},
    {"octal and real before a range",
     "07..3 1.5..2",
     {{CONST, "07"}, {POINT_POINT, ".."}, {CONST, "3"}, {CONST, "1.5"}, {POINT_POINT, ".."}, {CONST, "2"}}},
    {"leading zero with 8 has no range rule", "08..2", {{CONST, "08."}, {CONST, ".2"}}},
    {"reals", "1e5 1.5f .5 2.", {{CONST, "1e5"}, {CONST, "1.5f"}, {CONST, ".5"}, {CONST, "2."}}},
    {"integer suffixes", "12uL 0x1FuL 09", {{CONST, "12uL"}, {HEXA_CONST, "0x1FuL"}, {CONST, "09"}}},
    {"unsigned field prefix", "0bx[3]", {{UNSIGNED_PREFIX, "0bx"}, {'[', "["}, {CONST, "3"}, {']', "]"}}},
    {"signed field prefix", "0bsx", {{SIGNED_PREFIX, "0bsx"}}},
    {"binary constants", "0b0101 0B11", {{BINARY_CONST, "0b0101"}, {BINARY_CONST, "0B11"}}},
    {"prefixes are lower case only", "0BX", {{CONST, "0"}, {ID, "BX"}}},
    {"no digit after the base", "0b2 0x", {{CONST, "0"}, {ID, "b2"}, {CONST, "0"}, {ID, "x"}}},
    {"markers end where their text ends",
     "#SYMBOLS #Sx #U #X #includeX",
     {{SYMBOL_ATTR, "#SYMBOL"},
      {ID, "S"},
      {SIGNED_ATTR_WITH_POS, "#S"},
      {ID, "x"},
      {UNSIGNED_ATTR, "#U"},
      {HEX_ATTR, "#X"},
      {C_INCLUDE, "#include"},
      {ID, "X"}}},
    {"digraphs", "a <% b %> <: :>", {{ID, "a"}, {'{', "<%"}, {ID, "b"}, {'}', "%>"}, {'[', "<:"}, {']', ":>"}}},
    {"compound operators",
     ">>= <<= >> << -> ++ -- && || <= >= == != %= |=",
     {{C_RIGHT_ASSIGN, ">>="},
      {C_LEFT_ASSIGN, "<<="},
      {RIGHT_OP, ">>"},
      {LEFT_OP, "<<"},
      {'-', "-"},
      {'>', ">"},
      {C_INC_OP, "++"},
      {C_DEC_OP, "--"},
      {AND_OP, "&&"},
      {OR_OP, "||"},
      {LE_OP, "<="},
      {GE_OP, ">="},
      {EQ_OP, "=="},
      {NE_OP, "!="},
      {C_MOD_ASSIGN, "%="},
      {C_OR_ASSIGN, "|="}}},
    {"character constants and strings",
     "'a' L'\\'' \"s\\\"t\" L\"\"",
     {{CONST, "'a'"}, {CONST, "L'\\''"}, {TEXT, "\"s\\\"t\""}, {TEXT, "L\"\""}}},
    {"a string may span lines", "\"a\nb\"", {{TEXT, "\"a\nb\""}}},
    {"a backslash before a newline ends no string", "\"a\\\nb\"", {{ID, "a"}, {ID, "b"}}},
    {"comments leave nothing", "a/*x\n*/b // c\nd", {{ID, "a"}, {ID, "b"}, {ID, "d"}}},
    {"a line comment needs its newline", "x //y", {{ID, "x"}, {'/', "/"}, {'/', "/"}, {ID, "y"}}},
    {"every // of the last line",
     "//a\n//b /* c */ //d",
     {{'/', "/"}, {'/', "/"}, {ID, "b"}, {'/', "/"}, {'/', "/"}, {ID, "d"}}},
    {"an open comment swallows the rest", "a /* b", {{ID, "a"}}},
    {"dropped characters", "$\\\r# ` @a", {{ID, "a"}}},
    {"NUL and high bytes are dropped", std::string("a\0b\xff", 4), {{ID, "a"}, {ID, "b"}}},
    // An unclosed quote is dropped and scanning goes on after it; after an L
    // it leaves the identifier L.
    {"escaped quotes to the end", "\"\\\"\\\"\\", {}},
    {"escaped apostrophes to the end", "'\\'\\'\\", {}},
    {"an L before an unclosed quote", "L\"\\\"x", {{ID, "L"}, {ID, "x"}}},
    {"an L before an unclosed apostrophe", "L'\\'x", {{ID, "L"}, {ID, "x"}}},
    {"a closed string, then an unclosed one", "\"a\\\"b\" \"c", {{TEXT, "\"a\\\"b\""}, {ID, "c"}}},
    {"a closed constant, then a lone apostrophe", "'\\'' '", {{CONST, "'\\''"}}},
    {"each kind escapes the other's quote", "\"\\'\" '\\\"'", {{TEXT, "\"\\'\""}, {CONST, "'\\\"'"}}},
    {"a constant inside an unclosed string", "\"\\\"'x'", {{CONST, "'x'"}}},
    {"a string inside an unclosed constant", "'\"\\'\" \"", {{TEXT, "\"\\'\""}}},
    {"an empty constant is none", "''a'", {{CONST, "'a'"}}},
    {"an empty wide constant leaves L", "L''", {{ID, "L"}}},
    {"an empty wide string", "L\"\"", {{TEXT, "L\"\""}}},
    {"a backslash at the end", "\"\\", {}},
};

// EXPECT_EQ rather than ASSERT_EQ lets every row run even after one fails. The Token operator<<
// prints both vectors when they differ.
TEST(ScannerTokens, TrickyInputs) {
    for (const Case& c : kCases) {
        // The trace attaches the row's label to any failure raised in this iteration.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tokens_of(c.input), c.tokens);
    }
}

// A token carries the line on which it ends, counting the newlines of every
// rule that can match one.
TEST(ScannerTokens, LineOfEachToken) {
    // Each case gives the input and the expected yylineno read just after each yylex call. That
    // value is the line on which the token ends.
    const struct {
        const char* input;
        std::vector<int> lines;
    } cases[] = {
        {"a\n\nb", {1, 3}},   {"/* one\ntwo\n*/ x", {3}}, {"// c\n// d\nx", {3}},    {"\"s\n\" x", {2, 2}},
        {"'\n' x\n", {2, 2}}, {"x\r\ny", {1, 2}},         {"a \"b\\\nc", {1, 1, 2}}, {"x\"\\\n\"y\"", {1, 2}},
    };
    for (const auto& c : cases) {
        // The input text itself serves as the trace label, because these cases have no
        // description.
        SCOPED_TRACE(c.input);
        EXPECT_EQ(token_lines(c.input), c.lines);
    }
}

}  // namespace
