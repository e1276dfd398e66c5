// Knitting strings, the knitting object and the process-wide one.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "knitting_growth_cases.h"
#include "pimra/pimra.h"

namespace {

using Str = CKnittingString::tagKnittingString;

// Every byte past the text up to and including the terminator is zero.
bool ZeroPastText(const Str& s) {
    for (int i = s.nLength; i <= s.nSize; ++i)
        if (s.sCont[i] != 0) return false;
    return true;
}

static_assert(CKnittingString::kMaxCapacity == kGrowthLimit, "the growth table's limit");

TEST(PimraKnitting, GrowsAsLibkivraDoes) { ExpectGrowthCases<CKnittingString, Str>("dsmknittingalg"); }

TEST(PimraKnitting, AppendsItsOwnTextAsLibkivraDoes) { ExpectOwnTextAppends<CKnittingString, Str>(); }

TEST(PimraKnitting, AppendsToARecordMadeAsTheHeaderSays) { ExpectAppendsToACallersRecord<CKnittingString, Str>(); }

TEST(PimraKnitting, CapacityDoublesFromTwo) {
    Str s;
    CKnittingString::ks_init(&s);
    CKnittingString::ks_cat(&s, "abcde");
    EXPECT_EQ(s.nSize, 8);
    EXPECT_EQ(s.nLength, 5);
    EXPECT_STREQ(s.sCont, "abcde");
    EXPECT_TRUE(ZeroPastText(s));
    const int capacities[] = {8, 8, 8, 16, 16};  // after 6, 7, 8, 9 and 10 characters
    for (int capacity : capacities) {
        CKnittingString::ks_cat(&s, "x");
        EXPECT_EQ(s.nSize, capacity);
    }
    EXPECT_STREQ(s.sCont, "abcdexxxxx");
    EXPECT_TRUE(ZeroPastText(s));
    CKnittingString::ks_free(&s);
    EXPECT_EQ(s.sCont, nullptr);
    EXPECT_EQ(s.nSize, 0);

    // The empty text begins a string; a string allocated with no room still grows.
    CKnittingString::ks_cat(&s, "");
    EXPECT_STREQ(s.sCont, "");
    EXPECT_EQ(s.nSize, 2);
    CKnittingString::ks_free(&s);
    CKnittingString::ks_alloc(&s, 0);
    CKnittingString::ks_cat(&s, "abc");
    EXPECT_STREQ(s.sCont, "abc");
    CKnittingString::ks_free(&s);
}

TEST(PimraKnitting, MovingStrings) {
    CKnittingAlg ka(3, 6);
    EXPECT_TRUE(ka.ka_beginaction(3));
    ka.ka_appendterm(3, "ldi ");
    EXPECT_FALSE(ka.ka_beginaction(3));
    EXPECT_TRUE(ka.ka_finishaction(3));

    ka.ka_appendnonterm(3, 4);  // a source never begun appends nothing
    EXPECT_STREQ(ka.ka_getvalue(3), "ldi ");
    EXPECT_EQ(ka.ka_getvalue(4), nullptr);

    ka.ka_appendterm(5, "r");
    ka.ka_appendattr(5, CUtils::unsigtos(2), true);
    const char* buffer = ka.ka_getvalue(5);
    ka.ka_appendnonterm(6, 5);  // a destination not begun takes the buffer over
    EXPECT_EQ(ka.ka_getvalue(6), buffer);
    EXPECT_TRUE(ka.ka_beginaction(5));

    ka.ka_appendnonterm(3, 6);
    EXPECT_STREQ(ka.ka_getvalue(3), "ldi r2");
    EXPECT_TRUE(ka.ka_beginaction(6));
    ka.ka_appendnonterm(3, 3);  // onto itself: unchanged
    EXPECT_STREQ(ka.ka_getvalue(3), "ldi r2");

    char text[] = "kept";
    ka.ka_appendattr(4, text, false);
    EXPECT_STREQ(text, "kept");
    ka.ka_freevalue(3);
    EXPECT_EQ(ka.ka_getvalue(3), nullptr);
    ka.ka_close();
    ka.ka_close();  // and the destructor: nothing more to free
}

TEST(PimraKnitting, NumbersUpToTheLargest) {
    CKnittingAlg ka(UINT_MAX, UINT_MAX);
    ka.ka_appendterm(UINT_MAX, "end");
    EXPECT_STREQ(ka.ka_getvalue(UINT_MAX), "end");
    ka.ka_init(0, 1);  // the strings held before are freed
    EXPECT_EQ(ka.ka_getvalue(1), nullptr);
}

TEST(PimraKnitting, ProcessWideObject) {
    EXPECT_EQ(pimra_get_knittingalg(), nullptr);
    CKnittingAlg* first = pimra_init_knittingalg(0, 2);
    EXPECT_EQ(pimra_get_knittingalg(), first);
    EXPECT_EQ(pimra_knittingalg, first);
    first->ka_appendterm(1, "text");
    CKnittingAlg* second = pimra_init_knittingalg(10, 12);  // the first is destroyed
    EXPECT_EQ(pimra_get_knittingalg(), second);
    EXPECT_TRUE(second->ka_beginaction(10));
    pimra_deinit_knittingalg();
    EXPECT_EQ(pimra_get_knittingalg(), nullptr);
    pimra_deinit_knittingalg();
}

TEST(PimraKnittingDeathTest, FailuresNameTheLibrary) {
    EXPECT_DEATH(CKnittingAlg(5, 4), "dsmknittingalg: internal check failed: first <= last");
}

#ifndef __SANITIZE_ADDRESS__  // the sanitizer's allocator reports a failed allocation itself
// The largest string, in a process whose address space cannot hold it.
void AllocateBeyondLimit() {
    const rlimit small{256 << 20, 256 << 20};
    setrlimit(RLIMIT_AS, &small);
    Str s;
    CKnittingString::ks_init(&s);
    CKnittingString::ks_alloc(&s, CKnittingString::kMaxCapacity);
}

TEST(PimraKnittingDeathTest, FailedAllocationNamesTheLibrary) {
    EXPECT_DEATH(AllocateBeyondLimit(), "dsmknittingalg: internal check failed: psStr->sCont != NULL");
}
#endif

}  // namespace
