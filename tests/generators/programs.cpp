// quelmar and drovik run as programs: command lines, what each writes into
// the directory it runs in (and nothing else), and models that stop them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "program.h"
#include "zantrum/argpars.h"

namespace {

const std::string kQuelmar = QUELMAR_PATH;
const std::string kDrovik = DROVIK_PATH;
const std::string kModel = std::string(TEST_DATA_DIR) + "/tiny.xml";

const std::set<std::string> kAssemblerFiles = {"asmflexmain.ll", "asmyaccmain.yy", "asmres.cpp"};
const std::set<std::string> kDisassemblerFiles = {"dsmparser.yy"};

// The coding root and the rule generator live until the process ends, as the
// programs are made; the leak checker is told so (the in-process tests check
// that the layer frees everything else).
harness::Result RunGenerator(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                             bool fileLimit = false) {
    const char* options = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> words = {std::string("ASAN_OPTIONS=") + (options ? options : "") + ":detect_leaks=0",
                                      program};
    words.insert(words.end(), args.begin(), args.end());
    return fileLimit ? harness::runWithFileLimit("/usr/bin/env", words, cwd) : harness::run("/usr/bin/env", words, cwd);
}

std::string Usage(const std::string& program) {
    std::vector<char> argv0(program.begin(), program.end());
    argv0.push_back('\0');
    char* argv[] = {argv0.data(), nullptr};
    return "General error: " + std::string(usagePI1(1, argv)) + "\n";
}

struct UsageCase {
    const char* what;
    std::vector<std::string> args;
    std::string err;  // after the program's name
};

const UsageCase kUsageCases[] = {
    {"-h", {"-h", "-i", "m.xml"}, ""},
    {"--help", {"--help", "-i", "m.xml"}, ""},
    {"unknown option", {"-x", "-i", "m.xml"}, ": invalid option -- 'x'\n"},
    {"no words", {}, ""},
    {"-i alone", {"-i"}, ": option requires an argument -- 'i'\n"},
    {"-i glued to its name", {"-im.xml"}, ""},
};

TEST(GeneratorPrograms, UsageErrors) {
    for (const std::string& program : {kQuelmar, kDrovik}) {
        for (const UsageCase& c : kUsageCases) {
            SCOPED_TRACE(program + " " + c.what);
            harness::TempDir dir;
            dir.write("m.xml", harness::readFile(kModel));
            harness::Result r = RunGenerator(program, c.args, dir.path());
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, Usage(program));
            EXPECT_EQ(r.err, c.err.empty() ? "" : program + c.err);
            EXPECT_EQ(dir.names(), std::set<std::string>{"m.xml"});
        }
    }
}

TEST(GeneratorPrograms, WriteTheirFilesOnly) {
    struct Case {
        std::string program;
        std::set<std::string> files;
    };
    for (const Case& c : {Case{kQuelmar, kAssemblerFiles}, Case{kDrovik, kDisassemblerFiles}}) {
        SCOPED_TRACE(c.program);
        harness::TempDir dir;
        // The last -i counts.
        harness::Result r = RunGenerator(c.program, {"-i", "missing.xml", "-i", kModel}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(dir.names(), c.files);
        for (const std::string& file : c.files) {
            struct stat info;
            ASSERT_EQ(stat(dir.file(file).c_str(), &info), 0);
            EXPECT_NE(info.st_mode & S_IRGRP, 0u) << file << " keeps the usual permissions";
        }
    }
}

TEST(GeneratorPrograms, ModelsThatStopTheRun) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;  // for a malformed model up to libxml2's own words
    };
    const Case cases[] = {
        {"two stray words", {"tiny.xml", "more"}, "No model file given (option -i).\n"},
        {"missing model", {"-i", "missing.xml"}, "Could not open model file 'missing.xml'.\n"},
        {"directory", {"-i", "."}, "Could not read model file '.'.\n"},
        {"not a model",
         {"-i", "other.xml"},
         "Model file 'other.xml' is not a processor model: its root element is "
         "MODEL, not CODE.\n"},
        {"malformed", {"-i", "cut.xml"}, "Model file 'cut.xml' is not well-formed XML: line 4: "},
    };
    for (const std::string& program : {kQuelmar, kDrovik}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + " " + c.what);
            harness::TempDir dir;
            dir.write("tiny.xml", harness::readFile(kModel));
            dir.write("other.xml", "<MODEL>\n</MODEL>\n");
            dir.write("cut.xml", "<CODE>\n<RESOURCE>\n</RESOURCE>\n");
            harness::Result r = RunGenerator(program, c.args, dir.path());
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
            EXPECT_EQ(dir.names(), (std::set<std::string>{"tiny.xml", "other.xml", "cut.xml"}));
        }
    }
}

// A file that cannot be written whole, or cannot take its name, is reported;
// the files written before it stay, and neither the cut file nor a temporary
// one is left behind. Every generated file is longer than the file size limit.
TEST(GeneratorPrograms, FileThatCannotBeWritten) {
    struct Case {
        std::string program;
        bool fileLimit;
        const char* directory;  // made where the program writes a file, or null
        std::string err;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {kQuelmar, true, nullptr, "Could not write file 'asmflexmain.ll'.\n", {}},
        {kDrovik, true, nullptr, "Could not write file 'dsmparser.yy'.\n", {}},
        {kQuelmar, false, "asmres.cpp", "Could not write file 'asmres.cpp'.\n", kAssemblerFiles},
        {kDrovik, false, "dsmparser.yy", "Could not write file 'dsmparser.yy'.\n", kDisassemblerFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.err);
        harness::TempDir dir;
        if (c.directory) {
            ASSERT_EQ(mkdir(dir.file(c.directory).c_str(), 0755), 0);
        }
        harness::Result r = RunGenerator(c.program, {"-i", kModel}, dir.path(), c.fileLimit);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(dir.names(), c.left);
        if (c.directory) {
            EXPECT_TRUE(std::filesystem::is_directory(dir.file(c.directory)));
        }
    }
}

// Bison and flex take both the model with every kind of element and one
// without symbols or fields, without a word of warning.
TEST(GeneratorPrograms, SourcesPassBisonAndFlexCleanly) {
    const std::string minimal =
        "<CODE>\n<OPERATION>\n<ID>main</ID>\n<CODE>\n<CODING>\n<CONSTANT>\n<VALUE>0b1</VALUE>\n</CONSTANT>\n"
        "</CODING>\n<ASSEMBLER>\n<TEXT>\n<VALUE>\"X\"</VALUE>\n</TEXT>\n</ASSEMBLER>\n</CODE>\n</OPERATION>\n</CODE>\n";
    for (const std::string& model : {harness::readFile(kModel), minimal}) {
        harness::TempDir dir;
        dir.write("m.xml", model);
        ASSERT_EQ(RunGenerator(kQuelmar, {"-i", "m.xml"}, dir.path()).status, 0);
        ASSERT_EQ(RunGenerator(kDrovik, {"-i", "m.xml"}, dir.path()).status, 0);
        for (const char* grammar : {"asmyaccmain.yy", "dsmparser.yy"}) {
            harness::Result bison = harness::run(BISON_PATH, {"-Wall", "-o", "out.cc", grammar}, dir.path());
            EXPECT_EQ(bison.status, 0) << grammar;
            EXPECT_EQ(bison.err, "") << grammar;
        }
        harness::Result flex = harness::run(FLEX_PATH, {"-o", "scanner.cc", "asmflexmain.ll"}, dir.path());
        EXPECT_EQ(flex.status, 0);
        EXPECT_EQ(flex.err, "");
    }
}

}  // namespace
