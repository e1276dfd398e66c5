// The process-wide scanner, its output and the text of the last error.
#include "ortavel/ortavel.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "objectfile/exceptions.h"
#include "texts.h"

FILE* g_output = nullptr;
CScanner* g_scanner = nullptr;

namespace {

constexpr std::size_t kErrorBufferBytes = 256;

char s_aErrorBuffer[kErrorBufferBytes];
FILE* s_pOpenedOutput = nullptr;  // the file ortavel_init opened, which is ours to close

// Room for a text longer than the fixed buffer holds.
std::vector<char>& LongErrorBuffer() {
    static std::vector<char> buffer;
    return buffer;
}

}  // namespace

char* g_buff = s_aErrorBuffer;

namespace {

[[noreturn]] void Fail(const std::string& text) {
    char* buffer = s_aErrorBuffer;
    if (text.size() >= kErrorBufferBytes) {
        LongErrorBuffer().resize(text.size() + 1);
        buffer = LongErrorBuffer().data();
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    g_buff = buffer;
    throw ObjectFile::general_error(text);
}

std::string Format(const char* pattern, const char* argument) {
    const int length = std::snprintf(nullptr, 0, pattern, argument);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, argument);
    return text;
}

void CloseOpenedOutput() {
    if (!s_pOpenedOutput) return;
    std::fclose(s_pOpenedOutput);
    if (g_output == s_pOpenedOutput) g_output = nullptr;
    s_pOpenedOutput = nullptr;
}

void OpenOutput(const char* output) {
    CloseOpenedOutput();
    if (std::strcmp(output, OrtavelTexts::kStandardOutput) == 0) {
        g_output = stdout;
        return;
    }
    FILE* file = std::fopen(output, "w");
    if (!file) Fail(Format(OrtavelTexts::kCannotCreateOutput, output));
    s_pOpenedOutput = g_output = file;
}

}  // namespace

CScanner* ortavel_init(const char* input, const char* output) {
    if (!input) Fail(OrtavelTexts::kNoInput);
    if (output) OpenOutput(output);
    auto scanner = std::make_unique<CScanner>(input);
    delete g_scanner;
    g_scanner = scanner.release();
    return g_scanner;
}

void ortavel_deinit() {
    delete g_scanner;
    g_scanner = nullptr;
    CloseOpenedOutput();
    g_output = nullptr;
}

FILE* ortavel_get_output() { return g_output; }

int ortavel_dataddr() { return g_scanner ? g_scanner->GetDataAddr() : 0; }

int ortavel_dsmyylex() {
    if (!g_scanner) Fail(OrtavelTexts::kNoScanner);
    return g_scanner->yylex();
}
