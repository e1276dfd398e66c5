#ifndef OBJECTFILE_INT_H
#define OBJECTFILE_INT_H
// One signed 32-bit number and the text conversions of every number in an
// object file: decimal for the fields, base 2 for relocated fields.
#include <string>

#include "vesk/marbrel_export.h"

namespace ObjectFile {

class MARBREL_EXPORT Int {
public:
    Int(int value) : m_nValue(value) {}
    // Parse(text, 10).
    explicit Int(const std::string& text);

    int Value() const { return m_nValue; }
    // Decimal text of the value.
    std::string ToString() const;

    // The text read as strtol reads it in the base (leading blanks and a sign allowed).
    // invalid_format "Invalid format of number" when any character is left over;
    // std::overflow_error "Number is out of range" outside the 32-bit range.
    static int Parse(const std::string& text, int base);

    // Base 10: the decimal text; width is ignored.
    // Base 2: width digits, most significant first; the first is the sign digit
    // ('1' for a negative value) and the rest are bits 0 to width-2. Bits above 31
    // repeat the sign, so a wide field holds the value sign-extended.
    // std::invalid_argument "Argument is less then zero" for a negative width.
    static std::string ToString(int value, int base, int width);
    // As above without a sign: base-2 digit k from the right is bit k (0 above 31).
    static std::string ToString(unsigned int value, int base, int width);

private:
    int m_nValue;
};

}  // namespace ObjectFile

#endif
