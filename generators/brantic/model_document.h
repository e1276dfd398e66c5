#ifndef BRANTIC_MODEL_DOCUMENT_H
#define BRANTIC_MODEL_DOCUMENT_H
// The model as an XML tree (libxml2), and the few ways the reader walks it.
// Every failure is a CModelError.
#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace brantic {

// Larger models are refused before they are read.
constexpr long long kMaxModelBytes = 64LL * 1024 * 1024;

class CModelDocument {
public:
    // Reads and parses the named file.
    static std::unique_ptr<CModelDocument> Load(const std::string& fileName);
    // Parses a model held in memory; fileName only names it in messages.
    static std::unique_ptr<CModelDocument> FromText(const char* text, size_t size, const std::string& fileName);
    ~CModelDocument();
    CModelDocument(const CModelDocument&) = delete;
    CModelDocument& operator=(const CModelDocument&) = delete;

    // The CODE element.
    const xmlNode* Root() const { return xmlDocGetRootElement(m_pDocument); }

private:
    explicit CModelDocument(xmlDoc* document) : m_pDocument(document) {}
    xmlDoc* m_pDocument;
};

bool IsElement(const xmlNode* node, const char* name);
std::string ElementName(const xmlNode* node);
long LineOf(const xmlNode* node);
// The element children of a node, in document order.
std::vector<const xmlNode*> Elements(const xmlNode* parent);
// The first child element of that name, or null.
const xmlNode* FindElement(const xmlNode* parent, const char* name);
// The same, but a missing element is an error of the model.
const xmlNode* NeedElement(const xmlNode* parent, const char* name);
// The text of an element.
std::string TextOf(const xmlNode* node);
// The text of the child element of that name, which must exist.
std::string NeedText(const xmlNode* parent, const char* name);
// The text of the child element of that name; empty when there is none.
std::string FindText(const xmlNode* parent, const char* name);
// The text of an element read as a signed decimal number.
long long NumberOf(const xmlNode* node);

}  // namespace brantic

#endif
