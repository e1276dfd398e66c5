// The two line rules of the input stream, its counter, and the output stream.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <stdexcept>
#include <string>

#include "full_device.h"
#include "objectfile/exceptions.h"
#include "objectfile/stream.h"
#include "program.h"

using ObjectFile::CInputStream;
using ObjectFile::COutputStream;

namespace {

struct LineCase {
    const char* what;
    std::string content;
    std::string token;  // expected token of the first line
};

// Each test writes its content to a single file in a temporary directory. Write overwrites that
// file and returns its path.
class InputFile : public ::testing::Test {
protected:
    std::string Write(const std::string& content) {
        dir.write("in.txt", content);
        return dir.file("in.txt");
    }
    harness::TempDir dir;
};

TEST_F(InputFile, TokenRuleCutsAtBlankOrDoubleSlash) {
    // GetLine() returns the characters up to the first blank or the first two slashes. A single
    // slash and a tab are ordinary characters, a leading blank gives an empty token, and a CR
    // right before the LF is dropped while an inner CR stays.
    const LineCase cases[] = {
        {"comment after slashes", "5//start\n", "5"},
        {"comment after blank", "AgT62kG9y7 written by hand\n", "AgT62kG9y7"},
        {"single slash is part of token", "12/3\n", "12/3"},
        {"slash then blank", "a/ /b\n", "a/"},
        {"three slashes", "x///y\n", "x"},
        {"leading blank", " 7\n", ""},
        {"only slashes", "//\n", ""},
        {"empty line", "\n", ""},
        {"tab is ordinary", "a\tb c\n", "a\tb"},
        {"negative with name", "-1//name\n", "-1"},
        {"CR LF line end", "5\r\n", "5"},
        {"CR LF empty line", "\r\n", ""},
        {"inner CR kept", "a\rb\n", "a\rb"},
    };
    for (const auto& c : cases) {
        CInputStream in(Write(c.content), '\n');
        EXPECT_EQ(in.GetLine(), c.token) << c.what;
        EXPECT_EQ(in.CurLine(), 1) << c.what;
    }
}

TEST_F(InputFile, TokenRuleNeedsALineEnd) {
    // Without a line end the token rule throws file_error, the counter stays 0, and Eof reports
    // true.
    for (const std::string content : {"", "abc"}) {
        CInputStream in(Write(content), '\n');
        try {
            in.GetLine();
            ADD_FAILURE() << "no exception for '" << content << "'";
        } catch (const ObjectFile::file_error& e) {
            EXPECT_STREQ(e.what(), "Unexpected end of file");
        }
        EXPECT_EQ(in.CurLine(), 0);
        EXPECT_TRUE(in.Eof());
    }
}

TEST_F(InputFile, CountedRuleTakesCharactersAsTheyAre) {
    struct Case {
        int n;
        std::string content;
        std::string text;
    };
    // GetLine(n) takes the first n characters as they are, blanks and slashes included. A last
    // line with no line end is accepted, and a count of 0 does not check for the end of the file.
    const Case cases[] = {
        {3, "abcdef\n", "abc"},  {6, "a b//c\n", "a b//c"},
        {4, "main\r\n", "main"}, {2, "ab", "ab"},  // the unterminated last line counts
        {0, "xyz\n", ""},        {0, "", ""},      // end of file is not checked
    };
    for (const auto& c : cases) {
        CInputStream in(Write(c.content), '\n');
        EXPECT_EQ(in.GetLine(c.n), c.text) << c.content;
        EXPECT_EQ(in.CurLine(), 1) << c.content;
    }
}

TEST_F(InputFile, CountedRuleRefusesShortLinesAndNegativeCounts) {
    // A line shorter than n, even when n is INT_MAX, throws invalid_format. The counter stays 0,
    // but the short line is consumed, so the next read gets the following line.
    for (const int n : {3, INT_MAX}) {
        CInputStream in(Write("ab\nnext\n"), '\n');
        try {
            in.GetLine(n);
            ADD_FAILURE() << "no exception for " << n;
        } catch (const ObjectFile::invalid_format& e) {
            EXPECT_STREQ(e.what(), "Invalid string length");
        }
        EXPECT_EQ(in.CurLine(), 0);
        EXPECT_EQ(in.GetLine(), "next") << "the short line is consumed";
    }
    CInputStream in(Write("ab\n"), '\n');
    try {
        // A negative count throws std::invalid_argument before any character is read.
        in.GetLine(-1);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Argument is less then zero");
    }
    EXPECT_EQ(in.GetLine(), "ab") << "nothing is read";
}

TEST_F(InputFile, LinesLongerThanTheReadChunk) {
    const std::string longLine(200000, '1');
    CInputStream in(Write(longLine + "\n" + longLine + " x\r\n" + longLine + "tail"), '\n');
    EXPECT_EQ(in.GetLine(200000), longLine);
    EXPECT_EQ(in.GetLine(), longLine);
    EXPECT_EQ(in.GetLine(4), "1111");
    EXPECT_EQ(in.CurLine(), 3);
    EXPECT_TRUE(in.Eof());
}

TEST_F(InputFile, CounterRestartsOnCloseAndOpen) {
    const std::string name = Write("1\n2\n3\n4\n");
    CInputStream in(name, '\n');
    EXPECT_FALSE(in.Eof());
    in.GetLine();
    in.GetLine(1);
    in.GetLine();
    EXPECT_EQ(in.CurLine(), 3);
    EXPECT_EQ(in.PrevLine(), 2);
    in.CloseFile();
    EXPECT_EQ(in.CurLine(), 0);
    EXPECT_EQ(in.PrevLine(), -1);
    EXPECT_TRUE(in.Eof());
    in.OpenFile(name);
    EXPECT_EQ(in.GetLine(), "1");
    EXPECT_EQ(in.CurLine(), 1);
}

TEST_F(InputFile, FilesThatCannotBeReadAreTheLibrarysErrors) {
    // A missing file and a directory both fail to open in the constructor.
    const std::pair<std::string, const char*> opens[] = {
        {dir.file("missing"), "File does not open"},
        {dir.path(), "File does not open"},
    };
    for (const auto& [name, text] : opens) {
        try {
            CInputStream in(name, '\n');
            ADD_FAILURE() << name;
        } catch (const ObjectFile::file_error& e) {
            EXPECT_STREQ(e.what(), text) << name;
        }
    }
    // This file opens, but a read from its start fails, and GetLine reports that as a read error.
    CInputStream in("/proc/self/mem", '\n');
    try {
        in.GetLine();
        ADD_FAILURE();
    } catch (const ObjectFile::file_error& e) {
        EXPECT_STREQ(e.what(), "File read error");
    }
}

TEST(OutputStream, WritesLinesAndCounts) {
    harness::TempDir dir;
    COutputStream out(dir.file("out.txt"), '\n');
    // An empty line and a line with a blank and slashes are written as given, each followed by the
    // line end.
    out.WriteLine("first");
    out.WriteLine("");
    out.WriteLine("a b//c");
    EXPECT_EQ(out.CurLine(), 3);
    out.CloseFile();
    EXPECT_EQ(out.CurLine(), 0);
    EXPECT_EQ(dir.read("out.txt"), "first\n\na b//c\n");

    out.OpenFile(dir.file("out.txt"));  // truncates
    out.WriteLine("x");
    out.CloseFile();
    EXPECT_EQ(dir.read("out.txt"), "x\n");
}

// Numbers are written as std::to_string writes them, also where a line meets
// the end of the buffer or is longer than it, and are counted as lines.
TEST(OutputStream, WritesNumbersAsDecimalText) {
    // INT_MIN and other negatives are included, along with numbers at each change in the count of
    // decimal digits.
    const int values[] = {0, 7, 9, 10, 99, 100, 12345, 1000000, -1, -10, -99, -100, INT_MAX, INT_MIN};
    harness::TempDir dir;
    COutputStream out(dir.file("out.txt"), '\n');
    std::string expected;
    // Lines of 8 characters fill the 64 KB buffer to a few characters before
    // its end, so that the numbers after them cross a flush.
    for (int i = 0; i < 8191; ++i) {
        out.WriteLine("0101010");
        expected += "0101010\n";
    }
    for (int pass = 0; pass < 2; ++pass)
        for (const int value : values) {
            // Without a name only the number is written. With a name it is followed by // and the
            // name, and an empty name still writes the //.
            out.WriteNumber(value);
            out.WriteNumber(value, "name");
            out.WriteNumber(value, "");
            expected += std::to_string(value) + "\n" + std::to_string(value) + "//name\n" + std::to_string(value) + "//\n";
        }
    // A name of 70000 characters is longer than the whole 64 KB buffer.
    const std::string longName(70000, 'n');
    out.WriteNumber(-42, longName);
    expected += "-42//" + longName + "\n";
    // 8191 filler lines, plus 2 passes of 3 lines for each of the 14 values, plus the long-name
    // line: 8276 in all.
    EXPECT_EQ(out.CurLine(), 8191 + 2 * 3 * static_cast<int>(std::size(values)) + 1);
    out.CloseFile();
    EXPECT_EQ(dir.read("out.txt"), expected);
}

TEST(OutputStream, ReportsFailures) {
    harness::TempDir dir;
    try {
        // A path under a directory that does not exist fails to open in the constructor.
        COutputStream out(dir.file("no/such/dir"), '\n');
        ADD_FAILURE();
    } catch (const ObjectFile::file_error& e) {
        EXPECT_STREQ(e.what(), "File does not open");
    }
    // A device that refuses every byte: the lost lines surface when closing.
    const std::string full = harness::FullDevice(dir);
    COutputStream out(full, '\n');
    out.WriteLine(std::string(100000, '1'));
    try {
        out.CloseFile();
        ADD_FAILURE();
    } catch (const ObjectFile::file_error& e) {
        EXPECT_STREQ(e.what(), "File write error");
    }
    // The counter is reset even though closing threw.
    EXPECT_EQ(out.CurLine(), 0);
}

}  // namespace
