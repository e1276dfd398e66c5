// The tool status report: states, reported lines, the process-wide object and
// the error-handling shortcut.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zantrum/exceptions.h"
#include "zantrum/report.h"

namespace {

// Builds the expected output: one state element, then one param element per reported line, inside
// ZANTOUT. Text goes in unescaped, as the "<&>" case below expects.
std::string report(const char* state, const std::vector<std::string>& lines) {
    std::string text = std::string("<ZANTOUT><ZANTSTATE>") + state + "</ZANTSTATE>";
    for (const std::string& line : lines) text += "<ZANTSTATEPARAM>" + line + "</ZANTSTATEPARAM>";
    return text + "</ZANTOUT>";
}

// Room enough for every report below.
constexpr std::size_t kOut = 4096;

// warning and error are passed unchanged to both the Zantrum constructor and zantrum_init, so each
// case checks the object and the process-wide form with the same patterns.
struct Case {
    const char* warning;  // patterns; null stays null
    const char* error;
    const char* text;
    std::string expected;
};

// Deinitializing after every test keeps one test's process-wide object from reaching the next;
// ProcessWideObjectLifecycle needs g_zantrum null when it starts.
class Report : public ::testing::Test {
protected:
    void TearDown() override { zantrum_deinit(); }
};

TEST_F(Report, StateAndReportedLines) {
    const char* W = "WARNING";
    const char* E = "ZANTOUTERROR:";
    // A match reports the text from one character past the pattern up to the next newline or the
    // end. So "ZANTOUTERROR:x<&>" gives "<&>", and "ZANTOUTERROR:\n" gives the whole next line.
    // Any warning makes the state WARNING and only warning lines are reported. The search resumes
    // after the line taken, so "WARNING a WARNING b" yields one line. A null or empty pattern
    // finds nothing.
    const Case cases[] = {
        {W, E, nullptr, report("OK", {})},
        {W, E, "all went well\n", report("OK", {})},
        {W, E, "ZANTOUTERROR: two words", report("ERROR", {"two words"})},
        {W, E, "a ZANTOUTERROR: first\nb\nZANTOUTERROR: second\n", report("ERROR", {"first", "second"})},
        {W, E, "ZANTOUTERROR: e\nWARNING w1\nx WARNING w2", report("WARNING", {"w1", "w2"})},
        {W, E, "WARNING a WARNING b\nc", report("WARNING", {"a WARNING b"})},
        {W, E, "ends with ZANTOUTERROR:", report("ERROR", {""})},
        {W, E, "ZANTOUTERROR:\nwhole next line\nrest", report("ERROR", {"whole next line"})},
        {W, E, "ZANTOUTERROR:x<&>\n", report("ERROR", {"<&>"})},
        {nullptr, nullptr, "WARNING ZANTOUTERROR: x", report("OK", {})},
        {nullptr, E, "WARNING ZANTOUTERROR: x", report("ERROR", {"x"})},
        // an empty pattern matches nothing, and the search ends
        {"", E, "ZANTOUTERROR: x", report("ERROR", {"x"})},
        {"", "", "anything\n", report("OK", {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null text)");
        Zantrum object(c.warning, c.error);
        // Filling with '#' makes a missing terminator show up as stray characters in the compared
        // string.
        std::vector<char> out(kOut, '#');
        EXPECT_TRUE(object.packreport(c.text, out.data()));
        EXPECT_EQ(std::string(out.data()), c.expected);

        zantrum_init(c.warning, c.error);
        std::vector<char> flat(kOut, '#');
        EXPECT_TRUE(zantrum_pack_err(c.text, flat.data(), flat.size()));
        EXPECT_EQ(std::string(flat.data()), c.expected);
    }
}

// The bounded form needs ok.size() + 1 bytes. One byte less fails, writes only the terminator at
// index 0 and leaves index 1 as '#'. A size of zero writes nothing, and a null out fails.
TEST_F(Report, PackOkAndOutputBounds) {
    zantrum_init("WARNING", "ZANTOUTERROR:");
    const std::string ok = report("OK", {});
    std::vector<char> out(kOut, '#');
    EXPECT_TRUE(zantrum_pack_ok(out.data()));
    EXPECT_EQ(std::string(out.data()), ok);

    EXPECT_FALSE(zantrum_pack_ok(nullptr));
    EXPECT_FALSE(zantrum_pack_err("ZANTOUTERROR: x", nullptr, kOut));

    // The bounded form needs room for the terminator too, and leaves a short out empty.
    std::vector<char> exact(ok.size() + 1, '#');
    EXPECT_TRUE(zantrum_pack_ok(exact.data(), exact.size()));
    EXPECT_EQ(std::string(exact.data()), ok);
    std::vector<char> short_out(ok.size(), '#');
    EXPECT_FALSE(zantrum_pack_ok(short_out.data(), short_out.size()));
    EXPECT_EQ(short_out[0], '\0');
    EXPECT_EQ(short_out[1], '#');
    EXPECT_FALSE(zantrum_pack_err("ZANTOUTERROR: x", short_out.data(), 0));
    EXPECT_EQ(short_out[1], '#');
}

TEST_F(Report, ProcessWideObjectLifecycle) {
    EXPECT_EQ(g_zantrum, nullptr);
    std::vector<char> out(kOut, '#');
    const char* not_initialized =
        "General error: the zantrola library was not initialized! Call first function of "
        "zantrola_init!\n";
    // Before any zantrum_init, both pack calls throw general_error with this exact message and
    // leave out untouched.
    try {
        zantrum_pack_err("ZANTOUTERROR: x", out.data());
        FAIL() << "packed without a report object";
    } catch (const VeskExceptions::general_error& e) {
        EXPECT_STREQ(e.what(), not_initialized);
    }
    EXPECT_THROW(zantrum_pack_ok(out.data()), VeskExceptions::general_error);
    EXPECT_EQ(out[0], '#');

    Zantrum* first = zantrum_init("W", "E");
    EXPECT_EQ(zantrum_getobj(), first);
    Zantrum* second = zantrum_init("X", nullptr);  // replaces, and frees, the first
    EXPECT_EQ(g_zantrum, second);
    // Once "X" replaces the patterns and the error pattern is null, "W z" is no longer reported:
    // only the text after "X" counts.
    EXPECT_TRUE(zantrum_pack_err("X y\nW z", out.data()));
    EXPECT_EQ(std::string(out.data()), report("WARNING", {"y"}));
    zantrum_deinit();
    EXPECT_EQ(g_zantrum, nullptr);
    EXPECT_THROW(zantrum_getobj(), VeskExceptions::general_error);
}

// The handler reports what() of any std::exception to standard output, followed by a newline. It
// does not use the patterns given to zantrum_init: a WARNING in the text gives a WARNING state
// with the text one character past it, and anything else gives ERROR with the first line. It
// leaves g_zantrum null after each call, yet later calls still work without a new init.
TEST_F(Report, ErrorHandlingWritesTheReportToStandardOutput) {
    const std::string long_line(100000, 'L');
    struct HandlerCase {
        std::string what;
        std::string expected;
    };
    const HandlerCase cases[] = {
        {"first line\nsecond line", report("ERROR", {"first line"})},
        {"disk WARNING almost full\nmore", report("WARNING", {"almost full"})},
        {"", report("ERROR", {""})},
        {long_line, report("ERROR", {long_line})},
    };
    zantrum_init("tool's own", nullptr);
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.what.substr(0, 40));
        std::runtime_error error(c.what);
        testing::internal::CaptureStdout();
        zantrum_zant_errhandling(error);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected + "\n");
        EXPECT_EQ(g_zantrum, nullptr);
    }
}

}  // namespace
