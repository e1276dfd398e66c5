// The process-wide simulator table and the simulator list file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program.h"
#include "sordane/simtable.h"

namespace {

// Tests the process-wide simulator list simtable, which insertNewSim builds, getSimArray copies
// out as strings, printSimTable prints and releaseSimTable frees. It also tests the list-file
// reader getConfigXMLDocument, which fills three parallel arrays with the SIMID, HOST and PORT
// values found on each line. The list always ends in one node without a name after the filled
// ones. Because simtable outlives each test, the fixture releases it after each one. The file
// reader takes lines in pieces of at most 79 characters, gives one entry per piece (null where a
// tag was not found), and stops at the capacity. The helper readList checks that entries past the
// capacity stay null, and it frees every entry.
class SimTable : public testing::Test {
protected:
    void TearDown() override { releaseSimTable(); }

    // Gives up to capacity strings, in groups of name, IP and port. The extra last entry must stay
    // null, which shows that getSimArray never writes past the capacity. The strings are heap
    // copies that this helper frees.
    static std::vector<std::string> array(int capacity) {
        std::vector<char*> out(static_cast<size_t>(capacity) + 1, nullptr);
        int n = -1;
        getSimArray(out.data(), &n, capacity);
        EXPECT_EQ(out[static_cast<size_t>(capacity)], nullptr);
        std::vector<std::string> strings;
        for (int i = 0; i < n; ++i) {
            strings.push_back(out[static_cast<size_t>(i)]);
            std::free(out[static_cast<size_t>(i)]);
        }
        return strings;
    }
};

TEST_F(SimTable, EmptyTablePrintsNothingAndGivesNoStrings) {
    testing::internal::CaptureStdout();
    printSimTable();
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(array(6).empty());
    EXPECT_EQ(simtable, nullptr);
}

TEST_F(SimTable, InsertionsInOrderEndingInOneEmptyNode) {
    insertNewSim("alpha", "10.0.0.1", "7001");
    insertNewSim("a-name-longer-than-ten", "h", "7002");
    ASSERT_NE(simtable, nullptr);
    ASSERT_NE(simtable->next->next, nullptr);
    // Two inserts give three nodes; the last has a null name and ends the list.
    EXPECT_EQ(simtable->next->next->next, nullptr);
    EXPECT_EQ(simtable->next->next->name, nullptr);
    EXPECT_EQ(array(6), (std::vector<std::string>{"alpha", "10.0.0.1", "7001", "a-name-longer-than-ten", "h", "7002"}));
    // With room for 5 strings, only the first simulator's three fit; a partial group of name, IP
    // and port is not given.
    EXPECT_EQ(array(5), (std::vector<std::string>{"alpha", "10.0.0.1", "7001"}));
    testing::internal::CaptureStdout();
    printSimTable();
    std::fflush(stdout);
    // Names are right-aligned in ten columns and cut to ten, so "a-name-longer-than-ten" prints as
    // "a-name-lon". IPs are padded to five columns but not cut, and ports are printed as they are.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Name:      alpha\tIP: 10.0.0.1\tport: 7001\nName: a-name-lon\tIP:     h\tport: 7002\n");
    // After release the table is null, and inserting builds it again from empty.
    releaseSimTable();
    EXPECT_EQ(simtable, nullptr);
    insertNewSim("again", "h", "1");
    EXPECT_EQ(array(3).front(), "again");
}

struct ListRead {
    // Starts at -1, so a count that getConfigXMLDocument never set shows as -1.
    int count = -1;
    std::vector<std::string> ids, hosts, ports;  // "-" where the entry stayed null
};

ListRead readList(const std::string& path, int capacity) {
    // The arrays are made capacity + 2 long, but only capacity is passed, so any write past the
    // capacity shows as a non-null slack entry.
    constexpr int kSlack = 2;  // entries beyond the capacity, which must stay untouched
    std::vector<char*> ids(static_cast<size_t>(capacity + kSlack)), hosts(ids.size()), ports(ids.size());
    ListRead r;
    getConfigXMLDocument(path.c_str(), ids.data(), hosts.data(), ports.data(), &r.count, capacity);
    for (size_t i = 0; i < ids.size(); ++i) {
        for (auto [from, to] : {std::pair{&ids, &r.ids}, {&hosts, &r.hosts}, {&ports, &r.ports}}) {
            if (i >= static_cast<size_t>(capacity)) {
                EXPECT_EQ((*from)[i], nullptr);
            }
            // Only the first count entries are recorded, and a null entry becomes "-". Every
            // entry, recorded or not, is freed; freeing a null entry does nothing.
            if (i < static_cast<size_t>(r.count)) to->push_back((*from)[i] ? (*from)[i] : "-");
            std::free((*from)[i]);
        }
    }
    return r;
}

TEST(SimList, HeaderLineCountsAndStaysNull) {
    harness::TempDir dir;
    dir.write("sims",
              "simulators\n<SIMID>one</SIMID><HOST>h1</HOST><PORT>1</PORT>\n"
              "<PORT>2</PORT><SIMID>two</SIMID><HOST>h2</HOST>\n");
    ListRead r = readList(dir.file("sims"), 10);
    // The header line "simulators" has no tags, yet it still counts as an entry, with all three
    // values null.
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.ids, (std::vector<std::string>{"-", "one", "two"}));
    EXPECT_EQ(r.hosts, (std::vector<std::string>{"-", "h1", "h2"}));
    // On the third line the PORT tag stands ahead of the SIMID and is not taken, while the HOST
    // after the SIMID is.
    EXPECT_EQ(r.ports, (std::vector<std::string>{"-", "1", "-"}));  // the port came before the name
}

TEST(SimList, LongLinesAreReadInPiecesOf79) {
    harness::TempDir dir;
    const std::string tags = "<SIMID>s</SIMID><HOST>h</HOST><PORT>p</PORT>";
    const std::string line78 = tags + std::string(78 - tags.size(), ' ');
    // The third line is 70 spaces and an 18-character tag, 88 characters in all, so its first
    // piece of 79 ends after "<SIMID>cu".
    dir.write("sims", line78 + "\n" + line78 + "x\n" + std::string(70, ' ') + "<SIMID>cut</SIMID>\n");
    ListRead r = readList(dir.file("sims"), 10);
    // 78 characters and the break: one piece; 79 and the break: two; the last
    // line's name straddles the two pieces and is found in neither.
    EXPECT_EQ(r.count, 5);
    EXPECT_EQ(r.ids, (std::vector<std::string>{"s", "s", "-", "-", "-"}));
}

TEST(SimList, MoreLinesThanTheArraysHoldStopAtTheCapacity) {
    harness::TempDir dir;
    std::string text;
    for (int i = 0; i < 5; ++i) text += "<SIMID>" + std::to_string(i) + "</SIMID>\n";
    dir.write("sims", text);
    // The file has five lines but the capacity is 2: reading stops after two entries, and the
    // slack entries stay null.
    ListRead r = readList(dir.file("sims"), 2);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.ids, (std::vector<std::string>{"0", "1"}));
}

TEST(SimList, EndTagBeforeItsStartTagAndIncompletePairs) {
    harness::TempDir dir;
    dir.write("sims", "</SIMID>x<SIMID>y</SIMID><HOST>h\n<SIMID>z</HOST></SIMID>\n");
    ListRead r = readList(dir.file("sims"), 10);
    // An end tag before any start tag is skipped. A value runs from the SIMID start tag to the
    // next SIMID end tag, even across another end tag, giving "z</HOST>". A HOST without its end
    // tag on the same line gives nothing.
    EXPECT_EQ(r.ids, (std::vector<std::string>{"y", "z</HOST>"}));
    EXPECT_EQ(r.hosts, (std::vector<std::string>{"-", "-"}));
}

TEST(SimList, MissingFileLeavesTheArrays) {
    char* ids[1] = {nullptr};
    int count = -1;
    // One array is passed for all three outputs; the count is set to 0 and the entry is not
    // written.
    getConfigXMLDocument("/nonexistent/sims", ids, ids, ids, &count, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ids[0], nullptr);
}

}  // namespace
