/*
 * Defines four exception types, each building its full message once, at construction, and
 * returning it from what(). syntax_error puts the line number in front of the message,
 * general_error puts a fixed label in front, and the other two keep the message as given.
 */
#include "objectfile/exceptions.h"

#include <utility>

namespace ObjectFile {

file_error::file_error(std::string message) : m_sMessage(std::move(message)) {}
file_error::~file_error() = default;
const char* file_error::what() const noexcept { return m_sMessage.c_str(); }

syntax_error::syntax_error(int line, std::string message)
    : m_nLine(line), m_sMessage("Line " + std::to_string(line) + ": " + message) {}
syntax_error::~syntax_error() = default;
const char* syntax_error::what() const noexcept { return m_sMessage.c_str(); }

general_error::general_error(std::string message) : m_sMessage("General error: " + message) {}
general_error::~general_error() = default;
const char* general_error::what() const noexcept { return m_sMessage.c_str(); }

invalid_format::invalid_format(std::string message) : m_sMessage(std::move(message)) {}
invalid_format::~invalid_format() = default;
const char* invalid_format::what() const noexcept { return m_sMessage.c_str(); }

}  // namespace ObjectFile
