#include "format_fields.h"

#include <climits>
#include <string>
#include <string_view>

#include "format_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/int.h"
#include "objectfile/stream.h"

namespace ObjectFile {
namespace Fields {

void Refuse(const CInputStream& in) { throw syntax_error(in.PrevLine(), Texts::kSyntaxError); }

int ReadNumber(CInputStream& in) {
    const std::string_view token = in.GetToken();
    // Up to nine plain digits, most numbers of a file, read without the C
    // library; anything else as Int::Parse reads it.
    constexpr std::size_t kSafeDigits = 9;
    if (!token.empty() && token.size() <= kSafeDigits) {
        int value = 0;
        std::size_t i = 0;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) value = value * 10 + (token[i] - '0');
        if (i == token.size()) return value;
    }
    return Int::Parse(std::string(token), 10);
}

int ReadCount(CInputStream& in) {
    const int count = ReadNumber(in);
    if (count < 0) Refuse(in);
    return count;
}

void ReadConstant(CInputStream& in) {
    if (ReadNumber(in) != 1) Refuse(in);
}

char ReadLetter(CInputStream& in) { return in.GetLine(1)[0]; }

std::string ReadName(CInputStream& in) {
    const int length = ReadNumber(in);
    return in.GetLine(length);
}

void WriteName(COutputStream& out, const std::string& name) {
    WriteNumber(out, CheckedLines(static_cast<std::int64_t>(name.size())));
    out.WriteLine(name);
}

int CheckedLines(std::int64_t lines) {
    if (lines > INT_MAX) throw general_error(Texts::kTooLarge);
    return static_cast<int>(lines);
}

// A character at a time: find_first_of would search its set for each one,
// and every symbol's name is checked before a file is written.
bool IsToken(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r' || (c == '/' && i + 1 < text.size() && text[i + 1] == '/')) return false;
    }
    return true;
}

bool IsName(const std::string& text) {
    for (const char c : text)
        if (c == '\n' || c == '\r') return false;
    return true;
}

bool IsDataWord(std::string_view word, int wordLength, bool last) {
    const std::int64_t length = static_cast<std::int64_t>(word.size());
    const bool lengthOk = length == wordLength || (last && length > 0 && length < wordLength);
    if (!lengthOk) return false;
    // '0' and '1' differ in the lowest bit only; no early exit, so the loop runs wide.
    unsigned char stray = 0;
    for (const char c : word) stray |= static_cast<unsigned char>((c | 1) ^ '1');
    return stray == 0;
}

}  // namespace Fields
}  // namespace ObjectFile
