// The whole chain for every description of examples/: veskc writes the
// model, quelmar and drovik write their sources, and flex, bison and the C++
// compiler accept them. Every description of the tests that veskc accepts
// gives an assembler grammar and scanner that bison and flex take without a
// word, or quelmar refuses it in one line and writes nothing; and the
// grammar is a GLR one exactly where bison's LALR(1) parser of it has
// conflicts, which quelmar counts as bison does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "asm_lalr.h"
#include "program.h"

namespace {

// The grammar as the deterministic parser would read it: no GLR, no choice
// by the description's order, no predicates after numbers, and no actions
// in the rules, whose values would no longer be where they were.
std::string Deterministic(const std::string& grammar) {
    std::string text = std::regex_replace(grammar, std::regex("%glr-parser|%expect 0| %dprec [0-9]+"), "");
    text = std::regex_replace(text, std::regex(" fits_[0-9]+_[0-9]+[su][su]"), "");
    const size_t rules = text.find("\n%%\n"), end = text.find("\n%%\n", rules + 1);
    std::string bare = text.substr(0, rules);
    int depth = 0;
    for (size_t i = rules; i < end; ++i) {
        const char c = text[i];
        if (depth > 0 && (c == '"' || c == '\'')) {
            for (++i; text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (c == '{') ++depth;
        if (depth == 0) bare += c;
        if (c == '}') --depth;
    }
    return std::regex_replace(bare, std::regex(" %\\?"), "") + text.substr(end);
}

// The conflicts of a kind ("shift/reduce") that bison's warnings count.
size_t BisonConflicts(const std::string& warnings, const std::string& kind) {
    std::smatch found;
    if (!std::regex_search(warnings, found, std::regex("([0-9]+) " + kind + " conflict"))) return 0;
    return std::stoul(found[1]);
}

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
            const std::string grammar = dir.read("asmyaccmain.yy");
            dir.write("lalr.yy", Deterministic(grammar));
            harness::Result bison = harness::run(BISON_PATH, {"-o", "lalr.cc", "lalr.yy"}, dir.path());
            const brantic::CLalrConflicts conflicts = brantic::LalrConflicts(Deterministic(grammar));
            EXPECT_EQ(conflicts.m_nShiftReduce, BisonConflicts(bison.err, "shift/reduce")) << bison.err;
            EXPECT_EQ(conflicts.m_nReduceReduce, BisonConflicts(bison.err, "reduce/reduce")) << bison.err;
            EXPECT_EQ(grammar.find("%glr-parser") != std::string::npos, !conflicts.None());
        }
}

}  // namespace
