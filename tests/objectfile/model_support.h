#ifndef TESTS_OBJECTFILE_MODEL_SUPPORT_H
#define TESTS_OBJECTFILE_MODEL_SUPPORT_H
// Naming what a call throws, so that tables of failures compare one string.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectfile/exceptions.h"
#include "objectfile/section.h"
#include "thrown.h"

namespace model_support {

using ::Thrown;

// The words of a section, none when it has no data.
inline std::vector<std::string> Words(const ObjectFile::CSection& section) {
    std::vector<std::string> words;
    for (int i = 0; i < section.SectionDataCount(); ++i) words.push_back(section.GetSectionData()->Get(i));
    return words;
}

// A relocation whose field is given as the caller of AddData gives it: first and last digit.
inline ObjectFile::CRelocation Field(int firstDigit, int lastDigit, int type = 0, int displacement = 0) {
    ObjectFile::CRelocation r;
    r.SetAddressLowBit(firstDigit);
    r.SetAddressHighBit(lastDigit);
    r.SetType(type);
    r.SetDisplacement(displacement);
    return r;
}

}  // namespace model_support

#endif
