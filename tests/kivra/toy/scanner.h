#ifndef TOY_SCANNER_H
#define TOY_SCANNER_H
// The tokens of one source line of the toy assembly language: names,
// numbers (decimal, 0x, 0b, a leading '-') and single punctuation characters;
// blanks separate them and ';' ends the line.
#include <cstdint>
#include <string>

namespace Toy {

class CLine {
public:
    CLine(const char* begin, const char* end);

    // Nothing left but blanks and a comment.
    bool AtEnd();
    // Takes the character when it comes next.
    bool Accept(char c);
    // A name ([A-Za-z_.][A-Za-z0-9_.]*) when one comes next.
    bool Name(std::string& name);
    // A number when one comes next; false with *pOverflow set for one beyond
    // 32 bits (signed or unsigned).
    bool Number(std::int64_t& value, bool* pOverflow);
    // Whether a number comes next (without taking it).
    bool NumberAhead();

private:
    void SkipBlanks();

    const char* m_pNext;
    const char* m_pEnd;
};

}  // namespace Toy

#endif
