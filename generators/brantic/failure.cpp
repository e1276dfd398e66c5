/*
 * Builds the layer's error types. CModelError records a line, an optional operation name and a
 * flag for messages that are already complete. Message turns those into one printed line for a
 * named model. CBranticError carries that line out of the library as a std::runtime_error.
 */
#include "failure.h"

#include "texts.h"

CBranticError::CBranticError(const std::string& line) : std::runtime_error(line) {}

// Defined here so that the class's type information lives in the library.
CBranticError::~CBranticError() = default;

namespace brantic {

CModelError::CModelError(long line, const std::string& detail) : std::runtime_error(detail), m_nLine(line) {}

CModelError CModelError::Whole(const std::string& message) {
    CModelError error(0, message);
    error.m_bWhole = true;
    return error;
}

CModelError CModelError::Of(const std::string& operation, long line, const std::string& detail) {
    CModelError error(line, detail);
    error.m_sOperation = operation;
    return error;
}

void CModelError::SetOperation(const std::string& operation) {
    if (m_sOperation.empty()) m_sOperation = operation;
}

std::string CModelError::Message(const std::string& modelName) const {
    const char* name = modelName.c_str();
    if (m_bWhole) return what();
    if (!m_sOperation.empty()) return Format(Texts::kAtOperation, name, m_nLine, m_sOperation.c_str(), what());
    if (m_nLine > 0) return Format(Texts::kAtLine, name, m_nLine, what());
    return Format(Texts::kInModel, name, what());
}

}  // namespace brantic
