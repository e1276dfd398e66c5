// Whole documents in the two vocabularies: lengths checked against the
// container, the simulator readers' message, documents carrying a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "halvenor/commands.h"
#include "loopback.h"
#include "program.h"
#include "sordane/document.h"

using loopback::Container;

namespace {

// Each test runs after both init calls and before both clean calls, so the PML and SML command
// tables are filled while the readers and writers look up names.
class Commands : public testing::Test {
protected:
    void SetUp() override {
        initPMLCmds();
        initSMLCmds();
    }
    void TearDown() override {
        cleanPMLCmds();
        cleanSMLCmds();
    }

    // A received document: its text and payload length as a receive leaves them.
    static void receive(Container* c, const std::string& text) {
        // The text is copied without a terminator, so bytes from an earlier, longer text stay
        // behind it; the readers must stop at length rather than at a zero byte.
        std::memcpy(c->text, text.data(), text.size());
        c->length = static_cast<int32_t>(text.size());
    }
};

TEST_F(Commands, ReceivedCommandWithItsParameters) {
    Container c(128);
    receive(&c, "<COMMAND><ID>LOGIN_CLIENT</ID><PARAMS><ITEM>alice</ITEM></PARAMS></COMMAND>trailing");
    c.length -= 8;  // the bytes behind the payload are not part of it
    int argc = -1;
    char* argv[kMaxCmdParams];
    // The parameter is read from the eight-byte-shorter payload, so "trailing" never reaches the
    // reader.
    EXPECT_EQ(getMiddleWareCmd(&c, &argc, argv), LOGIN_CLIENT);
    ASSERT_EQ(argc, 1);
    EXPECT_STREQ(argv[0], "alice");

    // Written over the longer first text with no terminator, this document has neither a COMMAND
    // element nor a known name, yet its one item is still handed back.
    receive(&c, "<ID>NO_SUCH</ID><ITEM>p</ITEM>");
    EXPECT_EQ(getMiddleWareCmd(&c, &argc, argv), CMD_UNKNOWN);
    EXPECT_EQ(argc, 1);
}

TEST_F(Commands, LengthOutsideTheContainerIsNotWrittenAt) {
    Container c(32);
    std::memset(c.raw, 'q', 32);
    int argc = -1;
    char* argv[kMaxCmdParams];
    // The lengths are -1, the 28-byte text area filled with no room for a terminator, and far past
    // the buffer; each is refused with argc 0.
    for (int32_t length : {-1, 28, 1 << 30}) {
        SCOPED_TRACE(length);
        c.length = length;
        EXPECT_EQ(getMiddleWareCmd(&c, &argc, argv), CMD_UNKNOWN);
        EXPECT_EQ(argc, 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(getSimulatorMiddleWareCmd(c.text, &c, length, &argc, argv), SML_CMD_UNKNOWN);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error in getSimulatorMiddleWareCmd\n");
    }
    // Every raw byte is still 'q', so neither reader wrote even a terminator for any of the three
    // lengths.
    EXPECT_EQ(std::string(c.raw, 32), std::string(32, 'q'));
}

TEST_F(Commands, SimulatorReaderNeedsTheContainersOwnTextAndAName) {
    Container c(128), other(128);
    receive(&c, "<ID>CMD_ERROR</ID>");
    int argc = -1;
    char* argv[kMaxCmdParams];
    // Called with the same arguments as the simulator reader, getCmd maps the name CMD_ERROR to
    // SML_CMD_ERROR.
    EXPECT_EQ(getCmd(c.text, &c, c.length, &argc, argv), SML_CMD_ERROR);
    receive(&c, "<ID>CMD_UNKNOWN</ID>");
    EXPECT_EQ(getSimulatorMiddleWareCmd(c.text, &c, c.length, &argc, argv), SML_CMD_UNKNOWN);
    // The first case passes a text pointer that is not the container's own; the second passes its
    // own text, but with no ID element. Both are refused with the same error line.
    for (auto [text, container] : {std::pair{other.text, &c}, {c.text, &c}}) {
        receive(&c, "<COMMAND>no name</COMMAND>");
        testing::internal::CaptureStderr();
        EXPECT_EQ(getSimulatorMiddleWareCmd(text, container, c.length, &argc, argv), SML_CMD_UNKNOWN);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error in getSimulatorMiddleWareCmd\n");
    }
}

TEST_F(Commands, SimulatorWriterReportsTrueAndTheLengthEvenWhenRefused) {
    Container fits(128), tight(16);
    int len = -1;
    const char* values[] = {"7"};
    // On success, len is set to the container's new length.
    EXPECT_TRUE(createSimulatorMiddleWareCmd(SML_VALUE, &fits, &len, 1, values));
    EXPECT_EQ(fits.textOf(), "<COMMAND><ID>VALUE</ID><PARAMS><ITEM>7</ITEM></PARAMS></COMMAND>");
    EXPECT_EQ(len, fits.length);
    // The document does not fit in a 16-byte container, yet the call still returns true; only len,
    // now 0, shows that nothing was written.
    EXPECT_TRUE(createCmd(SML_VALUE, &tight, &len, 1, values));
    EXPECT_EQ(len, 0);
}

TEST_F(Commands, FileTravelsAsPathAndText) {
    harness::TempDir dir;
    dir.write("model.xml", "<CODE>\n</CODE>\n");
    dir.write("empty", "");
    const std::string path = dir.file("model.xml");
    Container c(256);
    const char* argv[] = {path.c_str()};
    // The first item is the path as given and the second is the file's text, unescaped, so the
    // file's own tags appear inside ITEM.
    ASSERT_TRUE(storeFileToXMLDocument("CMD_OK", &c, 1, argv));
    EXPECT_EQ(c.textOf(), "<COMMAND><ID>CMD_OK</ID><PARAMS><ITEM>" + path +
                              "</ITEM><ITEM><CODE>\n</CODE>\n</ITEM></PARAMS></COMMAND>");

    // An empty file, a missing file and a directory are each refused, and the text put in before
    // the call is left as it was.
    for (const std::string& refused : {dir.file("empty"), dir.file("missing"), dir.path()}) {
        SCOPED_TRACE(refused);
        receive(&c, "before");
        const char* one[] = {refused.c_str()};
        EXPECT_FALSE(storeFileToXMLDocument("CMD_OK", &c, 1, one));
        EXPECT_EQ(c.textOf(), "before");
    }
    // A count of 0 is refused too, even though argv names a readable file.
    EXPECT_FALSE(storeFileToXMLDocument("CMD_OK", &c, 0, argv));
    EXPECT_EQ(c.textOf(), "before");
}

}  // namespace
