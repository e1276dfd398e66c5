/*
 * Loads the named model file and reads it into the caller's grammar, resources and coding root.
 * CModelError is turned into CBranticError with a message built for the file name.
 */
#include "brantic/parser.h"

#include "failure.h"
#include "model_document.h"
#include "model_reader.h"
#include "texts.h"

CParser::CParser(const char* fileName) : m_bNamed(fileName != nullptr), m_sFileName(fileName ? fileName : "") {}

CParser::~CParser() = default;

void CParser::Parse(CGrammar* grammar, CResources* resources, CCodingRoot* codingRoot) {
    // A null file name is accepted by the constructor and refused only here, when parsing is asked
    // for.
    if (!m_bNamed) throw CBranticError(brantic::Texts::kNoModelName);
    try {
        std::unique_ptr<brantic::CModelDocument> document = brantic::CModelDocument::Load(m_sFileName);
        brantic::ReadModel(document->Root(), *grammar, *resources, *codingRoot);
    } catch (const brantic::CModelError& error) {
        throw CBranticError(error.Message(m_sFileName));
    }
}
