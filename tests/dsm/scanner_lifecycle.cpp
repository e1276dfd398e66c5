// The life of the process-wide scanner and its output across init and deinit.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "object_files.h"
#include "objectfile/exceptions.h"
#include "ortavel/ortavel.h"
#include "process_counts.h"
#include "program.h"

using dsm_test::Section;
using ObjectFile::CSection;

namespace {

// The two object files differ in their first bit, '1' for section one at address 0 and '0' for
// section two at 64, so the next character of ortavel_dsmyylex tells which file the process-wide
// scanner holds.
class ScannerLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        dsm_test::SaveObject(first, {{CSection::stText, "one", 0, "11110000"}});
        dsm_test::SaveObject(second, {{CSection::stText, "two", 64, "00001111"}});
    }
    // A test may leave a scanner and an output behind; ortavel_deinit here keeps them from
    // reaching the next test.
    void TearDown() override { ortavel_deinit(); }

    std::string Text(const std::string& name) { return dir.read(name); }

    harness::TempDir dir;
    // Members are initialised in declaration order, so dir must stay above first and second, whose
    // paths it gives.
    const std::string first = dir.file("first.obj");
    const std::string second = dir.file("second.obj");
};

// With no scanner, ortavel_deinit twice does nothing and the scanner call throws general_error
// instead of reading.
TEST_F(ScannerLifecycle, WithoutScannerNothingIsTouched) {
    EXPECT_EQ(g_scanner, nullptr);
    EXPECT_EQ(ortavel_get_output(), nullptr);
    EXPECT_EQ(ortavel_dataddr(), 0);
    ortavel_deinit();
    ortavel_deinit();
    EXPECT_THROW(ortavel_dsmyylex(), ObjectFile::general_error);
}

// The name stdout selects the process's standard output; deinit drops the pointer to it, and the
// descriptor check and the flush show that it was not closed.
TEST_F(ScannerLifecycle, DeinitLeavesTheStandardOutputOpen) {
    CScanner* scanner = ortavel_init(first.c_str(), "stdout");
    EXPECT_EQ(g_scanner, scanner);
    EXPECT_EQ(ortavel_get_output(), stdout);
    ortavel_deinit();
    EXPECT_EQ(g_scanner, nullptr);
    EXPECT_EQ(ortavel_get_output(), nullptr);
    EXPECT_EQ(ortavel_dataddr(), 0);
    EXPECT_NE(fcntl(fileno(stdout), F_GETFD), -1);
    EXPECT_EQ(std::fflush(stdout), 0);
    ortavel_deinit();
}

// A load that fails throws file_error and leaves the held scanner and its output in place, so the
// next character still comes from first.obj.
TEST_F(ScannerLifecycle, FailedLoadKeepsTheScannerAndTheOutput) {
    CScanner* scanner = ortavel_init(first.c_str(), dir.file("out.txt").c_str());
    EXPECT_EQ(ortavel_dsmyylex(), '1');
    EXPECT_THROW(ortavel_init(dir.file("missing.obj").c_str(), nullptr), ObjectFile::file_error);
    EXPECT_EQ(g_scanner, scanner);
    EXPECT_EQ(ortavel_dsmyylex(), '1');
    EXPECT_NE(ortavel_get_output(), nullptr);
}

TEST_F(ScannerLifecycle, SecondInitReleasesTheFirstScannerAndOutput) {
    // Counting open descriptors before and after shows that the first, the failed and the third
    // outputs are all closed by the end.
    const int descriptors = harness::OpenDescriptors();
    ortavel_init(first.c_str(), dir.file("out1.txt").c_str());
    EXPECT_EQ(ortavel_dsmyylex(), '1');
    // The failed load leaves the new output open; the next init closes it.
    EXPECT_THROW(ortavel_init(dir.file("missing.obj").c_str(), dir.file("out2.txt").c_str()), ObjectFile::file_error);
    EXPECT_EQ(Text("out1.txt"), "Begin section: one\n") << "closed, so written out";
    // Only this third init succeeds; its scanner reads second.obj, whose first bit is '0' at
    // address 64.
    CScanner* scanner = ortavel_init(second.c_str(), dir.file("out3.txt").c_str());
    EXPECT_EQ(g_scanner, scanner);
    EXPECT_EQ(ortavel_dsmyylex(), '0');
    EXPECT_EQ(ortavel_dataddr(), 64);
    ortavel_deinit();
    EXPECT_EQ(harness::OpenDescriptors(), descriptors);
    // out2.txt exists but stays empty, since no scanner ever wrote to it.
    EXPECT_EQ(Text("out2.txt"), "");
    EXPECT_EQ(Text("out3.txt"), "Begin section: two\n");
}

// A scanner made directly writes its framing lines to g_output, so the test sets a temporary file
// there. LoadFile restarts from second.obj's first bit, and section one gets a beginning line but
// no end line.
TEST_F(ScannerLifecycle, LoadingAnotherFileRestartsTheStream) {
    CScanner scanner(first.c_str());
    g_output = std::tmpfile();
    EXPECT_EQ(scanner.yylex(), '1');
    EXPECT_EQ(scanner.GetSecCount(), 1);
    EXPECT_TRUE(scanner.LoadFile(second.c_str()));
    std::string stream;
    for (int token; (token = scanner.yylex()) != -1;) stream += static_cast<char>(token);
    EXPECT_EQ(stream, "00001111");
    std::rewind(g_output);
    char text[128] = {};
    EXPECT_GT(std::fread(text, 1, sizeof text - 1, g_output), 0u);
    EXPECT_STREQ(text, "Begin section: one\nBegin section: two\nEnd section: two\n");
    // g_output goes back to null after fclose, so no pointer to the closed stream is left for
    // TearDown's ortavel_deinit.
    std::fclose(g_output);
    g_output = nullptr;
}

// A scanner with no file refuses loads by returning false rather than throwing, and gives -1 on
// every call.
TEST_F(ScannerLifecycle, ScannerWithoutFile) {
    CScanner scanner;
    EXPECT_FALSE(scanner.LoadFile());
    EXPECT_FALSE(scanner.LoadFile(nullptr));
    EXPECT_EQ(scanner.yylex(), -1);
    EXPECT_EQ(scanner.yylex(), -1);
    EXPECT_EQ(scanner.GetDataAddr(), 0);
    EXPECT_EQ(scanner.GetNextSection(), nullptr);
}

// The input is matched as a file, not as a spelling: the same path, a path through ./, a hard link
// and a symbolic link are all refused with the message in g_buff, no output and no scanner, and
// the input's bytes untouched.
TEST_F(ScannerLifecycle, AnOutputThatIsTheInputIsRefusedBeforeItIsOpened) {
    const std::string object = Text("first.obj");
    std::filesystem::create_hard_link(first, dir.file("hard.obj"));
    std::filesystem::create_symlink(first, dir.file("soft.obj"));
    const std::string outputs[] = {first, dir.path() + "/./first.obj", dir.file("hard.obj"), dir.file("soft.obj")};
    for (const std::string& output : outputs) {
        SCOPED_TRACE(output);
        EXPECT_THROW(ortavel_init(first.c_str(), output.c_str()), ObjectFile::general_error);
        EXPECT_EQ(std::string(g_buff), "ortavel: The output file " + output + " is the input file.\n");
        EXPECT_EQ(ortavel_get_output(), nullptr);
        EXPECT_EQ(g_scanner, nullptr);
        EXPECT_EQ(Text("first.obj"), object);
    }
    // Another file, one not there yet, and the standard output are taken.
    for (const std::string& output : {second, dir.file("new.lst"), std::string("stdout")}) {
        // Each accepted init is undone at once, so the next one starts with no scanner.
        EXPECT_NE(ortavel_init(first.c_str(), output.c_str()), nullptr) << output;
        ortavel_deinit();
    }
}

// 1024 bits is the largest word length taken; 1025 and INT_MAX are refused by the constructor, by
// LoadFile on a scanner that keeps reading its own file, and by ortavel_init given a file loaded
// already.
TEST_F(ScannerLifecycle, WordsLongerThanAProcessorsAreRefusedAtLoad) {
    CScanner scanner(first.c_str());
    EXPECT_EQ(scanner.yylex(), '1');
    const struct {
        int wordLength;
        bool refused;
    } kCases[] = {{1024, false}, {1025, true}, {INT_MAX, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wordLength);
        const std::string wide = dir.file("wide.obj");
        dsm_test::SaveObject(wide, {{CSection::stText, "w", 0, "1"}}, c.wordLength);
        if (!c.refused) {
            EXPECT_TRUE(CScanner(wide.c_str()).LoadFile());
            continue;
        }
        EXPECT_THROW(CScanner{wide.c_str()}, ObjectFile::general_error);
        EXPECT_EQ(std::string(g_buff), "ortavel: " + wide + " has words of " + std::to_string(c.wordLength) +
                                           " bits; the scanner reads words of at most 1024 bits.\n");
        // A scanner that is refused a file goes on with the one it had.
        EXPECT_THROW(scanner.LoadFile(wide.c_str()), ObjectFile::general_error);
        EXPECT_EQ(scanner.yylex(), '1');
        // A file loaded already is refused as a load would refuse it.
        auto loaded = std::make_unique<ObjectFile::CObjectFile>(0, ObjectFile::boNotSet, true);
        loaded->LoadFile(wide);
        EXPECT_THROW(ortavel_init(wide.c_str(), std::move(loaded), nullptr), ObjectFile::general_error);
    }
}

// A file loaded by the caller is read as the scanner would read it itself,
// and the output is refused when it is the input, before anything is opened.
TEST_F(ScannerLifecycle, TakesAFileLoadedAlready) {
    auto bits = [](CScanner* scanner) {
        std::string text;
        for (int c; (c = scanner->yylex()) != -1;) text += static_cast<char>(c);
        return text;
    };
    CScanner own(first.c_str());
    const std::string expected = bits(&own);
    auto loaded = std::make_unique<ObjectFile::CObjectFile>(0, ObjectFile::boNotSet, true);
    loaded->LoadFile(first);
    EXPECT_EQ(bits(ortavel_init(first.c_str(), std::move(loaded), nullptr)), expected);
    ortavel_deinit();

    // A moved-from unique_ptr is null, so the second case needs a freshly loaded file.
    loaded = std::make_unique<ObjectFile::CObjectFile>(0, ObjectFile::boNotSet, true);
    loaded->LoadFile(first);
    const std::string before = Text("first.obj");
    // Comparing first.obj's bytes before and after shows that the refused output never truncated
    // the input.
    EXPECT_THROW(ortavel_init(first.c_str(), std::move(loaded), first.c_str()), ObjectFile::general_error);
    EXPECT_EQ(Text("first.obj"), before);
    ortavel_deinit();
}

}  // namespace
