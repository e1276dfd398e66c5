/*
 * Scans one line of toy assembler source, held as a cursor over the characters from begin to end.
 * Each reader first skips blanks and treats a ';' as the end of the line. Accept and Name then
 * move the cursor only when a character or name matches. Number reads decimal, 0x hexadecimal or
 * 0b binary with an optional minus sign and checks the value against 32 bits.
 */
#include "scanner.h"

namespace Toy {

namespace {

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.'; }

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// The value of c as a digit of the base, or -1.
int Digit(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    // A value at or above the base is no digit: '2' in base 2, or 'a' (10) in base 10.
    return value < base ? value : -1;
}

constexpr std::int64_t kLargest = 0xFFFFFFFF;  // the largest unsigned 32-bit value

}  // namespace

CLine::CLine(const char* begin, const char* end) : m_pNext(begin), m_pEnd(end) {}

void CLine::SkipBlanks() {
    while (m_pNext < m_pEnd && (*m_pNext == ' ' || *m_pNext == '\t' || *m_pNext == '\r')) ++m_pNext;
    if (m_pNext < m_pEnd && *m_pNext == ';') m_pNext = m_pEnd;
}

bool CLine::AtEnd() {
    SkipBlanks();
    return m_pNext == m_pEnd;
}

bool CLine::Accept(char c) {
    SkipBlanks();
    if (m_pNext == m_pEnd || *m_pNext != c) return false;
    ++m_pNext;
    return true;
}

bool CLine::Name(std::string& name) {
    SkipBlanks();
    if (m_pNext == m_pEnd || !IsNameStart(*m_pNext)) return false;
    const char* start = m_pNext;
    while (m_pNext < m_pEnd && IsNameChar(*m_pNext)) ++m_pNext;
    name.assign(start, m_pNext);
    return true;
}

bool CLine::NumberAhead() {
    SkipBlanks();
    const char* p = m_pNext;
    if (p < m_pEnd && *p == '-') ++p;
    return p < m_pEnd && *p >= '0' && *p <= '9';
}

bool CLine::Number(std::int64_t& value, bool* pOverflow) {
    *pOverflow = false;
    if (!NumberAhead()) return false;
    const bool negative = *m_pNext == '-';
    if (negative) ++m_pNext;
    int base = 10;
    // The prefix counts only when a digit of its base follows, so "0x" alone reads 0 and then
    // fails on the name character 'x'.
    if (m_pEnd - m_pNext > 2 && m_pNext[0] == '0' && (m_pNext[1] == 'x' || m_pNext[1] == 'b') &&
        Digit(m_pNext[2], m_pNext[1] == 'x' ? 16 : 2) >= 0) {
        base = m_pNext[1] == 'x' ? 16 : 2;
        m_pNext += 2;
    }
    std::int64_t magnitude = 0;
    for (int d; m_pNext < m_pEnd && (d = Digit(*m_pNext, base)) >= 0; ++m_pNext) {
        magnitude = magnitude * base + d;
        // Anything above 0xFFFFFFFF overflows, and zeroing keeps later multiplications within the
        // 64-bit value.
        if (magnitude > kLargest) *pOverflow = true;
        if (*pOverflow) magnitude = 0;  // the rest of the digits are read and dropped
    }
    // A name character straight after the digits makes no number.
    if (m_pNext < m_pEnd && IsNameChar(*m_pNext)) return false;
    // A negative value may reach 2^31 while a positive one may reach 4294967295: -2147483648
    // passes and -2147483649 overflows.
    if (negative && magnitude > kLargest / 2 + 1) *pOverflow = true;
    value = negative ? -magnitude : magnitude;
    // Returns false on overflow, with value still set.
    return !*pOverflow;
}

}  // namespace Toy
