/*
 * Builds the message for a parse error. When the token met is an operand, an instruction and the
 * operand's text are known, and the parser could take an operand there, the message names the
 * operand and the instruction. Otherwise it rebuilds bison's verbose wording from the token met
 * and the expected tokens; a met token with no name gives only "syntax error".
 */
#include "syntax_error.h"

#include <algorithm>
#include <cstdio>

namespace vesktool {

namespace {

constexpr const char* kTxtOperand = "Operand '%s' of '%s' matches none of its forms";
// The pieces of bison's verbose message.
constexpr const char* kParserError = "syntax error";
constexpr const char* kParserUnexpected = ", unexpected ";
constexpr const char* kParserExpecting = ", expecting ";
constexpr const char* kParserOr = " or ";
// The parser names what it could take instead only up to this many tokens.
constexpr int kMostExpected = 4;

// A first snprintf with no buffer measures the text, and a second one writes it into a string of
// exactly that length; a negative measure gives an empty string.
std::string Formatted(const char* format, const char* first, const char* second) {
    const int length = std::snprintf(nullptr, 0, format, first, second);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(&text[0], text.size() + 1, format, first, second);
    return text;
}

}  // namespace

std::string SyntaxErrorText(AsmToken met, const AsmToken* expected, int count, const char* text,
                            const char* instruction) {
    const bool operandDue =
        std::any_of(expected, expected + count, [](const AsmToken& token) { return token.m_bOperand; });
    if (instruction && text && met.m_pName && met.m_bOperand && operandDue)
        return Formatted(kTxtOperand, text, instruction);
    std::string message = kParserError;
    if (!met.m_pName) return message;
    message += kParserUnexpected;
    message += met.m_pName;
    // With five or more expected tokens only the unexpected one is named, as in "syntax error,
    // unexpected NUMBER".
    if (count > kMostExpected) return message;
    for (int i = 0; i < count; ++i) {
        message += i == 0 ? kParserExpecting : kParserOr;
        message += expected[i].m_pName;
    }
    return message;
}

}  // namespace vesktool
