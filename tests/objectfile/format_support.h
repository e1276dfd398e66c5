#ifndef TESTS_OBJECTFILE_FORMAT_SUPPORT_H
#define TESTS_OBJECTFILE_FORMAT_SUPPORT_H
// Object files as lists of lines, the small example file, and naming what a call throws.
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectfile/exceptions.h"
#include "objectfile/object_file.h"
#include "program.h"
#include "thrown.h"

namespace format_support {

constexpr int kStampLine = 3;

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// Every line but the time stamp.
inline std::vector<std::string> WithoutStamp(std::vector<std::string> lines) {
    if (lines.size() > kStampLine) lines.erase(lines.begin() + kStampLine);
    return lines;
}

inline std::string SmallFileText() { return harness::readFile(std::string(TEST_DATA_DIR) + "/format_small.obj"); }

// The example: word length 4, byte order 1, relocatable; one text section main
// with three words, one relocation and one line entry; the public symbol main.
inline std::unique_ptr<ObjectFile::CObjectFile> SmallObject() {
    using namespace ObjectFile;
    auto file = std::make_unique<CObjectFile>(4, boFirst, true);
    CSection* main = file->CreateSection(CSection::stText, "main");
    main->AddData("101000111100", nullptr);
    CSymbol* symbol = file->CreateSymbolTable()->LookUpSymbol("main");
    symbol->SetType(CSymbol::stPublic);
    symbol->SetSection(main);
    symbol->GetExpansion().SetFileName("t.s");
    CRelocation relocation;
    relocation.SetMemoryAddress(1);
    relocation.SetAddressSize(1);
    relocation.SetAddressHighBit(3);
    relocation.SetSymbol(symbol);
    main->AddRelocation(relocation);
    main->AddLineInfo(CReference(7, 0));
    return file;
}

using ::Thrown;

}  // namespace format_support

#endif
