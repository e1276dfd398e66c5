// The whole chain for every description of examples/: veskc writes the
// model, quelmar and drovik write their sources, and flex, bison and the C++
// compiler accept them. Every description of the tests that veskc accepts
// gives an assembler grammar and scanner that bison and flex take without a
// word, or quelmar refuses it in one line and writes nothing; and the
// grammar is a GLR one exactly where bison's LALR(1) parser of it has
// conflicts, which quelmar counts as bison does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "asm_lalr.h"
#include "program.h"

namespace {

// How many digits stand there.
size_t Digits(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end - at;
}

constexpr size_t kNoMatch = std::string::npos;

// The text without each place where the word stands followed by what the
// tail takes: how many characters after the word, kNoMatch where it takes
// none of its shape.
template <typename Tail>
std::string Without(const std::string& text, const std::string& word, Tail tail) {
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (at < from) continue;
        const size_t taken = tail(text, at + word.size());
        if (taken == kNoMatch) continue;
        out.append(text, from, at - from);
        from = at + word.size() + taken;
    }
    return out.append(text, from, std::string::npos);
}

// Some digits there, or none of the shape.
size_t SomeDigits(const std::string& text, size_t at) {
    const size_t digits = Digits(text, at);
    return digits > 0 ? digits : kNoMatch;
}

// The grammar as the deterministic parser would read it: no GLR, no choice
// by the description's order, no predicates after numbers, and no actions
// in the rules, whose values would no longer be where they were.
std::string Deterministic(const std::string& grammar) {
    const auto nothing = [](const std::string&, size_t) { return size_t{0}; };
    std::string text = Without(Without(grammar, "%glr-parser", nothing), "%expect 0", nothing);
    text = Without(text, " %dprec ", SomeDigits);
    // fits_<digits>_<digits> and two signs, s or u.
    text = Without(text, " fits_", [](const std::string& s, size_t at) {
        const size_t first = SomeDigits(s, at);
        if (first == kNoMatch || s.compare(at + first, 1, "_") != 0) return kNoMatch;
        const size_t second = SomeDigits(s, at + first + 1);
        if (second == kNoMatch) return kNoMatch;
        const size_t signs = at + first + 1 + second;
        const auto sign = [&s](size_t i) { return i < s.size() && (s[i] == 's' || s[i] == 'u'); };
        return sign(signs) && sign(signs + 1) ? first + 1 + second + 2 : kNoMatch;
    });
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
    return Without(bare, " %?", nothing) + text.substr(end);
}

// The conflicts of a kind ("shift/reduce") that bison's warnings count.
size_t BisonConflicts(const std::string& warnings, const std::string& kind) {
    const std::string counted = " " + kind + " conflict";
    for (size_t at = warnings.find(counted); at != std::string::npos; at = warnings.find(counted, at + 1)) {
        size_t first = at;
        while (first > 0 && std::isdigit(static_cast<unsigned char>(warnings[first - 1]))) --first;
        if (first < at) return std::stoul(warnings.substr(first, at - first));
    }
    return 0;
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
            // A grammar broken by the stripping would count no conflict.
            EXPECT_EQ(bison.status, 0) << bison.err;
            const brantic::CLalrConflicts conflicts = brantic::LalrConflicts(Deterministic(grammar));
            EXPECT_EQ(conflicts.m_nShiftReduce, BisonConflicts(bison.err, "shift/reduce")) << bison.err;
            EXPECT_EQ(conflicts.m_nReduceReduce, BisonConflicts(bison.err, "reduce/reduce")) << bison.err;
            EXPECT_EQ(grammar.find("%glr-parser") != std::string::npos, !conflicts.None());
        }
}

}  // namespace
