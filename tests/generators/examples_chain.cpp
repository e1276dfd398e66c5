// The whole chain for every description of examples/: veskc writes the
// model, quelmar and drovik write their sources, and flex, bison and the C++
// compiler accept them. Every description of the tests that veskc accepts
// gives an assembler grammar and scanner that bison and flex take without a
// word, or quelmar refuses it in one line and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program.h"

namespace {

// Include directories of the runtime libraries, ':' between them.
std::vector<std::string> IncludeOptions() {
    std::vector<std::string> options;
    std::istringstream dirs(RUNTIME_INCLUDE_DIRS);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty()) options.push_back("-I" + dir);
    return options;
}

harness::Result RunTool(const std::string& tool, const std::vector<std::string>& args, const harness::TempDir& dir) {
    harness::Result r = harness::run(tool, args, dir.path());
    EXPECT_EQ(r.status, 0) << tool << "\n" << r.out << r.err;
    return r;
}

TEST(ExamplesChain, SourcesBuild) {
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR)) {
        if (entry.path().extension() != ".vesk") continue;
        SCOPED_TRACE(entry.path().string());
        harness::TempDir dir;
        RunTool(VESKC_PATH, {"-i", entry.path().string(), "-o", "model.xml"}, dir);
        // The leak checker is told that the coding root lives until the end (programs.cpp).
        for (const char* generator : {QUELMAR_PATH, DROVIK_PATH})
            RunTool("/usr/bin/env", {"ASAN_OPTIONS=detect_leaks=0", generator, "-i", "model.xml"}, dir);
        RunTool(BISON_PATH, {"-Wall", "-o", "dsmparser.cc", "dsmparser.yy"}, dir);
        RunTool(BISON_PATH, {"-Wall", "-o", "asmyaccmain.cc", "asmyaccmain.yy"}, dir);
        RunTool(FLEX_PATH, {"-o", "asmflexmain.cc", "asmflexmain.ll"}, dir);
        std::vector<std::string> compile = {"-std=c++17", "-fsyntax-only", "-Wall", "-Wextra"};
        std::vector<std::string> includes = IncludeOptions();
        compile.insert(compile.end(), includes.begin(), includes.end());
        for (const char* source : {"asmres.cpp", "asmyaccmain.cc", "asmflexmain.cc", "dsmparser.cc"}) {
            std::vector<std::string> args = compile;
            args.push_back(source);
            RunTool(CXX_PATH, args, dir);
        }
    }
}

TEST(ExamplesChain, EveryDescriptionGivesAGrammarOrOneLine) {
    for (const char* top : {EXAMPLES_DIR, TESTS_DIR})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
            if (entry.path().extension() != ".vesk") continue;
            SCOPED_TRACE(entry.path().string());
            harness::TempDir dir;
            if (harness::run(VESKC_PATH, {"-i", entry.path().string(), "-o", "model.xml"}, dir.path()).status != 0)
                continue;
            harness::Result quelmar = harness::run(
                "/usr/bin/env", {"ASAN_OPTIONS=detect_leaks=0", QUELMAR_PATH, "-i", "model.xml"}, dir.path());
            if (quelmar.status != 0) {
                EXPECT_EQ(quelmar.status, 1);
                EXPECT_EQ(std::count(quelmar.out.begin(), quelmar.out.end(), '\n') +
                              std::count(quelmar.err.begin(), quelmar.err.end(), '\n'),
                          1)
                    << quelmar.out << quelmar.err;
                EXPECT_FALSE(dir.exists("asmyaccmain.yy"));
                continue;
            }
            // The grammar's conflicts are the choices that its GLR parser leaves to the tokens after them.
            for (const harness::Result& tool :
                 {harness::run(BISON_PATH,
                               {"-Wall", "-Wno-conflicts-sr", "-Wno-conflicts-rr", "-o", "g.cc", "asmyaccmain.yy"},
                               dir.path()),
                  harness::run(FLEX_PATH, {"-o", "s.cc", "asmflexmain.ll"}, dir.path())}) {
                EXPECT_EQ(tool.status, 0);
                EXPECT_EQ(tool.err, "");
            }
        }
}

}  // namespace
