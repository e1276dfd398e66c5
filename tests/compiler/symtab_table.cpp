// The resource symbol table and its lists: newest-first lookups, operations
// on every entry of a name, parameter records, ranges and the warnings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "diagnostics_capture.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"

namespace {

// Fresh lists are created for every test, and the global errors counter is cleared before and
// after each one. This keeps one test's entries and error count from leaking into the next.
class SymbolTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Each list must be initialised before any insert, lookup or delete works on it.
        InitSymbolTable(&t);
        InitSymbolTable(&names);
        errors = 0;
    }
    void TearDown() override {
        DeleteSymbolTable(&t);
        DeleteSymbolTable(&names);
        errors = 0;
    }
    // The entries of a name from the front, as a walk of the list sees them.
    std::vector<item_symbol*> all(const char* name) {
        // The walk starts at t.first and follows next. Because inserts go to the front, the vector
        // lists the entries of the name from newest to oldest.
        std::vector<item_symbol*> v;
        for (item_symbol* e = t.first; e; e = e->next)
            if (std::strcmp(e->name, name) == 0) v.push_back(e);
        return v;
    }
    struct list t;
    struct list names;  // a declaration's names, as the parameter lists are used
};

TEST_F(SymbolTable, NewestEntryOfANameIsFoundAndEveryEntryIsChanged) {
    InsertInSymbolTable(&t, "x", 'r');
    InsertInSymbolTable(&t, "y", 'r');
    // A second "x" goes to the front of the list, ahead of the older "x" and of "y", so a lookup
    // finds the newest one. Lookup matches names case-sensitively, and a null name finds nothing.
    InsertInSymbolTable(&t, "x", 'u');
    EXPECT_EQ(t.first->type, 'u');
    EXPECT_EQ(LookUpInST(&t, "x"), t.first);
    EXPECT_EQ(LookUpInST(&t, "X"), nullptr);
    EXPECT_EQ(LookUpInST(&t, nullptr), nullptr);

    // Both calls change every entry named "x", not just the one a lookup returns. The loop checks
    // both entries, and "y" keeps a use count of 0.
    SetUseInSymbolTable(&t, "x");
    InsertTypeInSymbolTable(&t, "x", 'm', 16);
    for (item_symbol* e : all("x")) {
        EXPECT_EQ(e->use, 1);
        EXPECT_EQ(e->type, 'm');
        EXPECT_EQ(e->size, 16);
    }
    EXPECT_EQ(LookUpInST(&t, "y")->use, 0);
}

// The index grows many times over; it still answers what a walk from the
// front answers, for every name and every entry of a repeated name.
TEST_F(SymbolTable, IndexAnswersAsAWalkWhileItGrows) {
    // Every seventh name (n0, n7, … n4998) is inserted a second time, giving 715 names with two
    // entries each.
    const int count = 5000;
    for (int i = 0; i < count; ++i) InsertInSymbolTable(&t, ("n" + std::to_string(i)).c_str(), 'r');
    for (int i = 0; i < count; i += 7) InsertInSymbolTable(&t, ("n" + std::to_string(i)).c_str(), 'm');
    // The expected answers come from a plain walk of the list. entries.front() is the newest entry
    // of each name, and that is what the index must return.
    std::map<std::string, std::vector<item_symbol*>> walk;
    for (item_symbol* e = t.first; e; e = e->next) walk[e->name].push_back(e);
    for (const auto& [name, entries] : walk) {
        ASSERT_EQ(LookUpInST(&t, name.c_str()), entries.front()) << name;
        InsertTypeInSymbolTable(&t, name.c_str(), 'c', static_cast<long long>(entries.size()));
    }
    for (item_symbol* e = t.first; e; e = e->next) EXPECT_EQ(e->size, walk[e->name].size());
    // n5000 was never inserted, and the empty name was never inserted either.
    EXPECT_EQ(LookUpInST(&t, ("n" + std::to_string(count)).c_str()), nullptr);
    EXPECT_EQ(LookUpInST(&t, ""), nullptr);
}

TEST_F(SymbolTable, KeepsItsOwnCopyOfTheName) {
    char name[] = "reg";
    InsertInSymbolTable(&t, name, 'r');
    // Changing the caller's buffer after the insert leaves the stored name as it was. The stored
    // pointer also differs from the buffer, so the table keeps its own copy of the name.
    name[0] = 'X';
    ASSERT_NE(LookUpInST(&t, "reg"), nullptr);
    EXPECT_STREQ(LookUpInST(&t, "reg")->name, "reg");
    EXPECT_NE(LookUpInST(&t, "reg")->name, name);
}

// Only the letters u, m, a, b, c and g get a parameter record when inserted. A new record starts
// with use_size 1 and size 0.
TEST_F(SymbolTable, ParameterRecordDependsOnTheLetter) {
    const struct {
        int letter;
        bool params;
    } cases[] = {{'u', true},  {'m', true},  {'a', true},  {'b', true},  {'c', true}, {'g', true},
                 {'p', false}, {'r', false}, {'y', false}, {'s', false}, {'l', false}};
    for (const auto& c : cases) {
        std::string name(1, static_cast<char>(c.letter));
        InsertInSymbolTable(&t, name.c_str(), c.letter);
        item_symbol* e = LookUpInST(&t, name.c_str());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->params != nullptr, c.params) << name;
        if (e->params) {
            EXPECT_EQ(e->params->use_size, 1);
            EXPECT_EQ(e->params->size, 0);
        }
    }
    // The number given to a CONNECT entry is stored as its type, and the entry gets no parameter
    // record.
    InsertInSymbolTableConnect(&t, "ram", 42);
    EXPECT_EQ(t.first->type, 42);
    EXPECT_EQ(t.first->params, nullptr);
}

TEST_F(SymbolTable, IndexSizeGoesToTheNewestEntryWhateverItsName) {
    // InsertIndexSizeInST writes to t.first whatever its name, and does nothing on an empty table.
    // A last argument of 0 sets the high index size and 1 sets the low one, as checked on "b"
    // below.
    InsertIndexSizeInST(&t, 5, 0);  // empty table: nothing to change
    InsertInSymbolTable(&t, "a", 'r');
    InsertInSymbolTable(&t, "b", 'r');
    InsertIndexSizeInST(&t, 8, 0);
    InsertIndexSizeInST(&t, 4, 1);
    EXPECT_EQ(LookUpInST(&t, "b")->high_index_size, 8);
    EXPECT_EQ(LookUpInST(&t, "b")->low_index_size, 4);
    EXPECT_EQ(LookUpInST(&t, "a")->high_index_size, 0);
}

// A register later retyped as a memory (a refused duplicate declaration) has
// no parameter record: every parameter operation passes it over.
TEST_F(SymbolTable, RetypedEntryWithoutParametersIsPassedOver) {
    // Retyping the register as 'a' does not create a parameter record, because records are made
    // only at insert time. Each parameter operation then skips the entry: LookUpUseSizeInST
    // returns -1 and ControlConnectCache counts no error.
    InsertInSymbolTable(&t, "x", 'r');
    InsertTypeInSymbolTable(&t, "x", 'a', 8);
    InsertParametrInST(&t, "x", 4, 'b');
    InsertImplParametrInST(&t, "x", 'l');
    InsertUseSizeInST(&t, "x");
    EXPECT_EQ(LookUpUseSizeInST(&t, "x"), -1);
    ControlConnectCache(&t, "x", 3, 99);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(LookUpInST(&t, "x")->params, nullptr);
}

// LookUpUseSizeInST returns -1 for a name with no parameter record, an unknown name or a null
// name. Otherwise it returns use_size, which InsertUseSizeInST lowers from the default 1 to 0.
TEST_F(SymbolTable, UseSizeLookup) {
    InsertInSymbolTable(&t, "reg", 'r');
    InsertInSymbolTable(&t, "nosize", 'm');
    InsertInSymbolTable(&t, "mem", 'm');
    InsertUseSizeInST(&t, "nosize");
    EXPECT_EQ(LookUpUseSizeInST(&t, "reg"), -1);
    EXPECT_EQ(LookUpUseSizeInST(&t, "unknown"), -1);
    EXPECT_EQ(LookUpUseSizeInST(&t, nullptr), -1);
    EXPECT_EQ(LookUpUseSizeInST(&t, "nosize"), 0);
    EXPECT_EQ(LookUpUseSizeInST(&t, "mem"), 1);
}

// RAM bit[8] a, b, c { ... }; without LATENCY.
TEST_F(SymbolTable, ParameterListAppliesToEveryNameAndReturnsTheFirst) {
    // The names list holds the names of one declaration, and the table holds its resources.
    // ImplParamListlook returns a heap copy, freed with free, of the name declared first. That is
    // "a", at the far end of the newest-first names list.
    for (const char* n : {"a", "b", "c"}) {
        InsertInSymbolTable(&t, n, 'u');
        InsertInSymbolTable(&names, n, 'p');
    }
    InsertInSymbolTable(&t, "other", 'a');
    char* first = ImplParamListlook(&names, &t, 'l');
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "a");
    std::free(first);
    // Each call writes its value to every resource named in the list. The letter chooses the
    // field: 's' sets size, 'b' sets blocksize and 'u' sets subblocksize. SetUseSizeInST then sets
    // use_size to 0 for each named resource, and "other" keeps its defaults.
    ParamListlook(&names, &t, 256, 's');
    ParamListlook(&names, &t, 8, 'b');
    ParamListlook(&names, &t, 4, 'u');
    SetUseSizeInST(&names, &t);
    for (const char* n : {"a", "b", "c"}) {
        mem_param* p = LookUpInST(&t, n)->params;
        EXPECT_EQ(p->impl_latency, 1) << n;
        EXPECT_EQ(p->size, 256);
        EXPECT_EQ(p->blocksize, 8);
        EXPECT_EQ(p->subblocksize, 4);
        EXPECT_EQ(p->use_size, 0);
    }
    mem_param* other = LookUpInST(&t, "other")->params;
    EXPECT_EQ(other->impl_latency, 0);
    EXPECT_EQ(other->size, 0);

    // An empty names list gives a null name and changes nothing.
    struct list empty;
    InitSymbolTable(&empty);
    EXPECT_EQ(ImplParamListlook(&empty, &t, 'e'), nullptr);
}

TEST_F(SymbolTable, ImplFlagsByLetter) {
    InsertInSymbolTable(&t, "c", 'c');
    // Each of the letters l, e, n, s, r, a and b sets one implicit flag to 1. The letter 'z'
    // matches no flag, and later 'z' sets none of the size fields either, so their sum stays 0.
    for (int letter : {'l', 'e', 'n', 's', 'r', 'a', 'b', 'z'}) InsertImplParametrInST(&t, "c", letter);
    mem_param* p = LookUpInST(&t, "c")->params;
    for (int flag : {p->impl_latency, p->impl_endianess, p->impl_numways, p->impl_linesize, p->impl_rplpolicy,
                     p->impl_wapolicy, p->impl_wbpolicy})
        EXPECT_EQ(flag, 1);
    InsertParametrInST(&t, "c", 9, 'z');
    EXPECT_EQ(p->size + p->blocksize + p->subblocksize, 0);
}

// Bounds are inclusive at both ends: 255 and 767 are inside, while 256, 768 and -1 are outside.
// The lookup returns 1 inside a range and 0 outside it, for an unknown name or for a null name. It
// returns -1 for a map whose entry has no chain.
TEST_F(SymbolTable, RangeLookup) {
    struct list_range r;
    InitListRange(&r);
    InsertInTableRange(&r, 0, 255);
    InsertInTableRange(&r, 512, 767);
    // Pages may overlap the ranges around them.
    InsertInTableRange(&r, 1000, 2000);
    InsertInTableRange(&r, 1200, 1300);
    InsertInSymbolTable(&t, "map", 'y');
    InsertRangeInST(&t, r.first, "map");
    InsertInSymbolTable(&t, "dropped", 'y');
    InsertRangeInST(&t, nullptr, "dropped");

    const struct {
        const char* name;
        long long value;
        int expected;
    } cases[] = {{"map", 0, 1},    {"map", 255, 1}, {"map", 256, 0},   {"map", 512, 1},    {"map", 767, 1},
                 {"map", -1, 0},   {"map", 768, 0}, {"map", 1500, 1},  {"map", 1250, 1},   {"map", 2000, 1},
                 {"map", 2001, 0}, {"map", 999, 0}, {"unknown", 0, 0}, {"dropped", 0, -1}, {nullptr, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LookUpRangeInTable(&t, c.name, c.value), c.expected) << (c.name ? c.name : "null") << " " << c.value;

    // New ranges replace the old ones, after they were looked up too.
    InitListRange(&r);
    InsertInTableRange(&r, 256, 300);
    InsertRangeInST(&t, r.first, "map");
    EXPECT_EQ(LookUpRangeInTable(&t, "map", 256), 1);
    EXPECT_EQ(LookUpRangeInTable(&t, "map", 0), 0);
}

// The table accepts two entries of one name; each owns a chain of its own.
TEST_F(SymbolTable, RangesGivenToDuplicateEntriesAreOwnedByEach) {
    // Both "m" entries receive a chain of their own with equal bounds but different pointers.
    // m[1], the older entry, is checked the same way as the newer one.
    InsertInSymbolTable(&t, "m", 'y');
    InsertInSymbolTable(&t, "m", 'y');
    struct list_range r;
    InitListRange(&r);
    InsertInTableRange(&r, 10, 20);
    InsertRangeInST(&t, r.first, "m");
    std::vector<item_symbol*> m = all("m");
    ASSERT_EQ(m.size(), 2u);
    ASSERT_NE(m[0]->ranges, nullptr);
    ASSERT_NE(m[1]->ranges, nullptr);
    EXPECT_NE(m[0]->ranges, m[1]->ranges);
    EXPECT_EQ(m[1]->ranges->low, 10);
    EXPECT_EQ(m[1]->ranges->high, 20);

    // A chain for a refused map name goes to no entry (and is freed).
    struct list_range lost;
    InitListRange(&lost);
    InsertInTableRange(&lost, 0, 1);
    InsertRangeInST(&t, lost.first, nullptr);
    EXPECT_EQ(all("m"), m);
    for (item_symbol* e : m) {
        ASSERT_NE(e->ranges, nullptr);
        EXPECT_EQ(e->ranges->low, 10);
        EXPECT_EQ(e->ranges->high, 20);
        EXPECT_EQ(e->ranges->next, nullptr);
    }
    EXPECT_EQ(LookUpRangeInTable(&t, "m", 0), 0);
    EXPECT_EQ(LookUpRangeInTable(&t, "m", 15), 1);
}

// Only entries typed m, c or a count as storage here. With only the bus and the register present
// the result is 0. Each step inserts with 'u' and then retypes. The minimum goes 16 (m), stays 16
// after c is 32, drops to 8 with a, and then becomes -1, because a negative width counts as the
// smallest.
TEST_F(SymbolTable, SmallestStorageWidth) {
    InsertInSymbolTable(&t, "bus", 'b');
    InsertTypeInSymbolTable(&t, "bus", 'b', 4);
    InsertInSymbolTable(&t, "r", 'r');
    InsertTypeInSymbolTable(&t, "r", 'r', 2);
    EXPECT_EQ(FindMinSizeOfBits(&t), 0);
    const struct {
        const char* name;
        int letter;
        long long width;
        long long min;
    } steps[] = {{"m", 'm', 16, 16}, {"c", 'c', 32, 16}, {"a", 'a', 8, 8}, {"neg", 'm', -1, -1}};
    for (const auto& s : steps) {
        InsertInSymbolTable(&t, s.name, 'u');
        InsertTypeInSymbolTable(&t, s.name, s.letter, s.width);
        EXPECT_EQ(FindMinSizeOfBits(&t), s.min) << s.name;
    }
    // A refused duplicate retypes the earlier resource: the smallest storage
    // may grow wider or stop being storage.
    const struct {
        const char* name;
        int letter;
        long long width;
        long long min;
    } retypes[] = {{"neg", 'm', 64, 8}, {"a", 'I', 1, 16}, {"bus", 'c', 2, 2}, {"m", 'a', 16, 2}};
    for (const auto& s : retypes) {
        InsertTypeInSymbolTable(&t, s.name, s.letter, s.width);
        EXPECT_EQ(FindMinSizeOfBits(&t), s.min) << s.name;
    }
}

TEST_F(SymbolTable, ConnectedBlockSizeMustMatchTheCache) {
    // The error text quotes yylineno, so it is fixed at 14 to make the expected message exact.
    yylineno = 14;
    for (const char* n : {"same", "other"}) {
        InsertInSymbolTable(&t, n, 'a');
        InsertParametrInST(&t, n, std::strcmp(n, "same") == 0 ? 8 : 16, 'b');
    }
    struct list connect;
    InitSymbolTable(&connect);
    InsertInSymbolTableConnect(&connect, "same", 3);
    // "same" has block size 8, which matches the 8 passed in, so nothing is printed.
    EXPECT_EQ(captured_stderr([&] { ConnectCacheListlook(&connect, &t, 8); }), "");
    EXPECT_EQ(errors, 0);
    InsertInSymbolTableConnect(&connect, "other", 4);
    InsertInSymbolTableConnect(&connect, "other", 5);  // named by two CONNECTs: reported twice
    const std::string line = "Error: line: 14, Size of block connected sourse must be same as cache.\n";
    // Each CONNECT entry naming "other" prints its own message, yet errors is 1 after both
    // messages.
    EXPECT_EQ(captured_stderr([&] { ConnectCacheListlook(&connect, &t, 8); }), line + line);
    EXPECT_EQ(errors, 1);
    DeleteSymbolTable(&connect);
}

TEST_F(SymbolTable, UnusedResourcesNewestFirstWithTheWarningOnly) {
    const struct {
        const char* name;
        int letter;
    } entries[] = {{"x", 'r'},  {"y", 'r'},   {"m", 'm'},   {"a", 'a'},   {"b", 'b'},  {"c", 'c'},
                   {"p", 'p'},  {"map", 'y'}, {"pin", 'I'}, {"pc", 'P'},  {"cr", 'C'}, {"lc", 'g'},
                   {"al", 'l'}, {"st", 's'},  {"new", 'u'}, {"used", 'r'}};
    for (const auto& e : entries) InsertInSymbolTable(&t, e.name, e.letter);
    SetUseInSymbolTable(&t, "used");
    // With the flag at 0 nothing is printed. With 1, unused entries are reported newest first, and
    // only for the letters y, p, c, b, a, m and r. Entries typed u, I, P, C, g, l or s, and the
    // used register, are passed over.
    EXPECT_EQ(captured_stderr([&] { ControlUseInST(&t, 0); }), "");
    EXPECT_EQ(captured_stderr([&] { ControlUseInST(&t, 1); }),
              "Warning: MEMORY_MAP 'map' is not used.\n"
              "Warning: PIPELINE 'p' is not used.\n"
              "Warning: CACHE 'c' is not used.\n"
              "Warning: BUS 'b' is not used.\n"
              "Warning: RAM 'a' is not used.\n"
              "Warning: MEMORY 'm' is not used.\n"
              "Warning: REGISTER 'y' is not used.\n"
              "Warning: REGISTER 'x' is not used.\n");
}

// Constants are kept newest first, so the duplicate 1 found is the one at the front. After
// DeleteTableConst the list is empty, and lookups on it return null.
TEST(ConstantList, NewestFirstLookupByValueAndDelete) {
    struct list_const c;
    InitListConst(&c);
    EXPECT_EQ(LookUpInTableConst(&c, 1), nullptr);
    InsertInTableConst(&c, 1);
    InsertInTableConst(&c, -7);
    InsertInTableConst(&c, 1);
    EXPECT_EQ(LookUpInTableConst(&c, 1), c.first);
    ASSERT_NE(LookUpInTableConst(&c, -7), nullptr);
    EXPECT_EQ(LookUpInTableConst(&c, 2), nullptr);
    DeleteTableConst(&c);
    EXPECT_EQ(c.first, nullptr);
    EXPECT_EQ(LookUpInTableConst(&c, 1), nullptr);
}

// The entries are pushed to the front, so the list reads s1, unnamed, s2. writePipe passes the
// text of each named entry front to back, which gives "s1s2". written is static, so the lambda
// needs no capture.
TEST(PipelineTextList, WritesTheTextsOfNamedEntriesFrontToBack) {
    struct list_pipe p;
    InitListPipe(&p);
    for (const char* n : std::vector<const char*>{"s2", nullptr, "s1"}) {
        item_pipe* e = static_cast<item_pipe*>(std::calloc(1, sizeof(item_pipe)));
        e->name = n ? strdup(n) : nullptr;
        e->text = strdup(n ? n : "unnamed");
        e->next = p.first;
        p.first = e;
    }
    static std::string written;
    written.clear();
    writePipe(&p, [](const char* text) { written += text; });
    EXPECT_EQ(written, "s1s2");
    DeleteListPipe(&p);
    EXPECT_EQ(p.first, nullptr);
}

// A null list fails an internal check, which ends the process with a message holding "veskc:" and
// the failed condition.
TEST(SymbolTableDeathTest, NullTableIsAnInternalError) {
    EXPECT_DEATH(LookUpInST(nullptr, "x"), "veskc: .*list != NULL");
    EXPECT_DEATH(ParamListlook(nullptr, nullptr, 0, 's'), "veskc: .*paramlist != NULL");
    EXPECT_DEATH(ConnectCacheListlook(nullptr, nullptr, 0), "veskc: .*connectlist != NULL");
}

}  // namespace
