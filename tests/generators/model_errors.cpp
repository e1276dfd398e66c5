// Models the layer cannot turn into a working assembler: each stops the run
// with one message naming the file, the line and, where one is at fault, the
// operation, before anything is written.
#include <gtest/gtest.h>

#include <string>

#include "model_fixture.h"

namespace {

// Each helper writes one element or closing tag per line, so the line numbers in the reader's
// messages follow from how the helpers are joined. TEXT values keep their quotes inside VALUE.
std::string Text(const std::string& value) { return "<TEXT>\n<VALUE>\"" + value + "\"</VALUE>\n</TEXT>\n"; }
std::string Nont(const std::string& name) { return "<NONT_INSTANCE>" + name + "</NONT_INSTANCE>\n"; }
std::string Constant(const std::string& value) { return "<CONSTANT>\n<VALUE>" + value + "</VALUE>\n</CONSTANT>\n"; }

// Writes only the names that are non-empty. With an empty left and a right of a, only
// RIGHT_ATTRIBUTE is written, and the messages then show the field as 0bsx[0x0] = a rather than a
// = ….
std::string Names(const std::string& left, const std::string& right) {
    return (left.empty() ? "" : "<LEFT_ATTRIBUTE>" + left + "</LEFT_ATTRIBUTE>\n") +
           (right.empty() ? "" : "<RIGHT_ATTRIBUTE>" + right + "</RIGHT_ATTRIBUTE>\n");
}
// The width is passed as text so that cases can give out-of-range or non-decimal widths such as
// "33" or "0x0". The messages show an UNSIGNED field as 0bx[width] and a SIGNED one as
// 0bsx[width].
std::string Field(const std::string& width, const std::string& left, const std::string& right = "",
                  const std::string& type = "UNSIGNED") {
    return "<BIT_FIELD>\n<TYPE>" + type + "</TYPE>\n<BIT_LENGTH>" + width + "</BIT_LENGTH>\n" + Names(left, right) +
           "</BIT_FIELD>\n";
}
// The messages show an UNSIGNED operand as #U, placed after its left name (a = #U) or before its
// right name (#U = a).
std::string Operand(const std::string& type, const std::string& left, const std::string& right = "") {
    return "<VARIABLE>\n<TYPE>" + type + "</TYPE>\n" + Names(left, right) + "</VARIABLE>\n";
}
// The left ID is always written. The right ID and the displacement are written only when given,
// and a displacement always has the TYPE +.
std::string Relative(const std::string& left, const std::string& right, const std::string& displacement = "") {
    return "<RELATIVE_ADDRESS>\n<LEFT_ATTRIBUTE>\n<ID>" + left + "</ID>\n</LEFT_ATTRIBUTE>\n" +
           (right.empty() ? "" : "<RIGHT_ATTRIBUTE>\n<ID>" + right + "</ID>\n</RIGHT_ATTRIBUTE>\n") +
           (displacement.empty()
                ? ""
                : "<DISPLACEMENT>\n<TYPE>+</TYPE>\n<VALUE>" + displacement + "</VALUE>\n</DISPLACEMENT>\n") +
           "</RELATIVE_ADDRESS>\n";
}
// An empty code gives an operation whose CODE element is empty. The cases use this for an
// operation without sections and for a name declared twice.
std::string Operation(const std::string& name, const std::string& code) {
    return "<OPERATION>\n<ID>" + name + "</ID>\n<CODE>\n" + code + "</CODE>\n</OPERATION>\n";
}
// Gives the body of a CODE element, with CODING before ASSEMBLER.
std::string Sections(const std::string& coding, const std::string& assembler) {
    return "<CODING>\n" + coding + "</CODING>\n<ASSEMBLER>\n" + assembler + "</ASSEMBLER>\n";
}

// The message without the file and line, which every case shares.
std::string Detail(const std::string& message) {
    // Every message that names a line starts with this prefix.
    const std::string place = "Model file 'm.xml', line ";
    // A message without the prefix is returned whole, so a message with no line, or an empty
    // error, shows up as a mismatch in full.
    if (message.compare(0, place.size(), place) != 0) return message;
    size_t end = message.find_first_not_of("0123456789", place.size());
    // Strips the prefix only when the digits are followed by ", ". Digits that run to the end, or
    // are followed by anything else, leave the message whole.
    return end != std::string::npos && message.compare(end, 2, ", ") == 0 ? message.substr(end + 2) : message;
}

// One model error, built from the single operation op.
struct Case {
    // The rule the case pins; RuleName turns it into the test name, so each rule here must be
    // distinct.
    const char* rule;
    std::string coding;
    std::string assembler;
    // Extra operations or groups, placed between op and main.
    std::string extra;
    // The expected message once the file and line have been stripped by Detail.
    std::string detail;
    // INSTANCE elements for op. When this is empty, op gets no INSTANCES element at all.
    std::string instances = "";
};

// Most cases keep op valid apart from the one broken rule, for example by pairing a bare constant
// with a TEXT word, so that only the expected message can be raised.
const Case kCases[] = {
    {"a field needs an operand", Field("4", "a"), Text("X"), "",
     "operation 'op': the CODING field a = 0bx[4] is bound to no ASSEMBLER operand.\n"},
    {"an operand needs a field", Constant("0b01"), Text("X") + Operand("UNSIGNED", "", "a"), "",
     "operation 'op': the ASSEMBLER operand #U = a is bound to no CODING field.\n"},
    {"one operand per field", Field("4", "a", "b"), Operand("UNSIGNED", "a") + Operand("HEXADEC", "", "b"), "",
     "operation 'op': the CODING field a = 0bx[4] = b is bound to more than one ASSEMBLER operand.\n"},
    {"fields are at most 32 bits", Field("33", "a"), Operand("UNSIGNED", "a"), "",
     "operation 'op': the CODING field a = 0bx[33] is 33 bits wide; a field has 1 to 32 bits.\n"},
    {"an operand's two fields are at most 32 bits together", Field("20", "a") + Field("13", "", "a"),
     Operand("UNSIGNED", "a"), "",
     "operation 'op': the ASSEMBLER operand a = #U fills CODING fields of 33 bits together; an operand has at most 32 "
     "bits.\n"},
    {"fields are at least 1 bit", Field("0x0", "", "a", "SIGNED"), Operand("UNSIGNED", "a"), "",
     "operation 'op': the CODING field 0bsx[0x0] = a is 0x0 bits wide; a field has 1 to 32 bits.\n"},
    {"constants are binary", Constant("0x5"), Text("X"), "",
     "operation 'op': the CODING constant 0x5 is no binary constant.\n"},
    {"a reference in ASSEMBLER needs one in CODING", Constant("0b1"), Nont("sub"),
     Operation("sub", Sections(Constant("0b1"), Text("S"))),
     "operation 'op': 'sub' is in its ASSEMBLER section but not in its CODING section.\n"},
    {"a reference in CODING needs one in ASSEMBLER", Nont("sub"), Text("X"),
     Operation("sub", Sections(Constant("0b1"), Text("S"))),
     "operation 'op': 'sub' is in its CODING section but not in its ASSEMBLER section.\n"},
    {"one reference per instance", Nont("sub"), Nont("sub") + Nont("sub"),
     Operation("sub", Sections(Constant("0b1"), Text("S"))),
     "operation 'op': 'sub' is twice in its ASSEMBLER section.\n"},
    {"references name instances or operations", Nont("zz"), Nont("zz"), "",
     "operation 'op': 'zz' is neither an instance of it nor an operation or group.\n"},
    {"instances stand for operations", Nont("i"), Nont("i"), "",
     "operation 'op': its instance 'i' stands for 'gone', which is no operation or group.\n",
     "<INSTANCE>\n<NONTERMINAL>gone</NONTERMINAL>\n<ID>i</ID>\n</INSTANCE>\n"},
    {"referred operations have syntax", Nont("sub"), Nont("sub"), Operation("sub", ""),
     "operation 'op': 'sub' has no ASSEMBLER and CODING sections, so it is no part of an instruction.\n"},
    {"relative fields take symbols", Field("8", "f"), Operand("UNSIGNED", "t") + Relative("t", "f"), "",
     "operation 'op': the CODING field f = 0bx[8] is relative to t = #U, which is no #SYMBOL operand.\n"},
    {"a relative address binds something", Field("8", "f") + Relative("q", "r"), Operand("SYMBOL", "f"), "",
     "operation 'op': the relative address of 'q' binds no CODING field to an ASSEMBLER operand.\n"},
    {"displacements are hexadecimal", Field("8", "f"), Operand("SYMBOL", "f") + Relative("f", "", "12"), "",
     "operation 'op': the displacement 12 is no hexadecimal number of at most 31 bits.\n"},
    {"words are no directives", Constant("0b1"), Text("ld .text"), "",
     "operation 'op': the assembler word '.text' is a directive of the assembly language.\n"},
    {"words hold no comment", Constant("0b1"), Text("a;b"), "",
     "operation 'op': the assembler word 'a;b' holds a character that the assembler cannot read.\n"},
    {"syntax is not empty", Constant("0b1"), Text("  "), "",
     "operation 'op': its ASSEMBLER section holds no word, operand or operation.\n"},
    {"sections know their elements", Constant("0b1") + "<CODINGX>\n</CODINGX>\n", Text("X"), "",
     "operation 'op': its CODING section holds the unknown element CODINGX.\n"},
};

class ModelErrors : public ::testing::TestWithParam<Case> {};

// Compares only the part after the line, since the line depends on where each case's element falls
// in the text. The full error is streamed so a failure shows the line as well.
TEST_P(ModelErrors, StopsWithOneMessage) {
    const Case& c = GetParam();
    ReadResult result;
    ReadModelText(OneOperationModel(c.coding, c.assembler, c.extra, c.instances), result);
    EXPECT_EQ(Detail(result.error), c.detail) << result.error;
}

// The rule a case pins, as a test name.
template <class Param>
std::string RuleName(const ::testing::TestParamInfo<Param>& param) {
    // GoogleTest allows only letters, digits and underscores in parameter names. For example, "an
    // operand's two fields are at most 32 bits together" becomes
    // "an_operand_s_two_fields_are_at_most_32_bits_together".
    std::string name = param.param.rule;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rules, ModelErrors, ::testing::ValuesIn(kCases), RuleName<Case>);

// The parser's own words follow the line; they are libxml2's.
TEST(ModelErrorsWhole, NotWellFormed) {
    // The four inputs are empty text, a closing tag that does not match its opening one, a second
    // root element, and an undefined entity.
    for (const char* model :
         {"", "<CODE>\n<OPERATION>\n</CODE>\n", "<CODE>\n</CODE>\n<CODE/>\n", "<CODE>&bad;</CODE>"}) {
        ReadResult result;
        ReadModelText(model, result);
        // rfind at position 0 tests for a prefix. This check is also what catches an empty error,
        // because the check below would pass when the error is empty: npos equals size() - 1
        // there.
        EXPECT_EQ(result.error.rfind("Model file 'm.xml' is not well-formed XML: line ", 0), 0u) << result.error;
        // The first newline must be the last character, so libxml2's words are kept on the one
        // line.
        EXPECT_EQ(result.error.find('\n'), result.error.size() - 1) << result.error;
    }
}

TEST(ModelErrorsWhole, MessageNamesFileLineAndOperation) {
    ReadResult result;
    ReadModelText(OneOperationModel(Field("4", "a"), Text("X")), result);
    EXPECT_EQ(result.error,
              "Model file 'm.xml', line 6, operation 'op': the CODING field a = 0bx[4] is bound to no ASSEMBLER "
              "operand.\n");
}

// A whole model and its full expected message, including the file name and any line, with nothing
// stripped.
struct DocumentCase {
    const char* rule;
    std::string model;
    std::string message;
};

// Always writes an INSTANCES element, even when it is empty, so these models stay independent of
// OneOperationModel's line layout.
std::string MainWith(const std::string& instances, const std::string& code) {
    return "<OPERATION>\n<ID>main</ID>\n<INSTANCES>\n" + instances + "</INSTANCES>\n<CODE>\n" + code +
           "</CODE>\n</OPERATION>\n";
}
std::string Instance(const std::string& nonterminal, const std::string& id) {
    return "<INSTANCE>\n<NONTERMINAL>" + nonterminal + "</NONTERMINAL>\n<ID>" + id + "</ID>\n</INSTANCE>\n";
}

const DocumentCase kDocumentCases[] = {
    {"not a model", "<MODEL>\n</MODEL>\n",
     "Model file 'm.xml' is not a processor model: its root element is MODEL, not CODE.\n"},
    {"no main", "<CODE>\n</CODE>\n", "Model file 'm.xml': it has no operation 'main'.\n"},
    {"a name once", "<CODE>\n" + Operation("a", "") + Operation("a", "") + MainWith("", "") + "</CODE>\n",
     "Model file 'm.xml', line 7: 'a' is declared twice.\n"},
    {"main without instructions", "<CODE>\n" + MainWith("", "") + "</CODE>\n",
     "Model file 'm.xml', line 2, operation 'main': it names no instruction: it has no CODINGROOT section, no "
     "ACTIVATION section naming an operation with an ASSEMBLER section, and no CODING and ASSEMBLER sections of its "
     "own.\n"},
    {"activation of behaviour only",
     "<CODE>\n" + Operation("b", "<BEHAVIOR>\n<SYNTAX_C_CODE>x</SYNTAX_C_CODE>\n</BEHAVIOR>\n") +
         MainWith(Instance("b", "b"), "<ACTIVATION>\n<INSTANCE>\n<ID>b</ID>\n</INSTANCE>\n</ACTIVATION>\n") +
         "</CODE>\n",
     "Model file 'm.xml', line 10, operation 'main': it names no instruction: it has no CODINGROOT section, no "
     "ACTIVATION section naming an operation with an ASSEMBLER section, and no CODING and ASSEMBLER sections of its "
     "own.\n"},
    {"coding roots name instances",
     "<CODE>\n" + MainWith("", "<CODINGROOT>\n<INSTANCE>\n<ID>x</ID>\n</INSTANCE>\n</CODINGROOT>\n") + "</CODE>\n",
     "Model file 'm.xml', line 2, operation 'main': its CODINGROOT section names 'x', which is no instance of it.\n"},
    {"no operation is part of itself",
     "<CODE>\n" + Operation("a", Sections(Nont("b"), Nont("b"))) + Operation("b", Sections(Nont("a"), Nont("a"))) +
         MainWith(Instance("a", "a"), "<CODINGROOT>\n<INSTANCE>\n<ID>a</ID>\n</INSTANCE>\n</CODINGROOT>\n") +
         "</CODE>\n",
     "Model file 'm.xml', line 13, operation 'a': it is part of itself, through 'b'.\n"},
    {"group members exist",
     "<CODE>\n<GROUP>\n<ID>g</ID>\n<MEMBERS>\n<MEMBER>nothing</MEMBER>\n</MEMBERS>\n</GROUP>\n" +
         MainWith(Instance("g", "g"), "<CODINGROOT>\n<INSTANCE>\n<ID>g</ID>\n</INSTANCE>\n</CODINGROOT>\n") +
         "</CODE>\n",
     "Model file 'm.xml', line 2, operation 'g': its member 'nothing' is no operation or group.\n"},
    {"alternatives differ in syntax",
     "<CODE>\n" +
         Operation("op",
                   "<SWITCH>\n<EXPRESSION>\n<ID>m</ID>\n</EXPRESSION>\n<CONDITIONS>\n<CONDITION>\n<VALUE>1</VALUE>\n"
                   "<CODE>\n" +
                       Sections(Constant("0b0"), Text("X")) +
                       "</CODE>\n</CONDITION>\n<CONDITION>\n<VALUE>2</VALUE>\n<CODE>\n" +
                       Sections(Constant("0b1"), Text("X")) + "</CODE>\n</CONDITION>\n</CONDITIONS>\n</SWITCH>\n") +
         MainWith(Instance("op", "op"), "<CODINGROOT>\n<INSTANCE>\n<ID>op</ID>\n</INSTANCE>\n</CODINGROOT>\n") +
         "</CODE>\n",
     "Model file 'm.xml', line 2, operation 'op': two of its alternatives have the same assembler syntax.\n"},
    {"an alternative needs both sections",
     "<CODE>\n" +
         Operation("op", "<ASSEMBLER>\n" + Text("X") +
                             "</ASSEMBLER>\n<SWITCH>\n<EXPRESSION>\n<ID>m</ID>\n</EXPRESSION>\n<CONDITIONS>\n"
                             "<CONDITION>\n<VALUE>1</VALUE>\n<CODE>\n<CODING>\n" +
                             Constant("0b1") + "</CODING>\n</CODE>\n</CONDITION>\n</CONDITIONS>\n</SWITCH>\n") +
         MainWith(Instance("op", "op"), "<CODINGROOT>\n<INSTANCE>\n<ID>op</ID>\n</INSTANCE>\n</CODINGROOT>\n") +
         "</CODE>\n",
     "Model file 'm.xml', line 5, operation 'op': one of its alternatives has an ASSEMBLER section but no CODING "
     "section.\n"},
    {"memory maps map memories",
     "<CODE>\n<RESOURCE>\n<MEMORY_MAP>\n<ID>defaultmap</ID>\n<MAPING_RANGES>\n<ADDRESS_SPEC>\n"
     "<LOW_ADDRESS_RANGE>0</LOW_ADDRESS_RANGE>\n<HIGH_ADDRESS_RANGE>9</HIGH_ADDRESS_RANGE>\n</ADDRESS_SPEC>\n"
     "<RESOURCE_SPEC>\n<SOURCE>pc</SOURCE>\n</RESOURCE_SPEC>\n</MAPING_RANGES>\n</MEMORY_MAP>\n</RESOURCE>\n</CODE>\n",
     "Model file 'm.xml', line 11: the memory map 'defaultmap' maps 'pc', which is no MEMORY, RAM or CACHE.\n"},
    {"elements have their parts", "<CODE>\n<OPERATION>\n</OPERATION>\n</CODE>\n",
     "Model file 'm.xml', line 2: element OPERATION has no ID.\n"},
};

class ModelDocumentErrors : public ::testing::TestWithParam<DocumentCase> {};

// Matches the whole message, because some of these messages carry no line or no operation.
TEST_P(ModelDocumentErrors, StopsWithOneMessage) {
    ReadResult result;
    ReadModelText(GetParam().model, result);
    EXPECT_EQ(result.error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Documents, ModelDocumentErrors, ::testing::ValuesIn(kDocumentCases), RuleName<DocumentCase>);

}  // namespace
