// Arbitrary bytes as an object file: loading must either succeed or throw one
// of the library's exceptions, a load of the section data alone must agree
// with it, and whatever loads must save and load again to the same file (the
// time stamp line aside).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "fuzz_temp_files.h"
#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"
#include "thrown.h"

namespace {

constexpr int kStampLine = 3;

std::string WithoutStamp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream kept;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n)
        if (n != kStampLine) kept << line << '\n';
    return kept.str();
}

[[noreturn]] void Fault(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

// "<class>: <what()>" of the library's exception that refused the load, or ""
// when it loaded; any other exception is a fault.
std::string Refusal(const std::function<void()>& load) {
    const std::string thrown = Thrown(load);
    if (thrown.rfind("out_of_range: ", 0) == 0 || thrown.rfind("other: ", 0) == 0) Fault("load threw " + thrown);
    return thrown == "nothing" ? "" : thrown;
}

// Loads and saves; false when either was refused.
bool LoadAndSave(const std::string& from, const std::string& to) {
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    if (!Refusal([&] { file.LoadFile(from); }).empty()) return false;
    try {
        file.SaveFile(to);
    } catch (const ObjectFile::general_error&) {
        return false;  // loaded content the format cannot carry back
    }
    return true;
}

// A load of the section data alone refuses what the full load refuses, with
// the same error, and otherwise keeps the same sections and words.
void CompareSectionDataLoad(const std::string& input) {
    ObjectFile::CObjectFile whole(0, ObjectFile::boNotSet, true), words(0, ObjectFile::boNotSet, true);
    const std::string refused = Refusal([&] { whole.LoadFile(input); });
    if (Refusal([&] { words.LoadSectionData(input); }) != refused) Fault("the section data load refuses otherwise");
    if (!refused.empty()) return;
    if (words.SectionsCount() != whole.SectionsCount() || words.GetWordLength() != whole.GetWordLength())
        Fault("the section data load keeps other sections");
    for (int s = 0; s < whole.SectionsCount(); ++s) {
        const ObjectFile::CSection &a = *whole.GetSection(s), &b = *words.GetSection(s);
        if (a.GetName() != b.GetName() || a.GetType() != b.GetType() ||
            a.GetMemoryAddress() != b.GetMemoryAddress() || a.SectionDataCount() != b.SectionDataCount())
            Fault("the section data load keeps another section");
        for (int i = 0; i < a.SectionDataCount(); ++i)
            if (a.GetSectionData()->Word(i) != b.GetSectionData()->Word(i))
                Fault("the section data load keeps other words");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzTempFiles files("fuzz_objectfile", {"in", "first", "second"});
    const std::string &input = files[0], &first = files[1], &second = files[2];
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CompareSectionDataLoad(input);
    if (LoadAndSave(input, first) && (!LoadAndSave(first, second) || WithoutStamp(first) != WithoutStamp(second)))
        Fault("saved file does not load back the same");
    return 0;
}
