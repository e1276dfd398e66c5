/*
 * Loads the model into a libxml2 document and provides small accessors over its elements. Load
 * reads the file in chunks under a size cap and passes the bytes to FromText. FromText parses them
 * with restrictive options, requires a CODE root, and wraps the document in a CModelDocument that
 * frees it on destruction. The helpers find children and read text and numbers; a missing or
 * malformed element becomes a CModelError at the node's line, while a failure of the file as a
 * whole becomes a Whole error that already names the file.
 */
#include "model_document.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "failure.h"
#include "texts.h"

namespace brantic {

namespace {

// No network, no entity substitution or DTD loading, no messages of the
// parser's own: the model is outside input and the layer reports for itself.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Trailing newlines and spaces are stripped so the parser's message fits in one line; a missing
// error or message gets a fixed text instead.
std::string ParserMessage(const xmlError* error) {
    if (!error || !error->message) return "unreadable document";
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// Closing through the unique_ptr means every throw in Load still closes the file.
struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::unique_ptr<CModelDocument> CModelDocument::Load(const std::string& fileName) {
    std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) throw CModelError::Whole(Format(Texts::kCannotOpen, fileName.c_str()));
    std::string text;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        // The cap is checked before each append, so reading stops at the chunk that would pass
        // kMaxModelBytes: with 67108800 bytes held, a further 65536-byte chunk is refused.
        if (static_cast<long long>(text.size() + got) > kMaxModelBytes)
            throw CModelError::Whole(Format(Texts::kTooLarge, fileName.c_str(), kMaxModelBytes));
        text.append(buffer, got);
    }
    // fread returns 0 both at end of file and on error; ferror tells the two apart.
    if (std::ferror(file.get())) throw CModelError::Whole(Format(Texts::kCannotRead, fileName.c_str()));
    return FromText(text.data(), text.size(), fileName);
}

std::unique_ptr<CModelDocument> CModelDocument::FromText(const char* text, size_t size, const std::string& fileName) {
    // The cap is repeated because FromText can be called directly, and it also keeps size small
    // enough for the int that xmlCtxtReadMemory takes.
    if (static_cast<long long>(size) > kMaxModelBytes)
        throw CModelError::Whole(Format(Texts::kTooLarge, fileName.c_str(), kMaxModelBytes));
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) throw CModelError::Whole(Format(Texts::kCannotRead, fileName.c_str()));
    xmlDoc* document =
        xmlCtxtReadMemory(context, text, static_cast<int>(size), fileName.c_str(), nullptr, kParseOptions);
    if (!document) {
        // The error is read and formatted before the context is freed, because the error lives in
        // the context.
        const xmlError* error = xmlCtxtGetLastError(context);
        std::string message =
            Format(Texts::kNotXml, fileName.c_str(), error ? error->line : 0, ParserMessage(error).c_str());
        xmlFreeParserCtxt(context);
        throw CModelError::Whole(message);
    }
    xmlFreeParserCtxt(context);
    // The document now belongs to the CModelDocument, so the throws below free it through the
    // unique_ptr.
    std::unique_ptr<CModelDocument> model(new CModelDocument(document));
    const xmlNode* root = model->Root();
    if (!root) throw CModelError::Whole(Format(Texts::kNotXml, fileName.c_str(), 0, "no element"));
    if (!IsElement(root, "CODE"))
        throw CModelError::Whole(Format(Texts::kNotModel, fileName.c_str(), ElementName(root).c_str()));
    return model;
}

CModelDocument::~CModelDocument() { xmlFreeDoc(m_pDocument); }

bool IsElement(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::string ElementName(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

long LineOf(const xmlNode* node) { return xmlGetLineNo(node); }

std::vector<const xmlNode*> Elements(const xmlNode* parent) {
    std::vector<const xmlNode*> children;
    // Text, comment and other non-element children are skipped.
    for (const xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE) children.push_back(child);
    return children;
}

const xmlNode* FindElement(const xmlNode* parent, const char* name) {
    for (const xmlNode* child = parent->children; child; child = child->next)
        if (IsElement(child, name)) return child;
    return nullptr;
}

const xmlNode* NeedElement(const xmlNode* parent, const char* name) {
    const xmlNode* child = FindElement(parent, name);
    if (!child) throw CModelError(LineOf(parent), Format(Texts::kMissingElement, ElementName(parent).c_str(), name));
    return child;
}

std::string TextOf(const xmlNode* node) {
    // xmlNodeGetContent joins the text of the node and all its descendants into a new string,
    // which is freed here; a null result gives an empty text.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string NeedText(const xmlNode* parent, const char* name) { return TextOf(NeedElement(parent, name)); }

std::string FindText(const xmlNode* parent, const char* name) {
    const xmlNode* child = FindElement(parent, name);
    return child ? TextOf(child) : std::string();
}

long long NumberOf(const xmlNode* node) {
    std::string text = TextOf(node);
    // errno is cleared first so that an ERANGE left by an earlier call is not taken as overflow
    // here.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a decimal number: "12" gives 12 and leading whitespace is accepted by
    // strtoll, but "12x", an empty text and a value beyond the range of long long are all errors.
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw CModelError(LineOf(node), Format(Texts::kNotANumber, ElementName(node).c_str(), text.c_str()));
    return value;
}

}  // namespace brantic
