// toy_asm -i source -o output: assembles the source in two passes and saves
// output.abs and output.rel, each when the source made it; nothing after errors.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>

#include "kivra/codegen.h"
#include "toy.h"
#include "zantrum/argpars.h"
#include "zantrum/exceptions.h"

namespace {

// Format for FatalError, filled with the input path.
constexpr const char* kCannotOpen = "Could not open file '%s'.";
constexpr const char* kAbsoluteSuffix = ".abs";
constexpr const char* kRelocatableSuffix = ".rel";

// Reads the whole file in 64 KiB chunks, reserving its size first when it is a regular file. It
// returns false when the file cannot be opened or a read fails, while an empty file gives empty
// text and true.
bool ReadSource(const char* path, std::string& text) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode)) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

// Both files or neither: a file saved before a later one fails is removed.
void Save(CCodeGen& cg, const std::string& output) {
    const std::string absolute = output + kAbsoluteSuffix;
    bool savedAbsolute = false;
    try {
        if (ObjectFile::CObjectFile* file = cg.GetAbsObjFile()) {
            file->SaveFile(absolute);
            savedAbsolute = true;
        }
        // If this save throws, the .abs file just written is removed before FatalError reports the
        // exception's text.
        if (ObjectFile::CObjectFile* file = cg.GetRelObjFile()) file->SaveFile(output + kRelocatableSuffix);
    } catch (const std::exception& e) {
        if (savedAbsolute) std::remove(absolute.c_str());
        cg.FatalError("%s", e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    char* input = nullptr;
    char* output = nullptr;
    try {
        zantrum_argpars_P2(argc, argv, &input, &output);
        // A missing -i or -o prints the usage to stdout and ends with status 1.
        if (!input || !output) throw VeskExceptions::general_error(usageP2(argc, argv));
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }

    CCodeGen cg(Toy::kFirstNonterminal, Toy::kLastNonterminal, Toy::MemoryDescription);
    // The name is set before reading so that a fatal open error already carries it.
    cg.SetFileName(input);
    std::string text;
    if (!ReadSource(input, text)) cg.FatalError(kCannotOpen, input);
    try {
        cg.Start();
        // Both passes read the same text; an exception from either ends the run through
        // FatalError.
        Toy::AssemblePass(cg, text);
        cg.StartPass(2);
        Toy::AssemblePass(cg, text);
    } catch (const std::exception& e) {
        cg.FatalError("%s", e.what());
    }
    // After errors, the summary is printed and nothing is saved.
    if (!cg.PrintFinalResume(true)) return 1;
    Save(cg, output);
    cg.Close();
    return 0;
}
