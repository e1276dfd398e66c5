// The interface classes that the generator programs construct themselves:
// the state their constructors leave that the layer reads, and what their
// destructors keep.
#include <gtest/gtest.h>

#include "brantic/codingroot.h"
#include "brantic/dsmsimparsergen.h"
#include "brantic/error.h"
#include "brantic/grammar.h"
#include "brantic/parser.h"
#include "brantic/resources.h"
#include "brantic/simcrparsergen.h"

namespace {

// The layer leaves the process to the program: what stops a generation is
// thrown with the line the program prints.
TEST(InterfaceClasses, ParserThrowsTheLineToPrint) {
    // Each case pairs a model file name with the exact text the thrown error must carry. A null
    // name stands for the missing -i option; the other names a path that does not exist, so
    // opening it fails.
    const struct {
        const char* fileName;
        const char* line;
    } cases[] = {
        {nullptr, "No model file given (option -i).\n"},
        {"no/such/model.xml", "Could not open model file 'no/such/model.xml'.\n"},
    };
    // Each case gets its own parser and its own empty grammar, resources and coding root, so the
    // second case cannot see anything the first failed parse left behind.
    for (const auto& c : cases) {
        CParser parser(c.fileName);
        CGrammar grammar;
        CResources resources;
        CCodingRoot codingRoot;
        try {
            // Reaching the next statement means Parse returned normally, which fails both cases.
            // Only CBranticError is caught, so any other exception ends the test as an error.
            parser.Parse(&grammar, &resources, &codingRoot);
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const CBranticError& error) {
            // The comparison includes the trailing newline, because what() holds the whole line
            // the program prints.
            EXPECT_STREQ(error.what(), c.line);
        }
    }
}

// A default rule is not a choice and has no elements and no syntax or coding entries. Its left
// side is SID(0, 0), whose kind 0 matches none of the grammar's three tables, which are numbered
// from 1.
TEST(InterfaceClasses, DefaultRule) {
    CRule rule;
    EXPECT_FALSE(rule.m_bChoice);
    EXPECT_TRUE(rule.m_mElements.empty());
    EXPECT_EQ(rule.m_Lhs, SID(0, 0));
    EXPECT_TRUE(rule.m_vSyntax.empty() && rule.m_vCoding.empty());
}

TEST(InterfaceClasses, DefaultAttributeAndSymbol) {
    CAttr attr;
    EXPECT_EQ(attr.m_nType, 0);
    EXPECT_EQ(attr.m_nWidth, 0);
    EXPECT_EQ(attr.m_nDisplacement, 0);
    EXPECT_FALSE(attr.m_bRelative);
    EXPECT_EQ(attr.m_nSource, 0);
    // SIDs order by kind first and by index only within a kind: SID(1, 9) sorts before SID(2, 0)
    // although 9 > 0. A SID is not less than itself, so the order is strict, as an ordered key
    // such as m_mmRules needs.
    EXPECT_EQ(SID(), SID(0, 0));
    EXPECT_EQ(SID(3, 7).m_nKind, 3u);
    EXPECT_EQ(SID(3, 7).m_nIndex, 7u);
    EXPECT_TRUE(SID(1, 9) < SID(2, 0));
    EXPECT_TRUE(SID(2, 0) < SID(2, 1));
    EXPECT_FALSE(SID(2, 1) < SID(2, 1));
}

// Terminals, nonterminals and attributes get kinds 1, 2 and 3, so a SID's kind names the table
// that its index belongs to. Rule numbers start at 1.
TEST(InterfaceClasses, GrammarHoldsThreeTablesInOrder) {
    CGrammar grammar;
    EXPECT_EQ(grammar.m_Terminals.m_nKind, 1u);
    EXPECT_EQ(grammar.m_Nonterminals.m_nKind, 2u);
    EXPECT_EQ(grammar.m_Attributes.m_nKind, 3u);
    EXPECT_EQ(grammar.m_nNextRule, 1);
    EXPECT_TRUE(grammar.m_mmRules.empty());
}

TEST(InterfaceClasses, SymbolTableNumbersInInsertionOrder) {
    // The constructor's argument becomes the kind of every SID the table hands out. Indices count
    // from 0 in insertion order, not in name order, and a second Insert of a name returns its
    // first SID without adding an entry.
    CSymbolTable table(2);
    EXPECT_EQ(table.Insert("zeta"), SID(2, 0));
    EXPECT_EQ(table.Insert("alpha"), SID(2, 1));
    EXPECT_EQ(table.Insert("zeta"), SID(2, 0));
    SID found;
    ASSERT_TRUE(table.Find("alpha", &found));
    EXPECT_EQ(found, SID(2, 1));
    // A null out-pointer is accepted when only presence is asked.
    EXPECT_FALSE(table.Find("beta", nullptr));
    EXPECT_EQ(table.GetName(SID(2, 0)), "zeta");
    // GetName checks the kind as well as the index: index 0 exists, but a kind-1 SID into this
    // kind-2 table throws std::out_of_range.
    EXPECT_THROW(table.GetName(SID(1, 0)), std::out_of_range);
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
}

TEST(InterfaceClasses, CodingRootStartsEmpty) {
    CCodingRoot root;
    EXPECT_TRUE(root.m_mCodingRoots.empty());
    EXPECT_TRUE(root.m_mActivations.empty());
    EXPECT_TRUE(root.m_sOwnRoot.empty());
    CCTNode node;
    EXPECT_EQ(node.m_nKind, static_cast<uint32_t>(CCTNode::nkNone));
    EXPECT_FALSE(node.m_Operation.m_bInstruction);
}

TEST(InterfaceClasses, NestedValuesCopy) {
    CCTNode inner;
    inner.m_nKind = CCTNode::nkOperation;
    inner.m_Operation.m_sInstance = "i";
    CCTVariant variant;
    variant.m_vNodes.push_back(inner);
    CCTNode outer;
    outer.m_nKind = CCTNode::nkSwitch;
    outer.m_Switch.m_vVariants.push_back(variant);
    // The copy is taken before outer is cleared and must still hold the nested variant and its
    // node. Clearing outer therefore does not reach the copy's nested vectors.
    CCTNode copy = outer;
    outer.Clear();
    ASSERT_EQ(copy.m_Switch.m_vVariants.size(), 1u);
    EXPECT_EQ(copy.m_Switch.m_vVariants[0].m_vNodes[0].m_Operation.m_sInstance, "i");
    EXPECT_TRUE(outer.m_Switch.m_vVariants.empty());
}

TEST(InterfaceClasses, DisassemblerWriterLeavesWhatItWasGiven) {
    CGrammar grammar;
    grammar.m_Nonterminals.Insert("main");
    CCodingRoot root;
    CSimCRParserGen ruleGenerator(&root, CSimCRParserGen::kModeDisassembler);
    {
        // The writer stores the grammar and rule generator it is given as pointers, takes "b" as
        // its default bit name, and leaves its output stream closed until a grammar is written.
        CDsmSimParserGen writer(&grammar, &ruleGenerator);
        EXPECT_EQ(writer.m_pGrammar, &grammar);
        EXPECT_EQ(writer.m_pRuleGenerator, &ruleGenerator);
        EXPECT_EQ(writer.m_sBit, "b");
        EXPECT_FALSE(writer.m_fOutput.is_open());
    }
    // These checks run after the writer's destructor at the closing brace: the grammar still has
    // its one nonterminal and the rule generator its mode.
    EXPECT_EQ(grammar.m_Nonterminals.Count(), 1u);
    EXPECT_EQ(ruleGenerator.GetMode(), CSimCRParserGen::kModeDisassembler);
}

}  // namespace
