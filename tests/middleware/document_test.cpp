// Command documents: the writer's exact text and its fit, the reader on
// well-formed and hostile texts, and a round trip over loopback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "loopback.h"
#include "sordane/document.h"

using loopback::Container;

namespace {

// ok is what the reader returns; name is taken only when ok is true, and params holds the first
// argc entries of argv.
struct Read {
    bool ok = false;
    std::string name;
    std::vector<std::string> params;
};

Read readDocument(TShContainer* c) {
    Read r;
    char* name = nullptr;
    char* argv[kMaxCmdParams];
    // Starting at -1 means a reader that never sets argc adds no parameters, because the loop
    // below does not run.
    int argc = -1;
    r.ok = getCmdXMLDocument(&name, c, &argc, argv);
    if (r.ok) r.name = name;
    for (int i = 0; i < argc; ++i) r.params.push_back(argv[i]);
    return r;
}

Read readText(const std::string& text) {
    // Five bytes more than the text: the four bytes of a container that are not text, plus one for
    // the copied terminator.
    Container c(static_cast<int>(text.size()) + 5);
    std::memcpy(c.text, text.c_str(), text.size() + 1);
    return readDocument(&c);
}

TEST(DocumentWriter, ExactTexts) {
    struct Case {
        const char* what;
        int argc;
        std::vector<const char*> argv;
        bool nullArgv;
        std::string expected;
    };
    // Null entries are skipped, and a negative count still writes an empty PARAMS. A null array
    // writes no PARAMS at all, even with a count of 2. Tags inside values are not escaped.
    const Case cases[] = {
        {"no parameters", 0, {}, false, "<COMMAND><ID>CMD_OK</ID></COMMAND>"},
        {"two parameters",
         2,
         {"a", "b"},
         false,
         "<COMMAND><ID>CMD_OK</ID><PARAMS><ITEM>a</ITEM><ITEM>b</ITEM></PARAMS></COMMAND>"},
        {"null parameter skipped",
         3,
         {"a", nullptr, "c"},
         false,
         "<COMMAND><ID>CMD_OK</ID><PARAMS><ITEM>a</ITEM><ITEM>c</ITEM></PARAMS></COMMAND>"},
        {"only null parameters", 1, {nullptr}, false, "<COMMAND><ID>CMD_OK</ID><PARAMS></PARAMS></COMMAND>"},
        {"negative count", -1, {"a"}, false, "<COMMAND><ID>CMD_OK</ID><PARAMS></PARAMS></COMMAND>"},
        {"no array", 2, {}, true, "<COMMAND><ID>CMD_OK</ID></COMMAND>"},
        {"nothing escaped",
         1,
         {"<a>&\n"},
         false,
         "<COMMAND><ID>CMD_OK</ID><PARAMS><ITEM><a>&\n</ITEM></PARAMS></COMMAND>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Container out(256);
        EXPECT_TRUE(createCmdXMLDocument("CMD_OK", &out, c.argc, c.nullArgv ? nullptr : c.argv.data()));
        EXPECT_EQ(out.textOf(), c.expected);
        // The writer also puts a terminator just after the length it reports.
        EXPECT_EQ(out.text[out.length], '\0');
    }
}

TEST(DocumentWriter, NullNameLeavesTheStartTagsAndNoLength) {
    Container out(256);
    EXPECT_FALSE(createCmdXMLDocument(nullptr, &out, 0, nullptr));
    // With a null name, the start tags are already written when the call fails, and the length
    // stays 0.
    EXPECT_STREQ(out.text, "<COMMAND><ID>");
    EXPECT_EQ(out.length, 0);
}

TEST(DocumentWriter, DocumentFitsUpToCapacityLessFive) {
    const std::string doc = "<COMMAND><ID>N</ID></COMMAND>";
    // The document is 29 bytes, so a capacity of 34 holds it and 33 does not.
    Container exact(static_cast<int>(doc.size()) + 5), tight(static_cast<int>(doc.size()) + 4);
    EXPECT_TRUE(createCmdXMLDocument("N", &exact, 0, nullptr));
    EXPECT_EQ(exact.textOf(), doc);
    std::strcpy(tight.text, "old");
    tight.length = 3;
    EXPECT_FALSE(createCmdXMLDocument("N", &tight, 0, nullptr));
    // A document that does not fit empties the old text as well as its length.
    EXPECT_STREQ(tight.text, "");
    EXPECT_EQ(tight.length, 0);
    Container none(0);
    EXPECT_FALSE(createCmdXMLDocument("N", &none, 0, nullptr));
}

TEST(DocumentReader, WellFormedAndHostileTexts) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::string name;
        std::vector<std::string> params;
    };
    // The name is the text between the first ID start tag and the first end tag after it. An end
    // tag inside a parameter cuts it short, and an ITEM with no end tag is dropped. A stray end
    // tag before a start tag is skipped.
    const Case cases[] = {
        {"no parameters", "<COMMAND><ID>CMD_OK</ID></COMMAND>", true, "CMD_OK", {}},
        {"two parameters",
         "<COMMAND><ID>X</ID><PARAMS><ITEM>a</ITEM><ITEM></ITEM></PARAMS></COMMAND>",
         true,
         "X",
         {"a", ""}},
        {"line break and < survive", "<ID>X</ID><ITEM>1\n<2</ITEM>", true, "X", {"1\n<2"}},
        {"end tag inside a parameter cuts it", "<ID>X</ID><ITEM>a</ITEM>b</ITEM>", true, "X", {"a"}},
        {"no end tag of the name", "<COMMAND><ID>X<ITEM>a</ITEM>", false, "", {}},
        {"no name", "<COMMAND><ITEM>a</ITEM></COMMAND>", false, "", {}},
        {"name end tag before its start tag", "</ID><ID>X", false, "", {}},
        {"name end tag before and after", "</ID><ID>X</ID><ITEM>a</ITEM>", true, "X", {"a"}},
        {"item end tag before its start tag", "<ID>X</ID></ITEM><ITEM>a</ITEM>", true, "X", {"a"}},
        {"item without end tag", "<ID>X</ID><ITEM>a</ITEM><ITEM>b", true, "X", {"a"}},
        {"empty text", "", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read r = readText(c.text);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.params, c.params);
    }
}

// kMaxCmdParams items, 255 in all, are read; a 256th refuses the whole document.
TEST(DocumentReader, AtMost255ParametersAndARefusedTextIsLeftAsItCame) {
    std::string items;
    for (int i = 0; i < kMaxCmdParams; ++i) items += "<ITEM>" + std::to_string(i) + "</ITEM>";
    Read full = readText("<ID>X</ID>" + items);
    ASSERT_TRUE(full.ok);
    ASSERT_EQ(full.params.size(), 255u);
    EXPECT_EQ(full.params[254], "254");

    const std::string over = "<ID>X</ID>" + items + "<ITEM>255</ITEM>";
    Container c(static_cast<int>(over.size()) + 5);
    std::memcpy(c.text, over.c_str(), over.size() + 1);
    Read refused = readDocument(&c);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.params.empty());
    // After the refusal, the text compares equal to what was copied in, and no parameters are
    // returned.
    EXPECT_EQ(std::string(c.text), over);
}

TEST(DocumentReader, TextWithoutTerminatorInsideTheContainerIsRefused) {
    Container c(32);
    // This is the only comment on this line; the 28 bytes of 'x' fill the text area, and the
    // document text is then laid over its start.
    std::memset(c.text, 'x', 28);  // capacity - 4 bytes: no room left for a terminator
    std::memcpy(c.text, "<ID>X</ID>", 10);
    EXPECT_FALSE(readDocument(&c).ok);
    // A terminator on the last text byte is enough for the same text to be read.
    c.text[27] = '\0';
    EXPECT_TRUE(readDocument(&c).ok);
}

TEST(DocumentReader, DocumentsRoundTripOverLoopback) {
    loopback::Pair pair;
    Container out(1 << 16), in(1 << 16);
    const std::string big(40000, 'z');
    const char* params[] = {"first", "two\nlines", "", big.c_str()};
    // The 40000-byte parameter makes the document span many receive calls; send returns 1, and
    // recv returns the payload length.
    ASSERT_TRUE(createCmdXMLDocument("PML_LINKER", &out, 4, params));
    ASSERT_EQ(pair.client.send(&out), 1);
    ASSERT_EQ(pair.accepted.recv(&in), out.length);
    Read r = readDocument(&in);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.name, "PML_LINKER");
    EXPECT_EQ(r.params, (std::vector<std::string>{"first", "two\nlines", "", big}));
}

}  // namespace
