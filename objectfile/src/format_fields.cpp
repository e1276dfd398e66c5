#include "format_fields.h"

#include <climits>

#include "format_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/int.h"
#include "objectfile/stream.h"

namespace ObjectFile {
namespace Fields {

void Refuse(const CInputStream& in) { throw syntax_error(in.PrevLine(), Texts::kSyntaxError); }

int ReadNumber(CInputStream& in) { return Int::Parse(in.GetLine(), 10); }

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

void WriteNumber(COutputStream& out, int value) { out.WriteLine(Int::ToString(value, 10, 0)); }

void WriteName(COutputStream& out, const std::string& name) {
    WriteNumber(out, CheckedLines(static_cast<std::int64_t>(name.size())));
    out.WriteLine(name);
}

int CheckedLines(std::int64_t lines) {
    if (lines > INT_MAX) throw general_error(Texts::kTooLarge);
    return static_cast<int>(lines);
}

bool IsToken(const std::string& text) {
    return text.find_first_of(" \n\r") == std::string::npos && text.find("//") == std::string::npos;
}

bool IsName(const std::string& text) { return text.find_first_of("\n\r") == std::string::npos; }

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
