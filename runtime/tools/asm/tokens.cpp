// The values of the tokens that the scanner of a generated assembler hands
// to its parser, and the names its messages give them.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vesktool/assembler.h"

AsmNumber asm_number(const char* text) {
    bool negative = *text == '-';
    const char* digits = negative ? text + 1 : text;
    int base = 10;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) base = 16;
    if (digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) base = 2;
    if (base != 10) digits += 2;
    errno = 0;
    unsigned long long magnitude = std::strtoull(digits, nullptr, base);
    bool valid = errno != ERANGE && magnitude <= (negative ? 0x80000000ULL : 0xFFFFFFFFULL);
    long long value = valid ? static_cast<long long>(magnitude) : 0;
    return AsmNumber{negative ? -value : value, valid};
}

std::ptrdiff_t asm_token_name(char* result, const char* name) {
    std::string text = name;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string plain;
        for (size_t i = 1; i + 1 < text.size(); ++i) {
            if (text[i] == '\\' && i + 2 < text.size()) ++i;
            plain += text[i];
        }
        text = plain;
    }
    if (result) std::memcpy(result, text.c_str(), text.size() + 1);
    return static_cast<std::ptrdiff_t>(text.size());
}
