// Arbitrary bytes as an object file: loading must either succeed or throw one
// of the library's exceptions, and whatever loads must save and load again to
// the same file (the time stamp line aside).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"

namespace {

constexpr int kStampLine = 3;

std::string TempPath(const char* tag) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/fuzz_objectfile." + std::to_string(getpid()) + "." + tag;
}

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

const std::string kInput = TempPath("in"), kFirst = TempPath("first"), kSecond = TempPath("second");

void RemoveTempFiles() {
    for (const std::string* path : {&kInput, &kFirst, &kSecond}) std::remove(path->c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(RemoveTempFiles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(kInput, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (LoadAndSave(kInput, kFirst)) {
        if (!LoadAndSave(kFirst, kSecond) || WithoutStamp(kFirst) != WithoutStamp(kSecond)) {
            std::fprintf(stderr, "saved file does not load back the same\n");
            std::abort();
        }
    }
    return 0;
}
