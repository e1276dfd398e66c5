// The layer's limits, each at its boundary: the model's size, the alternatives
// of an operation, the depth of an instruction, field widths and memory words.
#include <gtest/gtest.h>

#include <string>

#include "model_document.h"
#include "model_fixture.h"
#include "resources_reader.h"

namespace {

// One constant coding bit and one assembler text, the least that makes an operation an
// instruction.
const std::string kSyntax =
    "<CODING>\n<CONSTANT>\n<VALUE>0b1</VALUE>\n</CONSTANT>\n</CODING>\n<ASSEMBLER>\n<TEXT>\n<VALUE>\"X\"</VALUE>\n"
    "</TEXT>\n</ASSEMBLER>\n";

// main holds one instance of target, named like it and listed in its CODINGROOT, so target becomes
// the decoding root.
std::string MainNaming(const std::string& target) {
    return "<OPERATION>\n<ID>main</ID>\n<INSTANCES>\n<INSTANCE>\n<NONTERMINAL>" + target + "</NONTERMINAL>\n<ID>" +
           target + "</ID>\n</INSTANCE>\n</INSTANCES>\n<CODE>\n<CODINGROOT>\n<INSTANCE>\n<ID>" + target +
           "</ID>\n</INSTANCE>\n</CODINGROOT>\n</CODE>\n</OPERATION>\n";
}

// Only the error text is returned; an empty string means the model was read.
std::string ReadError(const std::string& model) {
    ReadResult result;
    ReadModelText(model, result);
    return result.error;
}

TEST(Limits, ModelSize) {
    // Exactly kMaxModelBytes blanks pass the size check and fail only as XML; rfind at position 0
    // tests for the message's prefix. One more byte trips the size check, whose message gives
    // 67108864 as the limit.
    std::string blanks(static_cast<size_t>(brantic::kMaxModelBytes), ' ');
    EXPECT_EQ(ReadError(blanks).rfind("Model file 'm.xml' is not well-formed XML", 0), 0u);
    blanks += ' ';
    EXPECT_EQ(ReadError(blanks), "Model file 'm.xml' is larger than 67108864 bytes.\n");
}

// Two SWITCH structures of n and 16 conditions, each with a DEFAULT, beside
// the operation's own sections: n x 16 ways through them.
std::string Switches(int n) {
    // A structure built for c has c - 1 numbered conditions plus a DEFAULT, c ways through in all.
    auto structure = [](int conditions) {
        std::string text = "<SWITCH>\n<EXPRESSION>\n<ID>m</ID>\n</EXPRESSION>\n<CONDITIONS>\n";
        for (int i = 1; i < conditions; ++i)
            text += "<CONDITION>\n<VALUE>" + std::to_string(i) + "</VALUE>\n<CODE>\n</CODE>\n</CONDITION>\n";
        return text + "<CONDITION>\n<VALUE>default</VALUE>\n<CODE>\n</CODE>\n</CONDITION>\n</CONDITIONS>\n</SWITCH>\n";
    };
    // The two structures multiply: Switches(16) gives 16 x 16 = 256 alternatives, which is
    // allowed. Switches(17) gives 17 x 16 = 272, which is over the limit.
    return "<CODE>\n<OPERATION>\n<ID>op</ID>\n<CODE>\n" + kSyntax + structure(n) + structure(16) +
           "</CODE>\n</OPERATION>\n" + MainNaming("op") + "</CODE>\n";
}

TEST(Limits, Alternatives) {
    EXPECT_EQ(ReadError(Switches(16)), "");
    EXPECT_EQ(ReadError(Switches(17)),
              "Model file 'm.xml', line 107, operation 'op': its SWITCH and IF structures give more than 256 "
              "alternatives.\n");
}

// op1 holds op2, which holds op3, ..., down to opN with syntax of its own.
std::string Chain(int n) {
    std::string model = "<CODE>\n";
    // op1 to op(n-1) each name the next operation in both CODING and ASSEMBLER, so the chain is n
    // operations deep. Only the last has syntax of its own.
    for (int i = 1; i < n; ++i) {
        std::string inner = "<NONT_INSTANCE>op" + std::to_string(i + 1) + "</NONT_INSTANCE>\n";
        model += "<OPERATION>\n<ID>op" + std::to_string(i) + "</ID>\n<CODE>\n<CODING>\n" + inner +
                 "</CODING>\n<ASSEMBLER>\n" + inner + "</ASSEMBLER>\n</CODE>\n</OPERATION>\n";
    }
    model += "<OPERATION>\n<ID>op" + std::to_string(n) + "</ID>\n<CODE>\n" + kSyntax + "</CODE>\n</OPERATION>\n";
    return model + MainNaming("op1") + "</CODE>\n";
}

TEST(Limits, Nesting) {
    // A chain of 256 reads. The 257th level is rejected, and the message names op257, the
    // innermost operation.
    EXPECT_EQ(ReadError(Chain(256)), "");
    EXPECT_EQ(ReadError(Chain(257)),
              "Model file 'm.xml', line 2807, operation 'op257': it holds operations more than 256 deep.\n");
}

TEST(Limits, FieldWidth) {
    // The CODING field and the VARIABLE operand share the attribute a. Widths 1 and 32 are the two
    // ends of the allowed range, and 33 is the first width rejected.
    auto field = [](const char* width) {
        return "<BIT_FIELD>\n<TYPE>UNSIGNED</TYPE>\n<BIT_LENGTH>" + std::string(width) +
               "</BIT_LENGTH>\n<LEFT_ATTRIBUTE>a</LEFT_ATTRIBUTE>\n</BIT_FIELD>\n";
    };
    const std::string operand = "<VARIABLE>\n<TYPE>UNSIGNED</TYPE>\n<LEFT_ATTRIBUTE>a</LEFT_ATTRIBUTE>\n</VARIABLE>\n";
    EXPECT_EQ(ReadError(OneOperationModel(field("32"), operand)), "");
    EXPECT_EQ(ReadError(OneOperationModel(field("1"), operand)), "");
    EXPECT_EQ(ReadError(OneOperationModel(field("33"), operand)),
              "Model file 'm.xml', line 8, operation 'op': the CODING field a = 0bx[33] is 33 bits wide; a field has 1 "
              "to 32 bits.\n");
}

TEST(Limits, MemoryWordLength) {
    auto model = [](int width) {
        return "<CODE>\n<RESOURCE>\n<MEMORY>\n<SIZE_OF_BITS>" + std::to_string(width) +
               "</SIZE_OF_BITS>\n<ID>m</ID>\n</MEMORY>\n</RESOURCE>\n<OPERATION>\n<ID>main</ID>\n<CODE>\n" + kSyntax +
               "</CODE>\n</OPERATION>\n</CODE>\n";
    };
    // kMaxWordLength, 1024 in the message, is accepted. One more bit is rejected, and so is 0, the
    // bottom of the range.
    EXPECT_EQ(ReadError(model(brantic::kMaxWordLength)), "");
    EXPECT_EQ(ReadError(model(brantic::kMaxWordLength + 1)),
              "Model file 'm.xml', line 4: the memory 'm' is 1025 bits wide; a memory word has 1 to 1024 bits.\n");
    EXPECT_EQ(ReadError(model(0)),
              "Model file 'm.xml', line 4: the memory 'm' is 0 bits wide; a memory word has 1 to 1024 bits.\n");
}

}  // namespace
