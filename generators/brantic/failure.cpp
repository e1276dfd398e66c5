#include "failure.h"

#include <cstdio>
#include <cstdlib>

#include "texts.h"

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
    if (!m_sOperation.empty()) return Format(texts::kAtOperation, name, m_nLine, m_sOperation.c_str(), what());
    if (m_nLine > 0) return Format(texts::kAtLine, name, m_nLine, what());
    return Format(texts::kInModel, name, what());
}

void Fail(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    std::exit(1);
}

}  // namespace brantic
