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

// Each kind is put through the call method of the same name. NullText puts a null text through
// OwnText and expects null back.
enum class Kind { KindValue, KindPointer, OwnValue, OwnText, NullText };

// One value of a statement. For KindPointer, value holds the pointer's bits, which are cast back
// both when putting and when comparing. Only OwnText uses text.
struct Item {
    Kind kind;
    std::uint64_t value;
    std::string text;
};

using Statement = std::vector<Item>;

// Only the addresses of these arrays matter: a pointer must come back equal, and its contents are
// never read.
const char kConstantA[] = "0101";
const char kConstantB[] = "111";

// The items in calls of as many values as a call takes, the texts besides.
void Put(vesktool::CStatementTape& tape, const Statement& statement) {
    using Call = vesktool::CStatementTape::CCall;
    Call call = tape.BeginCall();
    // Counts the non-text items in the open call; texts never count, so they go into whichever
    // call is open.
    std::size_t values = 0;
    for (const Item& item : statement) {
        const bool text = item.kind == Kind::OwnText || item.kind == Kind::NullText;
        // The post-increment compares the count before this item. Once a call holds Call::kValues
        // values, the next value ends that call and opens another, where it is the first, so
        // values restarts at 1.
        if (!text && values++ == Call::kValues) {
            tape.EndCall(call);
            call = tape.BeginCall();
            values = 1;
        }
        switch (item.kind) {
            case Kind::KindValue:
                call.KindValue(item.value);
                break;
            case Kind::KindPointer:
                call.KindPointer(reinterpret_cast<const void*>(item.value));
                break;
            case Kind::OwnValue:
                call.OwnValue(item.value);
                break;
            case Kind::OwnText:
                call.OwnText(item.text.c_str());
                break;
            case Kind::NullText:
                call.OwnText(nullptr);
                break;
        }
    }
    // The last call is ended even if nothing was put into it, and only then is the statement
    // closed.
    tape.EndCall(call);
    tape.EndStatement();
}

// Reads the tape back and expects exactly the statements, then the end.
void ExpectStatements(vesktool::CStatementTape& tape, const std::vector<Statement>& statements) {
    // Reading starts from the first statement every time, so the same tape can be checked again
    // after more is put on it or after Clear.
    tape.Rewind();
    for (std::size_t s = 0; s < statements.size(); ++s) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(tape.NextStatement());
        for (const Item& item : statements[s]) {
            switch (item.kind) {
                case Kind::KindValue:
                    ASSERT_EQ(tape.GetKindValue(), item.value);
                    break;
                case Kind::KindPointer:
                    ASSERT_EQ(tape.GetKindPointer(), reinterpret_cast<const void*>(item.value));
                    break;
                case Kind::OwnValue:
                    ASSERT_EQ(tape.GetOwnValue(), item.value);
                    break;
                case Kind::OwnText: {
                    // The text comes back in a buffer that the reader releases with free.
                    char* text = tape.GetOwnText();
                    ASSERT_NE(text, nullptr);
                    EXPECT_EQ(std::string(text), item.text);
                    std::free(text);
                    break;
                }
                case Kind::NullText:
                    EXPECT_EQ(tape.GetOwnText(), nullptr);
                    break;
            }
        }
        // After every item of the statement has been read, none may be left over.
        EXPECT_TRUE(tape.StatementDone());
    }
    // The end follows the last statement directly.
    EXPECT_FALSE(tape.NextStatement());
}

Item KindValue(std::uint64_t value) { return {Kind::KindValue, value, ""}; }
Item OwnValue(std::uint64_t value) { return {Kind::OwnValue, value, ""}; }
Item Text(std::string text) { return {Kind::OwnText, 0, std::move(text)}; }
Item Pointer(const char* pointer) { return {Kind::KindPointer, reinterpret_cast<std::uint64_t>(pointer), ""}; }

TEST(StatementTape, EveryValueComesBackAsPut) {
    // Together with 127 and 128, the largest 64-bit value checks that the whole range comes back
    // unchanged.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    const std::vector<Statement> statements = {
        {KindValue(0), KindValue(127), KindValue(128), KindValue(kLargest), OwnValue(0), OwnValue(127), OwnValue(128),
         OwnValue(kLargest)},
        {KindValue(3),
         Pointer(kConstantA),
         KindValue(4),
         Pointer(kConstantB),
         Text("L1"),
         {Kind::NullText, 0, ""},
         Text(""),
         Text(std::string(300, 'a'))},
        // The same values of its kind as the one before with values of its own.
        {KindValue(3),
         Pointer(kConstantA),
         KindValue(4),
         Pointer(kConstantB),
         Text("L2"),
         {Kind::NullText, 0, ""},
         Text("x"),
         Text("y")},
        {KindValue(9)},
    };
    vesktool::CStatementTape tape;
    for (const Statement& statement : statements) Put(tape, statement);
    ExpectStatements(tape, statements);
}

TEST(StatementTape, StatementsAcrossManyChunksAndATextLongerThanOne) {
    std::vector<Statement> statements;
    // 100000 statements of four values each fill many chunks. Every 997th statement adds a name,
    // and statement 50000 adds one text of 200000 characters.
    for (std::uint64_t i = 0; i < 100000; ++i) {
        Statement statement = {KindValue(i % 7), OwnValue(i), KindValue(200 + i % 3), OwnValue(i * 1000003)};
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
            // In round 1 the kinds come in a shuffled order. Since 7919 is prime and does not
            // divide 3000, i * 7919 % 3000 visits each of 0 to 2999 once; for example, i = 1 gives
            // 1919.
            const std::uint64_t kind = round == 1 ? (i * 7919) % kKinds : i;
            Statement statement = {KindValue(kind % 5), OwnValue(i), KindValue(kind)};
            // Even kinds get one more value, 0, so kinds also differ in their length.
            if (kind % 2 == 0) statement.push_back(KindValue(0));
            statements.push_back(statement);
        }
    vesktool::CStatementTape tape;
    for (const Statement& statement : statements) Put(tape, statement);
    ExpectStatements(tape, statements);
}

TEST(StatementTape, NoCallIsNoStatementAndClearStartsAgain) {
    vesktool::CStatementTape tape;
    // An empty tape reads back no statement. EndStatement with no call before it adds none either.
    ExpectStatements(tape, {});
    tape.EndStatement();
    ExpectStatements(tape, {});
    Put(tape, {KindValue(1), OwnValue(2)});
    // Clear drops the statement put before it, so only the two statements put afterwards are read
    // back.
    tape.Clear();
    const std::vector<Statement> statements = {{KindValue(5), Text("again")}, {KindValue(6)}};
    for (const Statement& statement : statements) Put(tape, statement);
    ExpectStatements(tape, statements);
}

}  // namespace
