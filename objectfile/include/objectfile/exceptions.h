#ifndef OBJECTFILE_EXCEPTIONS_H
#define OBJECTFILE_EXCEPTIONS_H
// The object file library's exceptions. Each carries its finished message,
// which what() returns for as long as the exception lives.
#include <exception>
#include <string>

#include "vesk/marbrel_export.h"

namespace ObjectFile {

// A file that cannot be opened, written, or ends too early.
class MARBREL_EXPORT file_error : public std::exception {
public:
    explicit file_error(std::string message);
    ~file_error() override;
    const char* what() const noexcept override;

private:
    std::string m_sMessage;
};

// A malformed object file: "Line <line>: <message>", line being a 0-based line address.
class MARBREL_EXPORT syntax_error : public std::exception {
public:
    syntax_error(int line, std::string message);
    ~syntax_error() override;
    const char* what() const noexcept override;
    int Line() const { return m_nLine; }

private:
    int m_nLine;
    std::string m_sMessage;
};

// A refused operation or an inconsistency: "General error: <message>".
class MARBREL_EXPORT general_error : public std::exception {
public:
    explicit general_error(std::string message);
    ~general_error() override;
    const char* what() const noexcept override;

private:
    std::string m_sMessage;
};

// Text that does not convert: a number, a string length, a calendar time, a relocation field.
class MARBREL_EXPORT invalid_format : public std::exception {
public:
    explicit invalid_format(std::string message);
    ~invalid_format() override;
    const char* what() const noexcept override;

private:
    std::string m_sMessage;
};

}  // namespace ObjectFile

#endif
