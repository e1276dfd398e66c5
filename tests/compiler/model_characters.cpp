// Bytes that the model, an XML document, cannot hold: in a quoted text or a
// character constant they are an error at their line and no model is left;
// form feed and vertical tab between the tokens of C code become blanks. The
// models that are left are read back with an XML parser, whole.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <string>

#include "veskc_run.h"

namespace {

// The bytes of a literal, a NUL among them included.
template <size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// Lines 1 to 3: the resources every description here needs.
const std::string PROLOGUE = "RESOURCE {\nPC REGISTER bit[8] pc;\n}\n";

std::string unwritable(int line, unsigned byte) {
    char text[64];
    std::snprintf(text, sizeof text, "Character 0x%02X cannot be written to the model.", byte);
    return error(line, text);
}

// An operation on line 4 holding the section.
std::string operation(const std::string& section) { return PROLOGUE + "OPERATION o {\n" + section + "\n}\n"; }
// The same with an ASSEMBLER section, which needs a CODING section beside it.
std::string assembler(const std::string& elements) {
    return operation("ASSEMBLER { " + elements + " }; CODING { 0b0 };");
}

TEST(ModelCharacters, UnwritableBytesAreErrorsAtTheirLine) {
    const DiagnosticCase cases[] = {
        parsed("control character in an assembler text", assembler("\"a\002b\""), false,
               unwritable(5, 0x02), "", false),
        parsed("Latin-1 byte in an assembler text", assembler("\"caf\351\""), false,
               unwritable(5, 0xE9), "", false),
        parsed("NUL in an assembler text", assembler(bytes("\"x\0y\"")), false,
               unwritable(5, 0x00), "", false),
        parsed("NUL in a string of C code", operation(bytes("BEHAVIOR { s = \"ab\0cd\"; t = 1; };")), false,
               unwritable(5, 0x00), "", false),
        parsed("form feed in an assembler text", assembler("\"a\fb\""), false, unwritable(5, 0x0C),
               "", false),
        parsed("control character in a character constant of C code", operation("BEHAVIOR { c = '\001'; };"), false,
               unwritable(5, 0x01), "", false),
        parsed("control character in a CASE label", operation("SWITCH (m) { CASE '\001': { } }"), false,
               unwritable(5, 0x01), "", false),
        parsed("the line of the byte, not of the token's end", assembler("\"a\033\nb\n\""), false,
               unwritable(5, 0x1B), "", false),
        parsed("control character in a template name", "map \"m\002\";\n" + PROLOGUE, false, unwritable(1, 0x02), "",
               false),
        parsed("NUL in an include name", bytes("#include \"x\0y.h\"\n") + PROLOGUE, false, unwritable(1, 0x00), "",
               false),
        parsed("UTF-8 sequence cut short", assembler("\"\342\202\""), false, unwritable(5, 0xE2), "",
               false),
        parsed("overlong UTF-8 form", assembler("\"\300\257\""), false, unwritable(5, 0xC0), "", false),
        parsed("half of a surrogate pair", assembler("\"\355\240\200\""), false, unwritable(5, 0xED),
               "", false),
        parsed("beyond U+10FFFF", assembler("\"\364\220\200\200\""), false, unwritable(5, 0xF4), "",
               false),
        parsed("U+FFFF", assembler("\"\357\277\277\""), false, unwritable(5, 0xEF), "", false),
        parsed("a byte that starts nothing", assembler("\"\377\""), false, unwritable(5, 0xFF), "",
               false),
        parsed("only the first bad byte of a text", assembler("\"\001\002\""), false,
               unwritable(5, 0x01), "", false),
    };
    for (const DiagnosticCase& c : cases) expect_diagnostics(c);
}

// The text of the first element of that name, as the XML parser reads it
// (an ASSEMBLER section comes before the CODING section of its operation, so
// that its VALUE is the first one).
std::string element_text(xmlNode* n, const char* name) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0) {
            xmlChar* content = xmlNodeGetContent(n);
            std::string text = reinterpret_cast<const char*>(content);
            xmlFree(content);
            return text;
        }
        std::string inner = element_text(n->children, name);
        if (!inner.empty()) return inner;
    }
    return "";
}

TEST(ModelCharacters, WrittenModelsReadWhole) {
    const struct {
        const char* what;
        std::string section;
        const char* element;
        std::string text;  // as the XML parser reads it
    } cases[] = {
        {"form feed and vertical tab in C code", "BEHAVIOR { x = 1;\f y = 2;\v };", "SYNTAX_C_CODE",
         " x = 1;  y = 2;  "},
        {"UTF-8 in an assembler text", "ASSEMBLER { \"caf\303\251 \360\237\231\202\" }; CODING { 0b0 };", "VALUE",
         "\"caf\303\251 \360\237\231\202\""},
        {"tab and the last characters before U+FFFE", "ASSEMBLER { \"\t\177\357\277\275\364\217\277\277\" }; CODING { 0b0 };",
         "VALUE", "\"\t\177\357\277\275\364\217\277\277\""},
        {"UTF-8 and markup in a string of C code", "BEHAVIOR { s = \"<\303\251&>\"; };", "SYNTAX_C_CODE",
         " s = \"<\303\251&>\"; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Compiled run = compile_text(with_main_and_reset(operation(c.section)));
        EXPECT_EQ(run.result.status, 0);
        ASSERT_TRUE(run.model_left);
        xmlDoc* document = xmlReadMemory(run.model.data(), static_cast<int>(run.model.size()), nullptr, nullptr,
                                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        ASSERT_NE(document, nullptr) << run.model;
        EXPECT_EQ(element_text(xmlDocGetRootElement(document), c.element), c.text);
        xmlFreeDoc(document);
    }
}

}  // namespace
