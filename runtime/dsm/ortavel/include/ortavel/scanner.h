#ifndef ORTAVEL_SCANNER_H
#define ORTAVEL_SCANNER_H
// The scanner of a generated disassembler: the bits of the text sections of
// one object file, one character code at a time, with the memory address of
// the word being read.
#include <memory>
#include <string>

#include "objectfile/object_file.h"
#include "vesk/ortavel_export.h"

class ORTAVEL_EXPORT CScanner {
public:
    // No file name and an empty object file.
    CScanner();
    // Keeps a copy of the name and loads the file at once; the object file
    // library's exceptions pass through.
    explicit CScanner(const char* name);
    // Keeps a copy of the name and takes the file loaded from it, refused as
    // a load would refuse it; for a caller that has read the file already.
    CScanner(const char* name, std::unique_ptr<ObjectFile::CObjectFile> file);
    ~CScanner();
    CScanner(const CScanner&) = delete;
    CScanner& operator=(const CScanner&) = delete;

    // LoadFile with the kept name.
    bool LoadFile();
    // False for a null name; else loads the file's sections and their data
    // (CObjectFile::LoadSectionData: a listing needs nothing else), whose first text section
    // comes next whatever was being read before, and returns true. A file
    // with words wider than any processor's (vesk::kMaxWordLength) is refused
    // with ObjectFile::general_error, and the file read before stays.
    bool LoadFile(const char* name);

    // Data words of the current section.
    int GetSecCount() const { return m_nSectionWords; }
    // The memory address of the current section plus the words taken from it
    // when the last call of yylex began fetching.
    int GetDataAddr() const { return m_nDataAddr; }
    // The next text section at or after the next-section index, which moves
    // behind it; null when none remains.
    ObjectFile::CSection* GetNextSection();
    // '0' or '1' as a character code (a short word is read as padded with zero
    // bits, so '0' past its end), or -1 once every text section is done. Writes
    // "Begin section: " and "End section: " lines to g_output when it is set.
    int yylex();
    // Up to count characters into bits, those that as many calls of yylex
    // would return, as far as they lie in the current section after its
    // first character (the framing lines and the step to the next section
    // are yylex's); returns how many. The data address is then as those
    // calls would leave it.
    int Read(char* bits, int count);

private:
    // yylex past the fast path: between words and between sections.
    int NextWord();

    // Makes the loaded file the current one, its first text section next.
    void Take(const char* name, std::unique_ptr<ObjectFile::CObjectFile> file);
    void KeepName(const char* name);

    static constexpr int kBetweenWords = -1;

    ObjectFile::CSection* m_pSection = nullptr;
    ObjectFile::CSectionData* m_pSectionData = nullptr;  // null when the section has none
    std::unique_ptr<char[]> m_pFileName;
    int m_nDataAddr = 0;
    std::unique_ptr<ObjectFile::CObjectFile> m_pObjectFile;
    bool m_bInSection = false;
    std::string m_sWord;  // the word being delivered
    int m_nWordLength = -1;
    int m_nByteOrder = 0;
    int m_nSectionCount = -1;
    int m_nNextSection = -1;
    int m_nSectionWords = -1;
    int m_nWordsTaken = -1;
    int m_nCharIndex = kBetweenWords;  // next character of m_sWord
};

#endif
