#include "objectfile/stream.h"

#include <sys/stat.h>

#include <cstring>
#include <ios>
#include <stdexcept>
#include <string>

#include "objectfile/exceptions.h"
#include "utils_texts.h"

namespace ObjectFile {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// A sign and the ten digits of an int.
constexpr std::size_t kNumberChars = 11;

// The decimal digits of every number below 100, two characters each.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of the magnitude: log10 from the number of
// its bits (1233 / 4096 is just above log10 2), one more where it reaches
// the next power of ten.
std::size_t DigitCount(unsigned magnitude) {
    static constexpr unsigned kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    // 0 counts as 1, one digit; no power of ten above 1 is odd.
    const unsigned odd = magnitude | 1U;
    const unsigned bits = 32U - static_cast<unsigned>(__builtin_clz(odd));
    const unsigned below = (bits * 1233U) >> 12;
    return below + (odd >= kPowers[below] ? 1 : 0);
}

// The value in decimal at out, as std::to_string writes it; the end of the
// digits. Most lines of an object file are such numbers: their digits are
// written in place from the last, two at a time.
inline char* Decimal(char* out, int value) {
    unsigned magnitude = static_cast<unsigned>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0U - magnitude;
    }
    char* const end = out + DigitCount(magnitude);
    char* at = end;
    while (magnitude >= 100) {
        at -= 2;
        std::memcpy(at, kPairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(at - 2, kPairs + 2 * magnitude, 2);
    } else {
        at[-1] = static_cast<char>('0' + magnitude);
    }
    return end;
}

// A number's line when the buffer has no room for it, as any long line:
// apart, so that the common path keeps few registers.
__attribute__((noinline)) void WriteNumberLine(COutputStream& stream, int value) {
    stream.WriteLine(std::to_string(value));
}

}  // namespace

// ---- input ----

CInputStream::CInputStream(char delimiter) : m_cDelimiter(delimiter) {}

CInputStream::CInputStream(const std::string& name, char delimiter) : m_cDelimiter(delimiter) { OpenFile(name); }

CInputStream::~CInputStream() { CloseFile(); }

void CInputStream::OpenFile(const std::string& name) {
    CloseFile();
    m_File.clear();
    m_File.open(name, std::ios::in);
    if (!m_File.is_open()) throw file_error(UtilsTexts::kFileDoesNotOpen);
    // A directory opens for reading here but gives no line to read.
    struct stat info;
    const bool known = stat(name.c_str(), &info) == 0;
    if (known && S_ISDIR(info.st_mode)) {
        CloseFile();
        throw file_error(UtilsTexts::kFileDoesNotOpen);
    }
    if (known && S_ISREG(info.st_mode)) m_nSize = info.st_size;
    m_vChunk.resize(kChunkBytes);
}

void CInputStream::CloseFile() {
    if (m_File.is_open()) m_File.close();
    m_nLine = 0;
    m_nNext = m_nFilled = 0;
    m_bEnd = false;
    m_nSize = m_nConsumed = 0;
}

std::int64_t CInputStream::BytesLeft() const { return m_nSize > m_nConsumed ? m_nSize - m_nConsumed : 0; }

bool CInputStream::Eof() const { return !m_File.is_open() || m_bEnd; }

bool CInputStream::Refill() {
    m_nNext = 0;
    try {
        m_nFilled =
            m_File.is_open() ? static_cast<std::size_t>(m_File.rdbuf()->sgetn(m_vChunk.data(), kChunkBytes)) : 0;
    } catch (const std::ios_base::failure&) {
        // The file buffer reports a failed read with an exception of its own.
        throw file_error(UtilsTexts::kReadError);
    }
    if (m_nFilled == 0) m_bEnd = true;
    return m_nFilled > 0;
}

bool CInputStream::ReadRawLine() {
    m_sSpill.clear();
    bool spilled = false;
    bool terminated = false;
    for (;;) {
        if (m_nNext == m_nFilled && !Refill()) {
            m_pLine = m_sSpill.data();
            m_nLength = m_sSpill.size();
            break;
        }
        const char* begin = m_vChunk.data() + m_nNext;
        const std::size_t available = m_nFilled - m_nNext;
        const char* stop = static_cast<const char*>(std::memchr(begin, m_cDelimiter, available));
        if (!stop) {
            m_sSpill.append(begin, available);
            spilled = true;
            m_nNext = m_nFilled;
            continue;
        }
        m_nNext += static_cast<std::size_t>(stop - begin) + 1;
        if (spilled) {
            m_sSpill.append(begin, stop);
            m_pLine = m_sSpill.data();
            m_nLength = m_sSpill.size();
        } else {
            m_pLine = begin;
            m_nLength = static_cast<std::size_t>(stop - begin);
        }
        terminated = true;
        break;
    }
    m_nConsumed += static_cast<std::int64_t>(m_nLength) + (terminated ? 1 : 0);
    // Files written on another platform end their lines with CR LF; the CR is
    // part of the line end, not of the field.
    if (terminated && m_cDelimiter == '\n' && m_nLength > 0 && m_pLine[m_nLength - 1] == '\r') --m_nLength;
    return terminated;
}

std::string CInputStream::GetLine() { return std::string(GetToken()); }

std::string_view CInputStream::GetToken() {
    if (!ReadRawLine()) throw file_error(UtilsTexts::kUnexpectedEnd);
    std::size_t end = 0;
    while (end < m_nLength && m_pLine[end] != ' ' &&
           !(m_pLine[end] == '/' && end + 1 < m_nLength && m_pLine[end + 1] == '/'))
        ++end;
    ++m_nLine;
    return std::string_view(m_pLine, end);
}

std::string CInputStream::GetLine(int n) {
    if (n < 0) throw std::invalid_argument(UtilsTexts::kNegativeArgument);
    // The length comes from the file: compare it with the line actually read
    // rather than reserving room for it.
    ReadRawLine();
    if (m_nLength < static_cast<std::size_t>(n)) throw invalid_format(UtilsTexts::kStringLength);
    ++m_nLine;
    return std::string(m_pLine, static_cast<std::size_t>(n));
}

// ---- output ----

COutputStream::COutputStream(char delimiter) : m_cDelimiter(delimiter) {}

COutputStream::COutputStream(const std::string& name, char delimiter) : m_cDelimiter(delimiter) { OpenFile(name); }

COutputStream::~COutputStream() { Close(); }

void COutputStream::OpenFile(const std::string& name) {
    CloseFile();
    m_File.clear();
    m_vBuffer.resize(kChunkBytes);
    m_nBuffered = 0;
    // The chunks go to the file as they are.
    m_File.rdbuf()->pubsetbuf(nullptr, 0);
    m_File.open(name, std::ios::out | std::ios::trunc);
    if (!m_File.is_open()) throw file_error(UtilsTexts::kFileDoesNotOpen);
}

bool COutputStream::Close() {
    Flush();
    m_nLine = 0;
    const bool lost = m_bLost;
    m_bLost = false;
    if (!m_File.is_open()) return !lost;
    m_File.close();  // flushes; a refused flush sets failbit
    const bool ok = !m_File.fail() && !lost;
    m_File.clear();
    return ok;
}

void COutputStream::CloseFile() {
    if (!Close()) throw file_error(UtilsTexts::kWriteError);
}

// Apart from Room, where each line asks for room: a chunk is flushed once in thousands of lines.
__attribute__((noinline)) void COutputStream::Flush() {
    if (m_nBuffered == 0) return;
    const std::streamsize length = static_cast<std::streamsize>(m_nBuffered);
    if (m_File.rdbuf()->sputn(m_vBuffer.data(), length) != length) m_bLost = true;
    m_nBuffered = 0;
}

char* COutputStream::Room(std::size_t length) {
    if (m_vBuffer.size() - m_nBuffered <= length) {
        Flush();
        if (m_vBuffer.size() <= length) return nullptr;
    }
    return m_vBuffer.data() + m_nBuffered;
}

void COutputStream::WriteLine(std::string_view text) {
    ++m_nLine;
    char* out = Room(text.size());
    if (!out) {
        std::streambuf& file = *m_File.rdbuf();
        const std::streamsize size = static_cast<std::streamsize>(text.size());
        if (file.sputn(text.data(), size) != size || file.sputc(m_cDelimiter) == std::char_traits<char>::eof())
            m_bLost = true;
        return;
    }
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = m_cDelimiter;
    m_nBuffered += text.size() + 1;
}

void COutputStream::WriteNumber(int value) {
    char* out = Room(kNumberChars);
    if (!out) return WriteNumberLine(*this, value);
    ++m_nLine;
    char* end = Decimal(out, value);
    *end++ = m_cDelimiter;
    m_nBuffered += static_cast<std::size_t>(end - out);
}

void COutputStream::WriteNumber(int value, std::string_view comment) {
    constexpr std::string_view kMarker = "//";
    char* out = Room(kNumberChars + kMarker.size() + comment.size());
    if (!out) return WriteLine(std::to_string(value) + std::string(kMarker) + std::string(comment));
    ++m_nLine;
    char* end = Decimal(out, value);
    std::memcpy(end, kMarker.data(), kMarker.size());
    end += kMarker.size();
    if (!comment.empty()) std::memcpy(end, comment.data(), comment.size());
    end += comment.size();
    *end++ = m_cDelimiter;
    m_nBuffered += static_cast<std::size_t>(end - out);
}

}  // namespace ObjectFile
