// The tape on which the first pass of a generated assembler keeps its tokens
// for the second: every token comes back as it was put, in order, across the
// tape's chunks, and the end of the input after the last.
#include "../../runtime/tools/asm/token_tape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kEol = 258, kNumber = 259, kName = 260, kWord = 300, kFarWord = 70000;

struct Token {
    int token;
    AsmNumber number;
    std::string name;
};

void Put(vesktool::CTokenTape& tape, const Token& t) {
    if (t.token == kNumber)
        tape.PutNumber(t.token, t.number);
    else if (t.token == kName)
        tape.PutName(t.token, t.name.data(), t.name.size());
    else
        tape.PutToken(t.token);
}

// Reads the tape back and expects exactly the tokens, then the end, twice.
void ExpectTokens(vesktool::CTokenTape& tape, const std::vector<Token>& tokens) {
    tape.Rewind();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        AsmNumber number{-7, false};
        char* name = nullptr;
        const int token = tape.GetToken(&number, &name);
        ASSERT_EQ(token, tokens[i].token);
        if (token == kNumber) {
            EXPECT_EQ(number.m_nValue, tokens[i].number.m_nValue);
            EXPECT_EQ(number.m_bValid, tokens[i].number.m_bValid);
        }
        if (token == kName) {
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::string(name), tokens[i].name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
        std::free(name);
    }
    AsmNumber number{};
    char* name = nullptr;
    EXPECT_EQ(tape.GetToken(&number, &name), 0);
    EXPECT_EQ(tape.GetToken(&number, &name), 0);
    EXPECT_EQ(name, nullptr);
}

TEST(TokenTape, EveryKindOfTokenAndValueComesBackAsPut) {
    const std::vector<Token> tokens = {
        {kWord, {}, ""},
        {kNumber, {0, true}, ""},
        {kNumber, {-1, true}, ""},
        {kNumber, {-0x80000000LL, true}, ""},
        {kNumber, {0xFFFFFFFFLL, true}, ""},
        {kNumber, {0, false}, ""},
        {kName, {}, "L1"},
        {kName, {}, std::string(200, 'a')},
        {kFarWord, {}, ""},
        {1, {}, ""},
        {kEol, {}, ""},
        // What the scanner gives at the end is kept too.
        {0, {}, ""},
    };
    vesktool::CTokenTape tape;
    for (const Token& t : tokens) Put(tape, t);
    ExpectTokens(tape, tokens);
}

TEST(TokenTape, TokensAcrossManyChunksAndANameLongerThanOne) {
    std::vector<Token> tokens;
    for (int i = 0; i < 100000; ++i) {
        tokens.push_back({kWord + i % 40, {}, ""});
        tokens.push_back({kNumber, {i % 7 == 0 ? -i * 1000LL : i, true}, ""});
        if (i % 1000 == 0) tokens.push_back({kName, {}, "name" + std::to_string(i)});
        if (i == 50000) tokens.push_back({kName, {}, std::string(200000, 'x')});
        tokens.push_back({kEol, {}, ""});
    }
    vesktool::CTokenTape tape;
    for (const Token& t : tokens) Put(tape, t);
    ExpectTokens(tape, tokens);
}

TEST(TokenTape, AnEmptyTapeAndOneClearedForANewPass) {
    vesktool::CTokenTape tape;
    ExpectTokens(tape, {});
    tape.PutToken(kWord);
    tape.PutNumber(kNumber, {5, true});
    tape.Clear();
    const std::vector<Token> tokens = {{kName, {}, "again"}, {kEol, {}, ""}};
    for (const Token& t : tokens) Put(tape, t);
    ExpectTokens(tape, tokens);
}

}  // namespace
