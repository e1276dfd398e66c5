// Arbitrary bytes as an object file: loading must either succeed or throw one
// of the library's exceptions, and whatever loads must save and load again to
// the same file (the time stamp line aside).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "fuzz_temp_files.h"
#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"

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

// Loads and saves; false when either was refused. Any other exception escapes
// and is reported as a fault.
bool LoadAndSave(const std::string& from, const std::string& to) {
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    try {
        file.LoadFile(from);
    } catch (const ObjectFile::file_error&) {
        return false;
    } catch (const ObjectFile::syntax_error&) {
        return false;
    } catch (const ObjectFile::general_error&) {
        return false;
    } catch (const ObjectFile::invalid_format&) {
        return false;
    } catch (const std::overflow_error&) {
        return false;
    } catch (const std::invalid_argument&) {
        return false;  // a negative name length
    }
    try {
        file.SaveFile(to);
    } catch (const ObjectFile::general_error&) {
        return false;  // loaded content the format cannot carry back
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzTempFiles files("fuzz_objectfile", {"in", "first", "second"});
    const std::string &input = files[0], &first = files[1], &second = files[2];
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (LoadAndSave(input, first)) {
        if (!LoadAndSave(first, second) || WithoutStamp(first) != WithoutStamp(second)) {
            std::fprintf(stderr, "saved file does not load back the same\n");
            std::abort();
        }
    }
    return 0;
}
