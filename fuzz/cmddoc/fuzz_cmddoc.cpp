// Arbitrary bytes as a received command document: the reader must keep every
// result inside the text, and what it read must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sordane/document.h"

namespace {

// Tags of a rewritten document around its name and parameters.
constexpr size_t kTagsPerDocument = 64, kTagsPerParam = 16;

struct Read {
    bool ok;
    std::string name;
    std::vector<std::string> params;
};

Read readBack(TShContainer* c) {
    char* name = nullptr;
    char* argv[kMaxCmdParams];
    int argc = -1;
    Read r{getCmdXMLDocument(&name, c, &argc, argv), "", {}};
    if (argc < 0 || argc > kMaxCmdParams || (!r.ok && argc != 0)) std::abort();
    const char* end = c->raw + c->capacity;
    if (r.ok) {
        if (name < c->text || name >= end) std::abort();
        r.name = name;
    }
    for (int i = 0; i < argc; ++i) {
        if (argv[i] < c->text || argv[i] >= end) std::abort();
        r.params.push_back(argv[i]);
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TShContainer in;
    allocShContainer(&in, static_cast<int>(size) + 5);
    std::memcpy(in.text, data, size);
    in.text[size] = '\0';
    const Read first = readBack(&in);
    releaseShContainer(&in);
    if (!first.ok) return 0;

    std::vector<const char*> argv;
    for (const std::string& p : first.params) argv.push_back(p.c_str());
    TShContainer out;
    allocShContainer(&out, static_cast<int>(size + kTagsPerDocument + kTagsPerParam * argv.size()));
    if (!createCmdXMLDocument(first.name.c_str(), &out, static_cast<int>(argv.size()), argv.data())) std::abort();
    const Read second = readBack(&out);
    releaseShContainer(&out);
    if (!second.ok || second.name != first.name || second.params != first.params) {
        std::fprintf(stderr, "document does not read back the same\n");
        std::abort();
    }
    return 0;
}
