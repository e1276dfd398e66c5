#ifndef ZANTRUM_EXCEPTIONS_H
#define ZANTRUM_EXCEPTIONS_H
// The exception classes of the tool family. Both derive directly from
// std::exception, are thrown by value and caught as std::exception by the
// programs, which print what() and a newline.
#include <exception>
#include <string>

#include "vesk/zantrum_export.h"

namespace VeskExceptions {

// what() is "General error: " followed by the text given.
class ZANTRUM_EXPORT general_error : public std::exception {
public:
    explicit general_error(const std::string& text);
    ~general_error() override;
    const char* what() const noexcept override;

private:
    std::string m_message;
};

// A usage error of a tool's parameters: what() is "Error in program parameters: "
// followed by the text given.
class ZANTRUM_EXPORT iparam_error : public std::exception {
public:
    explicit iparam_error(const std::string& text);
    ~iparam_error() override;
    const char* what() const noexcept override;

private:
    std::string m_message;
};

}  // namespace VeskExceptions

#endif
