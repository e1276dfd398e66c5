// The object file that docs/object-file.md explains is what the assembler
// writes: the document's source, assembled by the assembler of
// examples/accumulator.vesk, gives the document's file line for line, but for
// the time stamp, which is the local time of the save; and every row of the
// document's tables quotes its line of that file, each line once.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "markdown.h"
#include "program.h"

namespace {

// The line of the time stamp, which the writer formats so, in local time.
constexpr int kTimeStampLine = 3;
constexpr const char* kTimeStampFormat = "%Y.%m.%d:%H:%M:%S";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string stamp_of(time_t time) {
    std::tm calendar{};
    localtime_r(&time, &calendar);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, kTimeStampFormat, &calendar));
}

bool is_stamp(const std::string& text) {
    std::tm calendar{};
    const char* end = strptime(text.c_str(), kTimeStampFormat, &calendar);
    return end && *end == '\0' && text.size() == stamp_of(0).size();
}

// Whether the stamp names the local time of a second from first to last.
bool stamped_between(const std::string& text, time_t first, time_t last) {
    for (time_t t = first; t <= last; ++t)
        if (stamp_of(t) == text) return true;
    return false;
}

struct Example {
    std::string source;
    std::vector<std::string> file;
};

// The document's first asm block and the text block after it.
Example document_example(const std::string& document) {
    Example e;
    for (const FencedBlock& b : fenced_blocks(document)) {
        if (b.info == "asm" && e.source.empty())
            e.source = b.body;
        else if (b.info == "text" && !e.source.empty() && e.file.empty())
            e.file = lines_of(b.body);
    }
    return e;
}

TEST(ObjectFileGuide, TheExampleIsWhatTheAssemblerWrites) {
    const Example example = document_example(source_file("docs/object-file.md"));
    ASSERT_FALSE(example.source.empty());
    ASSERT_GT(example.file.size(), static_cast<size_t>(kTimeStampLine));
    harness::TempDir dir;
    dir.write("prog.s", example.source);
    const time_t before = time(nullptr);
    const harness::Result r = harness::run(ACCUMULATOR_ASM_PATH, {"-i", "prog.s", "-o", "prog"}, dir.path());
    const time_t after = time(nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");
    ASSERT_EQ(dir.names(), (std::set<std::string>{"prog.s", "prog.rel"}));
    const std::vector<std::string> written = lines_of(dir.read("prog.rel"));
    ASSERT_EQ(written.size(), example.file.size());
    for (size_t i = 0; i < written.size(); ++i) {
        if (i == kTimeStampLine) continue;
        EXPECT_EQ(written[i], example.file[i]) << "line " << i;
    }
    EXPECT_TRUE(is_stamp(example.file[kTimeStampLine])) << example.file[kTimeStampLine];
    EXPECT_TRUE(stamped_between(written[kTimeStampLine], before, after)) << written[kTimeStampLine];
}

// Rows "| line | `text` | meaning |" of the tables, by their line.
std::multimap<int, std::string> quoted_lines(const std::string& document) {
    std::multimap<int, std::string> rows;
    for (const std::string& line : lines_of(document)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        if (cells.size() < 3 || !cells[0].empty()) continue;
        const std::string number = cells[1].substr(1, cells[1].size() - 2);
        const std::string quoted = cells[2].substr(1, cells[2].size() - 2);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        if (quoted.size() < 2 || quoted.front() != '`' || quoted.back() != '`') continue;
        rows.emplace(std::stoi(number), quoted.substr(1, quoted.size() - 2));
    }
    return rows;
}

TEST(ObjectFileGuide, TheTablesQuoteEveryLineOnce) {
    const std::string document = source_file("docs/object-file.md");
    const std::vector<std::string> file = document_example(document).file;
    const std::multimap<int, std::string> rows = quoted_lines(document);
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(rows.count(static_cast<int>(i)), 1u) << "line " << i;
        const auto row = rows.find(static_cast<int>(i));
        EXPECT_EQ(row == rows.end() ? "" : row->second, file[i]) << "line " << i;
    }
    EXPECT_EQ(rows.size(), file.size());
}

}  // namespace
