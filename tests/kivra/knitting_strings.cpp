// Knitting strings: growth, symbol references, moving one string into another
// and the assertions that stop the process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kivra/knitting_alg.h"
#include "knitting_growth_cases.h"

namespace {

// Stand-ins for symbols: the strings only keep the pointers.
int g_symbolA;
int g_symbolB;

// A string record that frees itself.
struct Record {
    tagKnittingString s;
    Record() { CKnittingString::ks_init(&s); }
    ~Record() { CKnittingString::ks_free(&s); }
};

std::string Refs(const tagSymbols& symbols) {
    std::string text;
    for (int i = 0; i < symbols.nCount; ++i) {
        const tagSymbolEntry& e = symbols.pCont[i];
        text += std::to_string(e.nFirst) + ".." + std::to_string(e.nLast) + (e.pSymbol == &g_symbolA ? " A" : " B") +
                (e.bRelative ? " rel " : " abs ") + std::to_string(e.nDisplacement) + ";";
    }
    return text;
}

static_assert(CKnittingString::kMaxLength == kGrowthLimit, "the growth table's limit");

TEST(KnittingString, GrowsAsLibpimraDoes) { ExpectGrowthCases<CKnittingString, tagKnittingString>("asmknittingalg"); }

TEST(KnittingString, CapacityDoublesFromTwo) {
    Record r;
    CKnittingString::ks_cat(&r.s, "10101");
    EXPECT_EQ(r.s.nSize, 8);
    EXPECT_EQ(r.s.nLength, 5);
    for (int i = 0; i < 3; ++i) CKnittingString::ks_cat(&r.s, "1");
    EXPECT_EQ(r.s.nSize, 8);
    CKnittingString::ks_cat(&r.s, "0");
    EXPECT_EQ(r.s.nSize, 16);
    EXPECT_STREQ(r.s.sCont, "101011110");
    // Every byte behind the text stays zero.
    for (int i = r.s.nLength; i <= r.s.nSize; ++i) EXPECT_EQ(r.s.sCont[i], '\0');
}

TEST(KnittingString, EmptyTextBeginsAString) {
    Record r;
    CKnittingString::ks_cat(&r.s, "");
    ASSERT_NE(r.s.sCont, nullptr);
    EXPECT_EQ(r.s.nSize, 2);
    EXPECT_EQ(r.s.nLength, 0);
    CKnittingString::ks_cat(&r.s, nullptr);  // a null text is the empty one
    EXPECT_EQ(r.s.nLength, 0);
}

TEST(KnittingString, AllocKeepsTheTextAndZeroes) {
    Record r;
    CKnittingString::ks_cat(&r.s, "011");
    CKnittingString::ks_alloc(&r.s, 100);
    EXPECT_EQ(r.s.nSize, 100);
    EXPECT_STREQ(r.s.sCont, "011");
    for (int i = 3; i <= 100; ++i) ASSERT_EQ(r.s.sCont[i], '\0');
}

TEST(KnittingString, AppendsItsOwnTextAsLibpimraDoes) { ExpectOwnTextAppends<CKnittingString, tagKnittingString>(); }

TEST(KnittingString, AppendsToARecordMadeAsTheHeaderSays) {
    ExpectAppendsToACallersRecord<CKnittingString, tagKnittingString>();
}

TEST(KnittingString, ReferenceArraysGrowToWhatIsNeeded) {
    Record r;
    for (int i = 1; i <= 3; ++i) {
        CKnittingString::ks_symbol_cat(&r.s, "11", &g_symbolA, false, i);
        EXPECT_EQ(r.s.symbols.nCapacity, i);
    }
    Record other;
    CKnittingString::ks_symbol_cat(&other.s, "0", &g_symbolB, true, -1);
    CKnittingString::ks_symbol_cat(&other.s, "1", &g_symbolB, true, -2);
    CKnittingString::ks_symbol_moveto(&r.s, &other.s);
    EXPECT_EQ(r.s.symbols.nCapacity, 5);
    EXPECT_EQ(Refs(r.s.symbols), "0..1 A abs 1;2..3 A abs 2;4..5 A abs 3;6..6 B rel -1;7..7 B rel -2;");
    EXPECT_STREQ(r.s.sCont, "11111101");
    EXPECT_STREQ(other.s.sCont, "01");  // ks_symbol_moveto leaves the source's text
}

TEST(KnittingString, MovingOntoItselfChangesNothing) {
    Record r;
    CKnittingString::ks_symbol_cat(&r.s, "101", &g_symbolA, false, 0);
    CKnittingString::ks_moveto(&r.s, &r.s);
    EXPECT_STREQ(r.s.sCont, "101");
    EXPECT_EQ(Refs(r.s.symbols), "0..2 A abs 0;");
    CKnittingString::ks_symbol_moveto(&r.s, &r.s);
    EXPECT_STREQ(r.s.sCont, "101101");
    EXPECT_EQ(Refs(r.s.symbols), "0..2 A abs 0;3..5 A abs 0;");
}

class Knitting : public testing::Test {
protected:
    static constexpr unsigned int kFirst = 5;
    CKnittingAlg alg{kFirst, kFirst + 3};
};

TEST_F(Knitting, SymbolReferenceCoversTheField) {
    alg.ka_appendterm(kFirst, "001");
    char digits[] = "0000";
    alg.ka_appendsymbol(kFirst, digits, false, &g_symbolA, false, 0);
    alg.ka_appendsymbol(kFirst, digits, false, nullptr, true, 0);
    EXPECT_STREQ(alg.ka_getvalue(kFirst), "00100000000");
    EXPECT_EQ(Refs(alg.ka_getsymbols(kFirst)), "3..6 A abs 0;");
}

// Only the characters asked for, into a string not begun and one begun, a
// few of them and more than a coding's.
TEST_F(Knitting, TermOfAGivenLength) {
    const std::string digits = "10" + std::string(60, '1') + "xx";
    alg.ka_appendterm(kFirst, digits.c_str(), 2);
    alg.ka_appendterm(kFirst, "0110xx", 4);
    alg.ka_appendterm(kFirst, "x", 0);
    alg.ka_appendterm(kFirst, digits.c_str(), 62);
    EXPECT_EQ(std::string(alg.ka_getvalue(kFirst)), "100110" + digits.substr(0, 62));
    alg.ka_appendterm(kFirst + 1, digits.c_str(), 62);
    EXPECT_EQ(std::string(alg.ka_getvalue(kFirst + 1)), digits.substr(0, 62));
}

TEST_F(Knitting, NontermMovesWithShiftedReferences) {
    alg.ka_appendterm(kFirst, "11110000");
    alg.ka_appendsymbol(kFirst + 1, CUtils::StringDup("\"1010\""), true, &g_symbolB, true, 7);
    alg.ka_appendterm(kFirst + 1, "11");
    alg.ka_appendnonterm(kFirst, kFirst + 1);
    EXPECT_STREQ(alg.ka_getvalue(kFirst),
                 "11110000"
                 "1010"
                 "11");
    EXPECT_EQ(Refs(alg.ka_getsymbols(kFirst)), "8..11 B rel 7;");
    EXPECT_EQ(alg.ka_getvalue(kFirst + 1), nullptr);
    EXPECT_TRUE(alg.ka_beginaction(kFirst + 1));
}

// The destination takes the record whole, and the source owns nothing of it
// afterwards (a double free would show under the sanitizers).
TEST_F(Knitting, NontermIntoAStringNotBegun) {
    alg.ka_appendsymbol(kFirst + 1, CUtils::StringDup("\"01\""), true, &g_symbolA, false, 2);
    const char* buffer = alg.ka_getvalue(kFirst + 1);
    const tagSymbolEntry* entries = alg.ka_getsymbols(kFirst + 1).pCont;
    alg.ka_appendnonterm(kFirst + 2, kFirst + 1);
    EXPECT_EQ(alg.ka_getvalue(kFirst + 2), buffer);
    EXPECT_EQ(alg.ka_getsymbols(kFirst + 2).pCont, entries);
    EXPECT_EQ(Refs(alg.ka_getsymbols(kFirst + 2)), "0..1 A abs 2;");
    EXPECT_TRUE(alg.ka_beginaction(kFirst + 1));
    alg.ka_freevalue(kFirst + 2);
    EXPECT_TRUE(alg.ka_beginaction(kFirst + 2));
}

TEST_F(Knitting, NontermNeverBegunAppendsNothing) {
    alg.ka_appendterm(kFirst, "1");
    alg.ka_appendnonterm(kFirst, kFirst + 3);
    EXPECT_STREQ(alg.ka_getvalue(kFirst), "1");
    EXPECT_EQ(alg.ka_getsymbols(kFirst).nCount, 0);
    alg.ka_appendnonterm(kFirst, kFirst);
    EXPECT_STREQ(alg.ka_getvalue(kFirst), "1");
}

TEST_F(Knitting, ActionsAndFreeFlag) {
    EXPECT_TRUE(alg.ka_beginaction(kFirst));
    alg.ka_appendterm(kFirst, "");
    EXPECT_FALSE(alg.ka_beginaction(kFirst));
    EXPECT_TRUE(alg.ka_finishaction(kFirst));
    EXPECT_TRUE(alg.ka_finishaction(1000));
    char kept[] = "01";
    alg.ka_appendattr(kFirst, kept, false);
    alg.ka_appendattr(kFirst, CUtils::StringDup("\"10\""), true);
    EXPECT_STREQ(alg.ka_getvalue(kFirst), "0110");
    EXPECT_STREQ(kept, "01");
    alg.ka_close();
    alg.ka_close();
}

// Strings freed or moved away leave their buffers to strings begun later:
// those have the capacities and the zeros of strings never begun before,
// whatever the buffers held, and ka_close gives every buffer back (a leak
// would show under the sanitizers).
TEST_F(Knitting, StringsBegunAfterOthersWentAreAsNew) {
    const auto expectString = [this](unsigned int n, const std::string& text, int capacity) {
        const char* value = alg.ka_getvalue(n);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(std::string(value), text);
        // The capacity shows in the zeros behind the text, up to and with the terminator.
        for (int i = static_cast<int>(text.size()); i <= capacity; ++i) ASSERT_EQ(value[i], '\0') << i;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Buffers full of ones go: one moved into another, one freed, texts handed over.
        const std::string ones(static_cast<std::size_t>(round % 31 + 1), '1');
        alg.ka_appendterm(kFirst, ones.c_str());
        alg.ka_appendattr(kFirst + 1, CUtils::StringDup(("\"" + ones + "\"").c_str()), true);
        alg.ka_appendsymbol(kFirst + 1, CUtils::StringDup("\"1111\""), true, &g_symbolA, false, 0);
        alg.ka_appendnonterm(kFirst, kFirst + 1);
        EXPECT_EQ(std::string(alg.ka_getvalue(kFirst)), ones + ones + "1111");
        EXPECT_EQ(Refs(alg.ka_getsymbols(kFirst)),
                  std::to_string(2 * ones.size()) + ".." + std::to_string(2 * ones.size() + 3) + " A abs 0;");
        EXPECT_TRUE(alg.ka_beginaction(kFirst + 1));
        alg.ka_freevalue(kFirst);
        // Strings begun now: 2, then doubled as often as the text needs.
        alg.ka_appendterm(kFirst + 2, "0");
        expectString(kFirst + 2, "0", 2);
        alg.ka_appendattr(kFirst + 2, CUtils::StringDup("\"000\""), true);
        expectString(kFirst + 2, "0000", 4);
        alg.ka_appendterm(kFirst + 2, "0");
        expectString(kFirst + 2, "00000", 8);
        alg.ka_appendterm(kFirst + 3, "");
        expectString(kFirst + 3, "", 2);
        alg.ka_appendterm(kFirst + 3, "010101010");
        expectString(kFirst + 3, "010101010", 16);
        alg.ka_freevalue(kFirst + 2);
        alg.ka_freevalue(kFirst + 3);
    }
    alg.ka_close();
}

TEST(KnittingAssertions, StopTheProcessWithTheirCondition) {
    EXPECT_DEATH(
        {
            Record r;
            CKnittingString::ks_symbol_cat(&r.s, "", &g_symbolA, false, 0);
        },
        "asmknittingalg: internal check failed: nLength > 0");
    EXPECT_DEATH(
        {
            Record r;
            CKnittingString::ks_alloc(&r.s, CKnittingString::kMaxLength + 1);
        },
        "asmknittingalg: internal check failed: psStr->sCont != NULL");
    EXPECT_DEATH(
        {
            CKnittingAlg alg(3, 4);
            alg.ka_appendterm(5, "1");
        },
        "asmknittingalg: internal check failed: m_pStrings != NULL && n >= m_nFirst && n <= m_nLast");
    EXPECT_DEATH(
        {
            CKnittingAlg alg(4, 3);  // no nonterminal at all
            alg.ka_getvalue(4);
        },
        "asmknittingalg: internal check failed");
}

}  // namespace
