// The tape on which the first pass of a generated assembler keeps its
// statements for the second: every value comes back as it was put, statement
// by statement and in order, across the tape's chunks, with the end after the
// last statement.
#include "../../runtime/tools/asm/statement_tape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

enum class Kind { Fixed, Pointer, Variable, Text, NullText };

struct Item {
    Kind kind;
    std::uint64_t value;
    std::string text;
};

using Statement = std::vector<Item>;

const char kConstantA[] = "0101";
const char kConstantB[] = "111";

void Put(vesktool::CStatementTape& tape, const Statement& statement) {
    for (const Item& item : statement) {
        switch (item.kind) {
            case Kind::Fixed:
                tape.Fixed(item.value);
                break;
            case Kind::Pointer:
                tape.Pointer(reinterpret_cast<const void*>(item.value));
                break;
            case Kind::Variable:
                tape.Variable(item.value);
                break;
            case Kind::Text:
                tape.Text(item.text.c_str());
                break;
            case Kind::NullText:
                tape.Text(nullptr);
                break;
        }
    }
    tape.EndStatement();
}

// Reads the tape back and expects exactly the statements, then the end.
void ExpectStatements(vesktool::CStatementTape& tape, const std::vector<Statement>& statements) {
    tape.Rewind();
    for (std::size_t s = 0; s < statements.size(); ++s) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(tape.NextStatement());
        for (const Item& item : statements[s]) {
            switch (item.kind) {
                case Kind::Fixed:
                    ASSERT_EQ(tape.GetFixed(), item.value);
                    break;
                case Kind::Pointer:
                    ASSERT_EQ(tape.GetPointer(), reinterpret_cast<const void*>(item.value));
                    break;
                case Kind::Variable:
                    ASSERT_EQ(tape.GetVariable(), item.value);
                    break;
                case Kind::Text: {
                    char* text = tape.GetText();
                    ASSERT_NE(text, nullptr);
                    EXPECT_EQ(std::string(text), item.text);
                    std::free(text);
                    break;
                }
                case Kind::NullText:
                    EXPECT_EQ(tape.GetText(), nullptr);
                    break;
            }
        }
        EXPECT_TRUE(tape.StatementDone());
    }
    EXPECT_FALSE(tape.NextStatement());
}

Item Fixed(std::uint64_t value) { return {Kind::Fixed, value, ""}; }
Item Variable(std::uint64_t value) { return {Kind::Variable, value, ""}; }
Item Text(std::string text) { return {Kind::Text, 0, std::move(text)}; }
Item Pointer(const char* pointer) { return {Kind::Pointer, reinterpret_cast<std::uint64_t>(pointer), ""}; }

TEST(StatementTape, EveryValueComesBackAsPut) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    const std::vector<Statement> statements = {
        {Fixed(0), Fixed(127), Fixed(128), Fixed(kLargest), Variable(0), Variable(127), Variable(128),
         Variable(kLargest)},
        {Fixed(3),
         Pointer(kConstantA),
         Fixed(4),
         Pointer(kConstantB),
         Text("L1"),
         {Kind::NullText, 0, ""},
         Text(""),
         Text(std::string(300, 'a'))},
        // The same fixed values as the one before with values of its own.
        {Fixed(3),
         Pointer(kConstantA),
         Fixed(4),
         Pointer(kConstantB),
         Text("L2"),
         {Kind::NullText, 0, ""},
         Text("x"),
         Text("y")},
        {Fixed(9)},
    };
    vesktool::CStatementTape tape;
    for (const Statement& statement : statements) Put(tape, statement);
    ExpectStatements(tape, statements);
}

TEST(StatementTape, StatementsAcrossManyChunksAndATextLongerThanOne) {
    std::vector<Statement> statements;
    for (std::uint64_t i = 0; i < 100000; ++i) {
        Statement statement = {Fixed(i % 7), Variable(i), Fixed(200 + i % 3), Variable(i * 1000003)};
        if (i % 997 == 0) statement.push_back(Text("name" + std::to_string(i)));
        if (i == 50000) statement.push_back(Text(std::string(200000, 'x')));
        statements.push_back(statement);
    }
    vesktool::CStatementTape tape;
    for (const Statement& statement : statements) Put(tape, statement);
    ExpectStatements(tape, statements);
}

// Kinds by the thousand, met again out of their order and in their order,
// and kinds whose bytes differ only in their last value or their length.
TEST(StatementTape, ManyKindsEachFoundAgain) {
    constexpr std::uint64_t kKinds = 3000;
    std::vector<Statement> statements;
    for (std::uint64_t round = 0; round < 3; ++round)
        for (std::uint64_t i = 0; i < kKinds; ++i) {
            const std::uint64_t kind = round == 1 ? (i * 7919) % kKinds : i;
            Statement statement = {Fixed(kind % 5), Variable(i), Fixed(kind)};
            if (kind % 2 == 0) statement.push_back(Fixed(0));
            statements.push_back(statement);
        }
    vesktool::CStatementTape tape;
    for (const Statement& statement : statements) Put(tape, statement);
    ExpectStatements(tape, statements);
}

TEST(StatementTape, NoCallIsNoStatementAndClearStartsAgain) {
    vesktool::CStatementTape tape;
    ExpectStatements(tape, {});
    tape.EndStatement();
    ExpectStatements(tape, {});
    Put(tape, {Fixed(1), Variable(2)});
    tape.Clear();
    const std::vector<Statement> statements = {{Fixed(5), Text("again")}, {Fixed(6)}};
    for (const Statement& statement : statements) Put(tape, statement);
    ExpectStatements(tape, statements);
}

}  // namespace
