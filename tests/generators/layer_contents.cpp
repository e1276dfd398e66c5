// What the layer fills from a model, in process: the grammar, the coding
// root, the instructions and the memory descriptions; and the whole call
// sequence of both programs with every object deleted, so that the leak
// checker sees what the layer keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brantic/asmparsergen.h"
#include "brantic/asmresgen.h"
#include "brantic/dsmsimparsergen.h"
#include "brantic/parser.h"
#include "brantic/simcrparsergen.h"
#include "model_fixture.h"
#include "program.h"

namespace {

// tiny.xml is read from the directory that TEST_DATA_DIR names. The same model drives most tests
// here and the full call sequence at the end.
const std::string kModel = std::string(TEST_DATA_DIR) + "/tiny.xml";

// Collects names in the iteration order of m_mNames, where each entry maps a key to its name. The
// expectations below are written in insertion order, so they hold only while that iteration
// follows the order in which indices were handed out.
std::vector<std::string> Names(const CSymbolTable& table) {
    std::vector<std::string> names;
    for (const auto& entry : table.m_mNames) names.push_back(entry.second);
    return names;
}

// An assembler-mode rule generator is built over the given root, and GetRoots is read only after
// GenRules has run. The result is the list of root nonterminals.
std::vector<std::string> Roots(CCodingRoot& root) {
    CSimCRParserGen generator(&root, CSimCRParserGen::kModeAssembler);
    generator.GenRules();
    return generator.GetRoots();
}

TEST(LayerContents, TinyInstructionSet) {
    ReadResult result;
    // ReadModelText parses the text and leaves an empty error string on success. Every later check
    // depends on that.
    ReadModelText(harness::readFile(kModel), result);
    ASSERT_EQ(result.error, "");
    // In the order the instruction reaches them; reset is no part of it.
    EXPECT_EQ(Names(result.grammar.m_Nonterminals),
              (std::vector<std::string>{"instruction", "insn", "add", "ldi", "jmp", "br", "mov", "nop", "reg"}));
    // Terminals are numbered as they are first met: "," and "R" come from add's operands, before
    // the LDI word.
    EXPECT_EQ(Names(result.grammar.m_Terminals),
              (std::vector<std::string>{"ADD", ",", "R", "LDI", "JMP", "BR", "MOV", "NOP"}));
    SID mov;
    ASSERT_TRUE(result.grammar.m_Nonterminals.Find("mov", &mov));
    // m_mmRules keys rules by their left side and holds several rules under one key, so count
    // gives mov's two rules and size gives all 15.
    EXPECT_EQ(result.grammar.m_mmRules.count(mov), 2u) << "one rule per CASE";
    EXPECT_EQ(result.grammar.m_mmRules.size(), 1u + 6u + 5u + 2u + 1u);

    // at() throws if there is no "main" section, which fails the test instead of reading a missing
    // entry.
    const CCodingRootSection& main = result.codingRoot.m_mCodingRoots.at("main");
    ASSERT_EQ(main.m_vNodes.size(), 1u);
    EXPECT_EQ(main.m_vNodes[0].m_Operation.m_sSource, "prog");
    EXPECT_TRUE(main.m_vNodes[0].m_Operation.m_bInstruction);
    // The root reported is the nonterminal "instruction", not "prog", the source name stored on
    // the coding-root operation.
    EXPECT_EQ(Roots(result.codingRoot), std::vector<std::string>{"instruction"});

    // tiny.xml yields one address range, 0 to 255, of 16-bit words with byte-order flag 0.
    ASSERT_EQ(result.resources.m_vRanges.size(), 1u);
    const CResources::CRange& range = result.resources.m_vRanges[0];
    EXPECT_EQ(range.m_nLow, 0);
    EXPECT_EQ(range.m_nHigh, 255);
    EXPECT_EQ(range.m_nWordLength, 16);
    EXPECT_EQ(range.m_nByteOrderFlag, 0);
}

// A field and its operand by a relative address: the field relative, with
// the displacement of the element.
TEST(LayerContents, RelativeField) {
    ReadResult result;
    ReadModelText(harness::readFile(kModel), result);
    SID br;
    ASSERT_TRUE(result.grammar.m_Nonterminals.Find("br", &br));
    const CRule& rule = result.grammar.m_mmRules.find(br)->second;
    // The second coding entry of br's rule is the key of the field element. Both at() calls throw
    // if the rule is shorter or the key is missing.
    const CAttr& field = rule.m_mElements.at(rule.m_vCoding.at(1));
    EXPECT_EQ(field.m_nType, CAttr::atSignedField);
    EXPECT_TRUE(field.m_bRelative);
    EXPECT_EQ(field.m_nDisplacement, 1);
    EXPECT_EQ(field.m_nSource, 1) << "the #SYMBOL operand after the word BR";
}

// Wraps a CODE body in an OPERATION with the given ID. The caller supplies the closing newline of
// the body.
std::string Operation(const std::string& name, const std::string& code) {
    return "<OPERATION>\n<ID>" + name + "</ID>\n<CODE>\n" + code + "</CODE>\n</OPERATION>\n";
}
// The smallest syntax that makes an operation an instruction: one constant coding bit, 0b1, and
// the assembler text "X".
const std::string kSyntax =
    "<CODING>\n<CONSTANT>\n<VALUE>0b1</VALUE>\n</CONSTANT>\n</CODING>\n<ASSEMBLER>\n<TEXT>\n<VALUE>\"X\"</VALUE>\n"
    "</TEXT>\n</ASSEMBLER>\n";

TEST(LayerContents, MainIsItsOwnInstruction) {
    ReadResult result;
    ReadModelText("<CODE>\n" + Operation("main", kSyntax) + "</CODE>\n", result);
    ASSERT_EQ(result.error, "");
    // main has syntax of its own and no instances, so it is its own root and m_sOwnRoot records
    // it.
    EXPECT_EQ(result.codingRoot.m_sOwnRoot, "main");
    EXPECT_EQ(Roots(result.codingRoot), std::vector<std::string>{"main"});
}

// Activated operations without syntax are behaviour, not instructions.
TEST(LayerContents, ActivationNamesInstructionsAndBehaviour) {
    ReadResult result;
    ReadModelText(
        "<CODE>\n" + Operation("fetch", "<BEHAVIOR>\n<SYNTAX_C_CODE>x</SYNTAX_C_CODE>\n</BEHAVIOR>\n") +
            Operation("op", kSyntax) +
            "<OPERATION>\n<ID>main</ID>\n<INSTANCES>\n<INSTANCE>\n<NONTERMINAL>fetch</NONTERMINAL>\n"
            "<ID>f</ID>\n</INSTANCE>\n<INSTANCE>\n<NONTERMINAL>op</NONTERMINAL>\n<ID>o</ID>\n</INSTANCE>\n"
            "</INSTANCES>\n<CODE>\n<ACTIVATION>\n<INSTANCE>\n<ID>f</ID>\n</INSTANCE>\n<INSTANCE>\n<ID>o</ID>\n"
            "</INSTANCE>\n</ACTIVATION>\n</CODE>\n</OPERATION>\n</CODE>\n",
        result);
    ASSERT_EQ(result.error, "");
    // fetch has only BEHAVIOR, so the activation keeps it out of the nonterminals. op has syntax,
    // so it becomes both the only nonterminal and the only root.
    EXPECT_EQ(Names(result.grammar.m_Nonterminals), std::vector<std::string>{"op"});
    EXPECT_EQ(Roots(result.codingRoot), std::vector<std::string>{"op"});
}

TEST(LayerContents, GroupMemberNamedTwiceIsOneChoice) {
    ReadResult result;
    ReadModelText("<CODE>\n" + Operation("op", kSyntax) +
                      "<GROUP>\n<ID>g</ID>\n<MEMBERS>\n<MEMBER>op</MEMBER>\n<MEMBER>op</MEMBER>\n</MEMBERS>\n"
                      "</GROUP>\n<OPERATION>\n<ID>main</ID>\n<INSTANCES>\n<INSTANCE>\n<NONTERMINAL>g</NONTERMINAL>\n"
                      "<ID>g</ID>\n</INSTANCE>\n</INSTANCES>\n<CODE>\n<CODINGROOT>\n<INSTANCE>\n<ID>g</ID>\n"
                      "</INSTANCE>\n</CODINGROOT>\n</CODE>\n</OPERATION>\n</CODE>\n",
                  result);
    ASSERT_EQ(result.error, "");
    SID group;
    ASSERT_TRUE(result.grammar.m_Nonterminals.Find("g", &group));
    // Naming op twice among g's members still gives g a single rule.
    EXPECT_EQ(result.grammar.m_mmRules.count(group), 1u);
}

TEST(LayerContents, MemoryDescriptions) {
    const std::string range =
        "<MAPING_RANGES>\n<ADDRESS_SPEC>\n<LOW_ADDRESS_RANGE>%L</LOW_ADDRESS_RANGE>\n<HIGH_ADDRESS_RANGE>%H"
        "</HIGH_ADDRESS_RANGE>\n%P</ADDRESS_SPEC>\n<RESOURCE_SPEC>\n<SOURCE>%S</SOURCE>\n</RESOURCE_SPEC>\n"
        "</MAPING_RANGES>\n";
    // Each placeholder appears once in the range text, so each replace fills exactly one. An empty
    // page leaves the range unpaged.
    auto spec = [&](const char* low, const char* high, const char* page, const char* source) {
        std::string text = range;
        text.replace(text.find("%L"), 2, low);
        text.replace(text.find("%H"), 2, high);
        text.replace(text.find("%P"), 2, page);
        text.replace(text.find("%S"), 2, source);
        return text;
    };
    // data is a 32-bit big-endian RAM and rom a 12-bit memory. The map "other" is followed by
    // "defaultmap", which maps rom at 0..99, data at 0..99 on page 1, and data at 100..199.
    const std::string resources =
        "<CODE>\n<RESOURCE>\n<RAM>\n<SIZE_OF_BITS>32</SIZE_OF_BITS>\n<ID>data</ID>\n"
        "<ENDIANESS>BIG</ENDIANESS>\n</RAM>\n<MEMORY>\n<SIZE_OF_BITS>12</SIZE_OF_BITS>\n<ID>rom</ID>\n"
        "</MEMORY>\n<MEMORY_MAP>\n<ID>other</ID>\n" +
        spec("0", "7", "", "rom") + "</MEMORY_MAP>\n<MEMORY_MAP>\n<ID>defaultmap</ID>\n" + spec("0", "99", "", "rom") +
        spec("0", "99", "<PAGE>1</PAGE>\n", "data") + spec("100", "199", "", "data") + "</MEMORY_MAP>\n</RESOURCE>\n";
    ReadResult result;
    ReadModelText(resources + Operation("main", kSyntax) + "</CODE>\n", result);
    ASSERT_EQ(result.error, "");
    // Without a CODINGROOT the program memory is the one at the lowest address.
    EXPECT_TRUE(result.resources.m_bProgramMemory);
    // The lowest address maps both rom and paged data. The paged range is left out, so rom's
    // 12-bit words and flag 0 become the program memory.
    EXPECT_EQ(result.resources.m_nProgramWordLength, 12);
    EXPECT_EQ(result.resources.m_nProgramByteOrderFlag, 0);
    // The default map only, without its paged range.
    ASSERT_EQ(result.resources.m_vRanges.size(), 2u);
    // Ranges keep map order: rom's 0..99 first, then data's 100..199, whose BIG endianness becomes
    // flag 1.
    EXPECT_EQ(result.resources.m_vRanges[0].m_nWordLength, 12);
    EXPECT_EQ(result.resources.m_vRanges[0].m_nByteOrderFlag, 0);
    EXPECT_EQ(result.resources.m_vRanges[1].m_nLow, 100);
    EXPECT_EQ(result.resources.m_vRanges[1].m_nWordLength, 32);
    EXPECT_EQ(result.resources.m_vRanges[1].m_nByteOrderFlag, 1);
    // The memory that main's CODINGROOT reads from.
    ReadResult decoding;
    ReadModelText(resources + Operation("op", kSyntax) +
                      "<OPERATION>\n<ID>main</ID>\n<INSTANCES>\n<INSTANCE>\n<NONTERMINAL>op</NONTERMINAL>\n"
                      "<ID>op</ID>\n</INSTANCE>\n</INSTANCES>\n<CODE>\n<CODINGROOT>\n<INSTANCE>\n<ID>op</ID>\n"
                      "<SOURCE>\n<ID>data</ID>\n</SOURCE>\n</INSTANCE>\n</CODINGROOT>\n</CODE>\n</OPERATION>\n"
                      "</CODE>\n",
                  decoding);
    ASSERT_EQ(decoding.error, "");
    // The SOURCE element in main's CODINGROOT names data, so data's 32-bit words and flag 1
    // replace the lowest-address choice.
    EXPECT_TRUE(decoding.resources.m_bProgramMemory);
    EXPECT_EQ(decoding.resources.m_nProgramWordLength, 32);
    EXPECT_EQ(decoding.resources.m_nProgramByteOrderFlag, 1);
}

TEST(LayerContents, BothCallSequencesFreeWhatTheyMade) {
    harness::TempDir dir;
    // Every object is allocated the way the two programs allocate them and is deleted below in the
    // exact reverse order. The generators are deleted before the grammar, coding root and
    // resources they point to.
    CParser* parser = new CParser(kModel.c_str());
    CGrammar* grammar = new CGrammar();
    CResources* resources = new CResources();
    CCodingRoot* codingRoot = new CCodingRoot();
    CSimCRParserGen* ruleGenerator = new CSimCRParserGen(codingRoot, CSimCRParserGen::kModeAssembler);
    CAsmParserGen* parserGenerator = new CAsmParserGen(grammar, ruleGenerator);
    CAsmResGen* resourceGenerator = new CAsmResGen(resources);
    CDsmSimParserGen* grammarWriter = new CDsmSimParserGen(grammar, ruleGenerator);
    // The calls follow the programs' order. Parse fills the three objects, and the rule generator
    // gets the resources before GenRules, which comes before any generator output.
    parser->Parse(grammar, resources, codingRoot);
    ruleGenerator->SetResources(resources);
    ruleGenerator->GenRules();
    parserGenerator->GenFlexSource(dir.file("asmflexmain.ll").c_str());
    parserGenerator->GenBisonSource(dir.file("asmyaccmain.yy").c_str());
    resourceGenerator->Generate(dir.file("asmres.cpp").c_str());
    grammarWriter->WriteGrammar(dir.file("dsmparser.yy").c_str());
    for (const char* file : {"asmflexmain.ll", "asmyaccmain.yy", "asmres.cpp", "dsmparser.yy"})
        EXPECT_TRUE(dir.exists(file)) << file;
    // The grammar writer numbers nonterminals while it writes, and "instruction" receives 1.
    EXPECT_EQ(grammarWriter->m_mnNumbers.at("instruction"), 1u);
    delete grammarWriter;
    delete resourceGenerator;
    delete parserGenerator;
    delete ruleGenerator;
    delete codingRoot;
    delete resources;
    delete grammar;
    delete parser;
}

}  // namespace
