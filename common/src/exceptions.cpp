#include "zantrum/exceptions.h"

namespace VeskExceptions {

general_error::general_error(const std::string& text) : m_message("General error: " + text) {}

// Out of line so that the class's type information lives in the library.
general_error::~general_error() = default;

const char* general_error::what() const noexcept { return m_message.c_str(); }

iparam_error::iparam_error(const std::string& text) : m_message("Error in program parameters: " + text) {}

iparam_error::~iparam_error() = default;

const char* iparam_error::what() const noexcept { return m_message.c_str(); }

}  // namespace VeskExceptions
