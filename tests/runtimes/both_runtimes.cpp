// The assembler and the disassembler runtime in one program: their classes of
// the same names are told apart by the libraries' own namespaces, so each
// call reaches the library whose class it names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kivra/knitting_alg.h"
#include "pimra/pimra.h"

namespace {

int g_symbol;  // a stand-in: the assembler's strings only keep the pointer

TEST(BothRuntimes, EachKnittingObjectKeepsItsOwnLayout) {
    kivra::CKnittingAlg assembler(1, 3);
    pimra::CKnittingAlg* disassembler = pimra_init_knittingalg(1, 3);
    ASSERT_EQ(pimra_get_knittingalg(), disassembler);
    // The same numbers in both, interleaved: each string lands in its own object.
    assembler.ka_appendterm(2, "0110");
    disassembler->ka_appendterm(2, "ld ");
    assembler.ka_appendsymbol(2, kivra::CUtils::StringDup("\"1010\""), true, &g_symbol, true, 3);
    disassembler->ka_appendattr(2, pimra::CUtils::dectohexs(255), true);
    assembler.ka_appendnonterm(1, 2);
    disassembler->ka_appendnonterm(1, 2);

    EXPECT_STREQ(assembler.ka_getvalue(1), "01101010");
    const tagSymbols symbols = assembler.ka_getsymbols(1);
    ASSERT_EQ(symbols.nCount, 1);
    EXPECT_EQ(symbols.pCont[0].nFirst, 4);
    EXPECT_EQ(symbols.pCont[0].nLast, 7);
    EXPECT_EQ(symbols.pCont[0].pSymbol, &g_symbol);
    EXPECT_EQ(symbols.pCont[0].nDisplacement, 3);
    EXPECT_STREQ(disassembler->ka_getvalue(1), "ld 0xFF");
    EXPECT_TRUE(assembler.ka_beginaction(2));
    EXPECT_TRUE(disassembler->ka_beginaction(2));
    pimra_deinit_knittingalg();
}

TEST(BothRuntimes, EachLibraryGivesItsOwnNumberTexts) {
    struct Case {
        char* text;
        const char* expected;
    };
    kivra::CUtils assemblerTexts;
    const Case cases[] = {
        {assemblerTexts.ConvSignToBin(-3, 4), "1101"},
        {assemblerTexts.ConvUnsignToBin(5, 3), "101"},
        {pimra::CUtils::sigtos(0xFF, 8), "-1"},
        {pimra::CUtils::dectobins(5), "0b101"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.text, c.expected);
        std::free(c.text);
    }
}

}  // namespace
