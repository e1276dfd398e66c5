#ifndef BRANTIC_FAILURE_H
#define BRANTIC_FAILURE_H
// How the layer reports what stops a generation: inside, a CModelError
// travels to the library function that the program called; there it becomes
// the one line of a CBranticError, which leaves the library.
#include <stdexcept>
#include <string>

#include "brantic/error.h"
#include "format.h"

namespace brantic {

class CModelError : public std::runtime_error {
public:
    // A problem at a line of the model (0: the model as a whole), described by detail.
    CModelError(long line, const std::string& detail);
    // A problem already described in full (one of the whole messages of texts.h).
    static CModelError Whole(const std::string& message);
    // A problem of the named operation.
    static CModelError Of(const std::string& operation, long line, const std::string& detail);

    // The operation at fault, when there is one; the first one set stays.
    void SetOperation(const std::string& operation);
    // The line to print for the model of that name.
    std::string Message(const std::string& modelName) const;

private:
    bool m_bWhole = false;
    long m_nLine;
    std::string m_sOperation;
};

}  // namespace brantic

#endif
