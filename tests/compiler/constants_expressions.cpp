// Constant expressions: 32-bit two's-complement values, the shared operator
// precedence, division by zero and the stop it arms for the next syntax error.
#include <gtest/gtest.h>

#include <string>

#include "grammar_inprocess.h"
#include "tree.h"

namespace {

// A register width: the constant expression between its brackets.
std::string width(const std::string& expression) { return "RESOURCE { REGISTER bit[" + expression + "] r; }"; }

// The value of an expression as the tree keeps it.
struct Value {
    int result;
    std::string number;
    std::string err;
};

Value evaluate(const std::string& expression) {
    Parse parse(width(expression));
    Value v{parse.result, "", parse.err};
    if (node* n = find_node(root, C_DEC_ARRAY_NODE)) v.number = n->data;
    return v;
}

// A width may not be negative.
std::string err_of(const std::string& value) {
    return value[0] == '-' ? "Error: line: 1, Negative index is not allowed.\n" : "";
}

TEST(ConstantsExpressions, Values) {
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"-2147483648 / -1", "-2147483648"},
        {"-2147483648 % -1", "0"},
        {"-(-2147483648)", "-2147483648"},
        {"7 % -2", "1"},
        {"-7 / 2", "-3"},
        {"-7 % 2", "-1"},
        {"2147483647 + 1", "-2147483648"},
        {"-2147483647 - 2", "2147483647"},
        {"65536 * 65536", "0"},
        {"1 << 33", "2"},
        {"1 << -1", "-2147483648"},
        {"-8 >> 1", "-4"},
        {"-1 >> 40", "-1"},
        {"0x100000000", "0"},
        {"0xFFFFFFFF", "-1"},
        {"3 || 0", "1"},
        {"2 && 0", "0"},
        {"TRUE + TRUE", "2"},
        {"FALSE", "0"},
        {"0b101 + 0B11 + 017 + 09 + 12uL", "35"},
        {"~0", "-1"},
        {"+-+5", "-5"},
        {"2 < 3 > 0 <= 1 >= 1", "1"},
        // Precedence and left associativity.
        {"1 || 0 && 0", "1"},
        {"1 == 2 < 3", "1"},
        {"1 << 2 + 1", "8"},
        {"~1 * 2", "-4"},
        {"-2 * 3 % 4", "-2"},
        {"2 != 3 == 0", "0"},
        {"10 - 4 - 3", "3"},
        {"64 / 4 / 2", "8"},
        {"(1 + 2) * 3", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        Value v = evaluate(c.expression);
        EXPECT_EQ(v.result, 0);
        EXPECT_EQ(v.number, c.value);
        EXPECT_EQ(v.err, err_of(c.value));
    }
}

TEST(ConstantsExpressions, DivisionByZeroGivesTheLeftOperand) {
    for (const char* expression : {"8/0", "8 % 0", "8 / (1 - 1)"}) {
        SCOPED_TRACE(expression);
        Value v = evaluate(expression);
        EXPECT_EQ(v.number, "8");
        EXPECT_EQ(v.err, "Error: line: 1, Division by zero.\n");
        EXPECT_EQ(error_const, 1);
        EXPECT_EQ(errors, 1);
    }
}

// After a division by zero the next syntax error prints the constant-
// expression text instead of its own; veskc then stops (here, in-process,
// only the parse ends) and nothing more is reported.
TEST(ConstantsExpressions, SyntaxErrorAfterDivisionByZero) {
    Parse parse(width("8/0\n x "));
    EXPECT_EQ(parse.err, "Error: line: 1, Division by zero.\n");
    EXPECT_EQ(parse.out, "Error: line: 2, Identifier is not allowed in constant expressions \n");
    EXPECT_NE(parse.result, 0);
    EXPECT_EQ(root, nullptr);
}

TEST(ConstantsExpressions, RealsAndIdentifiers) {
    Value real = evaluate("1.5 + 1");
    EXPECT_EQ(real.number, "11");
    EXPECT_EQ(real.err, "Error: line: 1, Real constant is not allowed\n");

    Parse identifier(width("2 * x"));
    EXPECT_EQ(identifier.out, "Error: line: 1, syntax error, unexpected ID, \n");
}

// The generic constant rule keeps the text as written and converts it for its
// diagnostics only; the binary constants of CODING are not converted.
TEST(ConstantsExpressions, ConstKeepsItsText) {
    const struct {
        const char* input;
        int type;
        const char* text;
        const char* err;
    } cases[] = {
        {"IF (0x100000000) { }", EXPR_CONST_NODE, "0x100000000", ""},
        {"IF (0b01) { }", EXPR_CONST_NODE, "0b01", ""},
        {"IF (1.5) { }", EXPR_CONST_NODE, "1.5", "Error: line: 1, Real constant is not allowed\n"},
        {"IF (0x8000000000000000) { }", EXPR_CONST_NODE, "0x8000000000000000",
         "Warning: line: 1, Overflow in implicit constant conversion\n"},
        {"CODING { 0b0110 }; ASSEMBLER { \"x\" };", COD_CONST_NODE, "0b0110", ""},
        {"CODING { 0b1111111111111111111111111111111111111111111111111111111111111111 }; ASSEMBLER { \"x\" };",
         COD_CONST_NODE, "0b1111111111111111111111111111111111111111111111111111111111111111", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Parse parse(std::string("OPERATION o { ") + c.input + " }", 1);
        ASSERT_EQ(parse.result, 0);
        node* n = find_node(root, c.type);
        ASSERT_NE(n, nullptr);
        EXPECT_STREQ(n->data, c.text);
        EXPECT_EQ(parse.err, c.err);
    }
}

// Each '(' holds a parser state: the stack's limit is reached before 10000.
TEST(ConstantsExpressions, DeepNestingExhaustsTheStack) {
    Value shallow = evaluate(std::string(4000, '(') + "1" + std::string(4000, ')'));
    EXPECT_EQ(shallow.number, "1");

    Parse deep(width(std::string(10000, '(') + "1" + std::string(10000, ')')));
    EXPECT_EQ(deep.result, 2);
    EXPECT_EQ(deep.out, "Error: line: 1, memory exhausted, \n");
    EXPECT_EQ(root, nullptr);
}

}  // namespace
