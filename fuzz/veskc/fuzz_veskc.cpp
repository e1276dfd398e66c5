// Compiles arbitrary bytes in-process as a description, with the compiler
// state reset before and freed after every run: the whole compilation, with
// the model written to memory and checked to be well formed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The model is one CODE element of nested elements without attributes, and
// its text holds '&' only as the entities the compiler writes; a model that
// is not is a fault of the compiler.
bool well_formed(const char* text, size_t length) {
    std::vector<std::string> open;
    bool root_done = false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '&') {
            bool entity = false;
            for (const char* e : {"&lt;", "&gt;", "&amp;"})
                if (std::strncmp(text + i, e, std::strlen(e)) == 0) entity = true;
            if (!entity) return false;
            continue;
        }
        if (text[i] != '<') continue;
        const char* end = static_cast<const char*>(std::memchr(text + i, '>', length - i));
        if (end == nullptr) return false;
        bool closing = text[i + 1] == '/';
        std::string name(text + i + 1 + closing, end);
        if (name.empty() || name.find_first_of("</& ") != std::string::npos) return false;
        if (closing) {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
            root_done = open.empty();
        } else {
            if (root_done) return false;
            open.push_back(name);
        }
        i = static_cast<size_t>(end - text);
    }
    return root_done && open.empty();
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
