// The worked example of the language guide lists what the tools print: for
// every step that shows a source and a listing, the assembler and the
// disassembler that the build made from that step's description run the
// step's commands on the source, and the last prints the listing, byte for
// byte. The guide calls the tools cpu-as and cpu-dis.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "markdown.h"
#include "program.h"

namespace {

// The words of a command line before its comment.
std::vector<std::string> command_words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find(" #")));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(WorkedExample, ListingsAreWhatTheToolsPrint) {
    int listed = 0;
    for (const WorkedStep& step : worked_steps(source_file("docs/language.md"))) {
        if (step.source.empty()) continue;
        ++listed;
        SCOPED_TRACE("docs/language.md:" + std::to_string(step.line) + ", step " + std::to_string(step.number));
        const std::string tools = std::string(WORKED_TOOLS_DIR) + "/worked" + std::to_string(step.number);
        ASSERT_FALSE(step.listing.empty()) << "the step's source has no listing after it";
        ASSERT_EQ(access((tools + "_asm").c_str(), X_OK), 0)
            << "the build makes no tools of this step: add it to the steps of tests/docs/CMakeLists.txt";
        harness::TempDir dir;
        dir.write("prog.s", step.source);
        std::istringstream commands(step.commands);
        harness::Result last;
        int run = 0;
        for (std::string line; std::getline(commands, line);) {
            std::vector<std::string> words = command_words(line);
            if (words.empty()) continue;
            const std::string program = words[0] == "cpu-as" ? "_asm" : words[0] == "cpu-dis" ? "_dsm" : "";
            ASSERT_NE(program, "") << "the guide runs an unknown program: " << line;
            words.erase(words.begin());
            last = harness::run(tools + program, words, dir.path());
            ++run;
            EXPECT_EQ(last.status, 0) << line << "\n" << last.err;
            EXPECT_EQ(last.err, "") << line;
        }
        ASSERT_GT(run, 0) << "no commands before the step";
        EXPECT_EQ(last.out, step.listing);
    }
    EXPECT_GT(listed, 0);
}

}  // namespace
