#ifndef OBJECTFILE_STREAM_H
#define OBJECTFILE_STREAM_H
// Line-oriented text streams with a line counter: the object file reader and
// writer address every field by its 0-based line number.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "vesk/marbrel_export.h"

namespace ObjectFile {

// Reads lines ended by the delimiter; with the line feed as delimiter, a line
// ended by CR LF reads as if it ended by the line feed alone.
class MARBREL_EXPORT CInputStream {
public:
    explicit CInputStream(char delimiter);
    CInputStream(const std::string& name, char delimiter);
    ~CInputStream();
    CInputStream(const CInputStream&) = delete;
    CInputStream& operator=(const CInputStream&) = delete;

    // Closes any open file, then opens the named one; file_error "File does not open"
    // also for a directory. A read that fails later throws file_error "File read error".
    void OpenFile(const std::string& name);
    void CloseFile();
    // True when no file is open or a read has met the end of the file.
    bool Eof() const;

    // Token rule: the line up to its first blank or "//". A line must end with
    // the delimiter: file_error "Unexpected end of file" otherwise.
    std::string GetLine();
    // The same line without a copy, valid until the next read.
    std::string_view GetToken();
    // Counted rule: the first n characters of the line; the end of the file is
    // not checked. invalid_format "Invalid string length" for a shorter line,
    // std::invalid_argument for a negative n.
    std::string GetLine(int n);

    // Line address of the next line to be read.
    int CurLine() const { return m_nLine; }
    // Line address of the line read last.
    int PrevLine() const { return m_nLine - 1; }
    // Bytes not read yet (0 when unknown): what bounds a reservation for elements
    // a count in the file announces, so that the count alone never sizes one.
    std::int64_t BytesLeft() const;

private:
    // Reads up to the delimiter and points m_pLine and m_nLength at the line
    // without it; true when a delimiter ended it.
    bool ReadRawLine();
    // Fetches the next chunk of the file; false at its end.
    bool Refill();

    std::ifstream m_File;
    int m_nLine = 0;
    char m_cDelimiter;
    // Lines are found in chunks of the file, so that a line that fits in one is
    // never copied before its field is taken from it.
    std::vector<char> m_vChunk;
    std::size_t m_nNext = 0;    // first unread byte of the chunk
    std::size_t m_nFilled = 0;  // bytes in the chunk
    bool m_bEnd = false;        // a read met the end of the file
    std::string m_sSpill;       // a line that runs across chunks
    const char* m_pLine = nullptr;
    std::size_t m_nLength = 0;
    std::int64_t m_nSize = 0;      // of a regular file, else 0
    std::int64_t m_nConsumed = 0;  // bytes read since the file was opened
};

class MARBREL_EXPORT COutputStream {
public:
    explicit COutputStream(char delimiter);
    COutputStream(const std::string& name, char delimiter);
    // Closes quietly; call CloseFile to learn whether every line reached the file.
    ~COutputStream();
    COutputStream(const COutputStream&) = delete;
    COutputStream& operator=(const COutputStream&) = delete;

    // Closes any open file, then creates or truncates the named one;
    // file_error "File does not open".
    void OpenFile(const std::string& name);
    // Closes the file; file_error "File write error" when any line written
    // since it was opened did not reach it. The counter restarts at 0 either way.
    void CloseFile();

    // Writes the text and the delimiter.
    void WriteLine(std::string_view text);
    // Writes the number in decimal and the delimiter.
    void WriteNumber(int value);
    // Writes the number in decimal, "//", the comment and the delimiter.
    void WriteNumber(int value, std::string_view comment);
    // Line address of the next line to be written.
    int CurLine() const { return m_nLine; }

private:
    bool Close();  // false when the file had a write error
    // Hands the lines gathered so far to the file.
    void Flush();
    // Room for a line of that many characters and its delimiter in the
    // buffer, flushed first when needed; null for a line longer than the
    // buffer, which goes to the file as it is.
    char* Room(std::size_t length);

    std::ofstream m_File;
    int m_nLine = 0;
    char m_cDelimiter;
    bool m_bLost = false;  // a line did not reach the file
    // Lines are gathered here and reach the file a chunk at a time: the
    // file's own buffer would take each line through a call of its own.
    std::vector<char> m_vBuffer;
    std::size_t m_nBuffered = 0;
};

}  // namespace ObjectFile

#endif
