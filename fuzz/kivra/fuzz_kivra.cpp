// Arbitrary text as a toy assembly source, assembled in both passes through
// libkivra as a generated assembler does. Nothing may crash, and a run that
// reports success must save both files and load them again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "fuzz_temp_files.h"
#include "kivra/codegen.h"
#include "toy.h"

namespace {

void SaveAndLoad(ObjectFile::CObjectFile* file, const std::string& path) {
    if (!file) return;
    try {
        file->SaveFile(path);
        ObjectFile::CObjectFile loaded(0, ObjectFile::boNotSet, false);
        loaded.LoadFile(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "a successful run did not save and load again: %s\n", e.what());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The assembler's diagnostics would drown the fuzzer's own report, which
    // keeps the streams it took at start; sanitizer reports go to the descriptor.
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    if (quiet) stdout = stderr = quiet;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A section first: the fatal error without one ends the process by design.
    const std::string text = ".text\n" + std::string(reinterpret_cast<const char*>(data), size);
    CCodeGen cg(Toy::kFirstNonterminal, Toy::kLastNonterminal, Toy::MemoryDescription);
    cg.SetFileName("fuzz.s");
    try {
        cg.Start();
        Toy::AssemblePass(cg, text);
        cg.StartPass(2);
        Toy::AssemblePass(cg, text);
    } catch (const std::exception&) {
        return 0;  // the object file library refused a field: reported by the assembler as a fatal error
    }
    if (cg.PrintFinalResume(true)) {
        const CFuzzTempFiles files("fuzz_kivra", {"abs", "rel"});
        SaveAndLoad(cg.GetAbsObjFile(), files[0]);
        SaveAndLoad(cg.GetRelObjFile(), files[1]);
    }
    return 0;
}
