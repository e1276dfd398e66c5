#ifndef TESTS_COMMON_KNITTING_GROWTH_CASES_H
#define TESTS_COMMON_KNITTING_GROWTH_CASES_H
// One table of knitting-string requests, run against libkivra and libpimra
// alike: both grow their strings through vesk_growth.h, so equal requests
// must leave equal strings, or stop the process with the same condition.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The largest capacity of a string in both libraries.
constexpr int kGrowthLimit = 1 << 30;

struct GrowthStep {
    bool alloc;  // ks_alloc with capacity, else ks_cat with text
    int capacity;
    const char* text;
};

struct GrowthCase {
    const char* rule;
    std::vector<GrowthStep> steps;
    int size;  // the capacity afterwards; -1: the last step stops the process
    const char* text;
};

inline GrowthStep Alloc(int capacity) { return {true, capacity, nullptr}; }
inline GrowthStep Cat(const char* text) { return {false, 0, text}; }

inline const std::vector<GrowthCase>& GrowthCases() {
    static const std::vector<GrowthCase> cases = {
        {"capacities double from two", {Cat("abcde")}, 8, "abcde"},
        {"the empty text begins a string", {Cat("")}, 2, ""},
        {"a null text is the empty one", {Cat("01"), Cat(nullptr)}, 2, "01"},
        {"a string allocated with no room grows from two", {Alloc(0), Cat("abc")}, 4, "abc"},
        {"a room of any size doubles", {Alloc(3), Cat("abcd")}, 6, "abcd"},
        {"one append doubles as often as it must", {Cat("ab"), Cat("cdefghijk")}, 16, "abcdefghijk"},
        {"alloc keeps the text", {Cat("011"), Alloc(100)}, 100, "011"},
        {"alloc cuts a longer text", {Cat("abcdef"), Alloc(2)}, 2, "ab"},
        {"a negative capacity cannot be allocated", {Alloc(-1)}, -1, nullptr},
        {"a capacity above the limit cannot be allocated", {Cat("ab"), Alloc(kGrowthLimit + 1)}, -1, nullptr},
    };
    return cases;
}

// Runs every case on the library's CKnittingString (Strings) and string
// record (Record); library is the source its assertions name.
template <class Strings, class Record>
void ExpectGrowthCases(const char* library) {
    for (const GrowthCase& c : GrowthCases()) {
        SCOPED_TRACE(c.rule);
        auto run = [&c](Record& s) {
            Strings::ks_init(&s);
            for (const GrowthStep& step : c.steps) {
                if (step.alloc)
                    Strings::ks_alloc(&s, step.capacity);
                else
                    Strings::ks_cat(&s, step.text);
            }
        };
        Record s;
        if (c.size < 0) {
            EXPECT_DEATH(run(s), std::string(library) + ": internal check failed: psStr->sCont != NULL");
            continue;
        }
        run(s);
        EXPECT_EQ(s.nSize, c.size);
        EXPECT_EQ(s.nLength, static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(s.sCont, c.text);
        for (int i = s.nLength; i <= s.nSize; ++i) EXPECT_EQ(s.sCont[i], '\0') << "byte " << i;
        Strings::ks_free(&s);
    }
}

// Freed memory set to one byte while it lives, so that reading a block after
// realloc moved it shows in the text read, whatever the allocator keeps there.
class FreedBytesMarked {
public:
    FreedBytesMarked() { mallopt(M_PERTURB, 'x'); }
    ~FreedBytesMarked() { mallopt(M_PERTURB, 0); }
    FreedBytesMarked(const FreedBytesMarked&) = delete;
    FreedBytesMarked& operator=(const FreedBytesMarked&) = delete;
};

// A string appended to itself, whole and then its second half, until it
// holds a megabyte: some of those appends move the block, small and large
// alike, and the text must still be read from where it has gone.
template <class Strings, class Record>
void ExpectOwnTextAppends() {
    const FreedBytesMarked marked;
    Record s;
    Strings::ks_init(&s);
    Strings::ks_cat(&s, "01");
    Strings::ks_cat(&s, s.sCont + 1);
    std::string expected = "011";
    bool moved = false;
    while (expected.size() < (1u << 20)) {
        const char* before = s.sCont;
        Strings::ks_cat(&s, s.sCont);
        Strings::ks_cat(&s, s.sCont + expected.size());
        expected += expected;
        expected += expected.substr(expected.size() / 2);
        moved = moved || s.sCont != before;
        ASSERT_TRUE(expected == s.sCont) << "length " << expected.size();
    }
    EXPECT_TRUE(moved) << "no append moved the block: nothing was tested";
    Strings::ks_free(&s);
}

// A record made as the libraries' headers describe one, not by ks_alloc: a
// buffer of nSize + 1 bytes from malloc. Appends that fit inside the first
// block of a buffer the library made must not write past this smaller one.
template <class Strings, class Record>
void ExpectAppendsToACallersRecord() {
    Record s;
    Strings::ks_init(&s);
    s.nSize = 4;
    s.nLength = 4;
    s.sCont = static_cast<char*>(std::malloc(5));
    std::memcpy(s.sCont, "0101", 5);
    std::string expected = "0101";
    for (const char* text : {"1", "10", "0011001100"}) {
        Strings::ks_cat(&s, text);
        expected += text;
        ASSERT_STREQ(s.sCont, expected.c_str());
        ASSERT_GE(s.nSize, s.nLength);
        ASSERT_GE(malloc_usable_size(s.sCont), static_cast<std::size_t>(s.nSize) + 1);
        for (int i = s.nLength; i <= s.nSize; ++i) EXPECT_EQ(s.sCont[i], '\0') << "byte " << i;
    }
    Strings::ks_free(&s);
}

#endif
