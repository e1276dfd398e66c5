// Compiles arbitrary bytes in-process as a description, with the compiler
// state reset before and freed after every run: the whole compilation, with
// the model written to memory and checked by an XML parser.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <libxml/parser.h>

#include "session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Syntax errors go to stdout and diagnostics to stderr: long runs would
    // only fill the disk with them. Only the stream object is replaced: the
    // fuzzer's and the sanitizers' reports still reach descriptor 2.
    // libFuzzer ignores what this returns: a failure ends the run.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    FILE* quiet = std::fopen("/dev/null", "w");
    if (quiet == nullptr) std::abort();
    stderr = quiet;
    return 0;
}

namespace {

// Whether an XML parser takes the model as it stands. The parser's limits
// on depth and text size are lifted: they are not faults of the model's form.
bool well_formed(const char* text, size_t length) {
    xmlDoc* document = xmlReadMemory(text, static_cast<int>(length), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    xmlFreeDoc(document);
    return document != nullptr;
}

FILE* open_input(const uint8_t* data, size_t length) {
    // An empty buffer cannot be opened as a stream; /dev/null reads as empty.
    return length > 0 ? fmemopen(const_cast<uint8_t*>(data), length, "r") : std::fopen("/dev/null", "r");
}

session_options fuzz_options() {
    session_options options;
    options.warning = 1;  // every warning's code runs
    return options;
}

void compile_once(const uint8_t* data, size_t length) {
    FILE* input = open_input(data, length);
    if (input == nullptr) return;
    char* model = nullptr;
    size_t model_length = 0;
    FILE* out = open_memstream(&model, &model_length);
    if (out != nullptr) {
        int failed = session_compile(input, out, fuzz_options());
        std::fclose(out);
        if (failed == 0 && !well_formed(model, model_length)) std::abort();
    }
    std::free(model);
    std::fclose(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t length) {
    compile_once(data, length);
    return 0;
}
