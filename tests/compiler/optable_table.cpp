// The operation table: newest-first lookups, section flags, and the "is not
// used" warnings of operations, groups, instances and aliases.
#include <gtest/gtest.h>

#include <string>

#include "diagnostics_capture.h"
#include "optable.h"

namespace {

// Each test gets its own table, initialised in SetUp and emptied in TearDown, so no entry carries
// over from one test to the next.
class OperationTable : public ::testing::Test {
protected:
    void SetUp() override { InitListOperation(&t); }
    void TearDown() override { DeleteListOperation(&t); }
    list_operation t;
};

// Section lookup has three answers: 1 for a flag that is set, 0 for a known letter ('e', 'c', 'a',
// 'r' or 't') that is not set, and -1 for an unknown letter, an unknown name or a null name.
TEST_F(OperationTable, SectionLookupOfMissingAndDeclaredNames) {
    InsertInListOperation(&t, "add", 'o', nullptr);
    SetSectionInListOperation(&t, "add", 'c');
    SetSectionInListOperation(&t, "add", 'q');  // unknown letter: no change
    const struct {
        const char* name;
        int letter;
        int expected;
    } cases[] = {{"add", 'c', 1}, {"add", 'a', 0},  {"add", 'e', 0},  {"add", 'r', 0},
                 {"add", 't', 0}, {"add", 'q', -1}, {"sub", 'c', -1}, {nullptr, 'c', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(LookUpSectionOperation(&t, c.name, c.letter), c.expected)
            << (c.name ? c.name : "null") << " " << static_cast<char>(c.letter);
}

// The inserts go i, g, i. The newest i is first and answers lookups with type 'o' and no instance
// id, while the oldest i keeps its copy "op1".
TEST_F(OperationTable, NewestEntryAnswersAndEveryEntryIsMarked) {
    char target[] = "op1";
    InsertInListOperation(&t, "i", 0, target);
    InsertInListOperation(&t, "g", 'g', nullptr);
    InsertInListOperation(&t, "i", 'o', nullptr);
    target[0] = 'X';  // the table keeps copies

    EXPECT_EQ(LookUpInListOperation(&t, "i"), t.first);
    EXPECT_EQ(LookUpTypeOperation(&t, "i"), 'o');
    EXPECT_EQ(LookUpTypeOperation(&t, "g"), 'g');
    EXPECT_EQ(LookUpInstanceIdOperation(&t, "i"), nullptr);
    EXPECT_STREQ(t.first->next->next->instance_id, "op1");

    // Setting use or a section by name marks every entry with that name, so both entries for i
    // change and g stays at 0.
    SetUseInListOperation(&t, "i");
    SetSectionInListOperation(&t, "i", 'r');
    for (item_operation* e = t.first; e; e = e->next) {
        bool is_i = std::string(e->name) == "i";
        EXPECT_EQ(e->use, is_i ? 1 : 0) << e->name;
        EXPECT_EQ(e->codingroot, is_i ? 1 : 0) << e->name;
    }
}

// An alias is stored with type 0 and an instance id that names its target; a1 and add both answer
// "add".
TEST_F(OperationTable, InstanceNameOfAnAlias) {
    InsertInListOperation(&t, "a1", 0, "add");
    InsertInListOperation(&t, "add", 0, "add");
    EXPECT_STREQ(LookUpInstanceIdOperation(&t, "a1"), "add");
    EXPECT_STREQ(LookUpInstanceIdOperation(&t, "add"), "add");
    EXPECT_EQ(LookUpTypeOperation(&t, "a1"), 0);
}

// Deleting an already empty table does nothing. After a delete, first is null and every lookup
// gives its not-found value: null, 0, null or -1.
TEST_F(OperationTable, EmptiedTableAnswersAsForAMissingName) {
    DeleteListOperation(&t);  // empty: nothing to do
    InsertInListOperation(&t, "a", 'o', "x");
    DeleteListOperation(&t);
    EXPECT_EQ(t.first, nullptr);
    EXPECT_EQ(LookUpInListOperation(&t, "a"), nullptr);
    EXPECT_EQ(LookUpTypeOperation(&t, "a"), 0);
    EXPECT_EQ(LookUpInstanceIdOperation(&t, "a"), nullptr);
    EXPECT_EQ(LookUpSectionOperation(&t, "a", 'c'), -1);
}

// Warnings come newest first. The 'c' and 's' entries and the used entry print nothing. With 0 as
// the second argument, nothing is printed at all.
TEST_F(OperationTable, UnusedNamesNewestFirstWithTheWarningOnly) {
    InsertInListOperation(&t, "A", 'o', nullptr);
    InsertInListOperation(&t, "B", 'o', nullptr);
    InsertInListOperation(&t, "G", 'g', nullptr);
    InsertInListOperation(&t, "al", 0, "A");
    InsertInListOperation(&t, "left", 'c', nullptr);
    InsertInListOperation(&t, "right", 's', nullptr);
    InsertInListOperation(&t, "used", 'o', nullptr);
    SetUseInListOperation(&t, "used");
    EXPECT_EQ(captured_stderr([&] { ControlUseInOperationList(&t, 0, "op"); }), "");
    EXPECT_EQ(captured_stderr([&] { ControlUseInOperationList(&t, 1, "op"); }),
              "Warning: ALIAS 'al' is not used in operation 'op'.\n"
              "Warning: GROUP 'G' is not used.\n"
              "Warning: OPERATION 'B' is not used.\n"
              "Warning: OPERATION 'A' is not used.\n");
    // The driver's pass names no operation.
    std::string driver_pass = captured_stderr([&] { ControlUseInOperationList(&t, 1, nullptr); });
    // Only the first line is compared. A null operation name is printed as empty quotes.
    EXPECT_EQ(driver_pass.substr(0, driver_pass.find('\n') + 1), "Warning: ALIAS 'al' is not used in operation ''.\n");
}

// The death message has to contain the program name and the text of the failed condition.
TEST(OperationTableDeathTest, NullTableIsAnInternalError) {
    EXPECT_DEATH(LookUpTypeOperation(nullptr, "x"), "veskc: .*list != NULL");
}

}  // namespace
