// The process-wide scanner, its output and the text of the last error.
#include "ortavel/ortavel.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "error.h"
#include "texts.h"

FILE* g_output = nullptr;
CScanner* g_scanner = nullptr;

namespace {

FILE* s_pOpenedOutput = nullptr;  // the file ortavel_init opened, which is ours to close

// The output names the input file itself (the same file through another
// name, a link or a symbolic link included), which opening it would empty.
bool IsTheInput(const char* input, const char* output) {
    struct stat in {};
    struct stat out {};
    return stat(input, &in) == 0 && stat(output, &out) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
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
    if (!file) OrtavelError::Throw(OrtavelError::Format(OrtavelTexts::kCannotCreateOutput, output));
    s_pOpenedOutput = g_output = file;
}

// The checks and the output of both forms of ortavel_init.
void PrepareOutput(const char* input, const char* output) {
    if (!input) OrtavelError::Throw(OrtavelTexts::kNoInput);
    // Refused before anything is opened for writing.
    if (output && std::strcmp(output, OrtavelTexts::kStandardOutput) != 0 && IsTheInput(input, output))
        OrtavelError::Throw(OrtavelError::Format(OrtavelTexts::kOutputIsInput, output));
    if (output) OpenOutput(output);
}

CScanner* Install(std::unique_ptr<CScanner> scanner) {
    delete g_scanner;
    g_scanner = scanner.release();
    return g_scanner;
}

}  // namespace

CScanner* ortavel_init(const char* input, const char* output) {
    PrepareOutput(input, output);
    return Install(std::make_unique<CScanner>(input));
}

CScanner* ortavel_init(const char* input, std::unique_ptr<ObjectFile::CObjectFile> loaded, const char* output) {
    PrepareOutput(input, output);
    return Install(std::make_unique<CScanner>(input, std::move(loaded)));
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
    if (!g_scanner) OrtavelError::Throw(OrtavelTexts::kNoScanner);
    return g_scanner->yylex();
}

int ortavel_dsmyyread(char* bits, int count) {
    if (!g_scanner) OrtavelError::Throw(OrtavelTexts::kNoScanner);
    return g_scanner->Read(bits, count);
}
