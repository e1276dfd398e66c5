#include "ortavel/scanner.h"

#include <algorithm>
#include <cstring>

#include "error.h"
#include "ortavel/ortavel.h"
#include "texts.h"
#include "vesk/word_length.h"

using ObjectFile::CSection;

namespace {

// An address far into a section of a file placed near the top of the address
// range wraps round rather than overflowing.
int Address(int base, int words) { return static_cast<int>(static_cast<unsigned int>(base) + words); }

std::unique_ptr<ObjectFile::CObjectFile> EmptyObjectFile() {
    return std::make_unique<ObjectFile::CObjectFile>(0, ObjectFile::boNotSet, true);
}

}  // namespace

CScanner::CScanner() : m_pObjectFile(EmptyObjectFile()) {}

CScanner::CScanner(const char* name) : CScanner() {
    KeepName(name);
    LoadFile();
}

CScanner::CScanner(const char* name, std::unique_ptr<ObjectFile::CObjectFile> file) : CScanner() {
    KeepName(name);
    Take(name, std::move(file));
}

void CScanner::KeepName(const char* name) {
    if (!name) return;
    const std::size_t size = std::strlen(name) + 1;
    m_pFileName = std::make_unique<char[]>(size);
    std::memcpy(m_pFileName.get(), name, size);
}

CScanner::~CScanner() = default;

bool CScanner::LoadFile() { return LoadFile(m_pFileName.get()); }

bool CScanner::LoadFile(const char* name) {
    if (!name) return false;
    // Into a file of its own, so that a file refused leaves the one read before.
    std::unique_ptr<ObjectFile::CObjectFile> file = EmptyObjectFile();
    file->LoadSectionData(name);
    Take(name, std::move(file));
    return true;
}

void CScanner::Take(const char* name, std::unique_ptr<ObjectFile::CObjectFile> file) {
    // Longer words than any processor has would make a listing of gigabytes
    // from a file of a few bytes.
    if (file->GetWordLength() > vesk::kMaxWordLength)
        OrtavelError::Throw(
            OrtavelError::Format(OrtavelTexts::kWordTooLong, name, file->GetWordLength(), vesk::kMaxWordLength));
    m_pObjectFile = std::move(file);
    // The sections read so far are gone with the former content.
    m_pSection = nullptr;
    m_pSectionData = nullptr;
    m_bInSection = false;
    m_sWord.clear();
    m_nCharIndex = kBetweenWords;
    m_nDataAddr = 0;
    m_nSectionWords = m_nWordsTaken = -1;
    m_nWordLength = m_pObjectFile->GetWordLength();
    m_nByteOrder = m_pObjectFile->GetByteOrder();
    m_nSectionCount = m_pObjectFile->SectionsCount();
    m_nNextSection = 0;
}

CSection* CScanner::GetNextSection() {
    while (m_nNextSection >= 0 && m_nNextSection < m_nSectionCount) {
        CSection* section = m_pObjectFile->GetSection(m_nNextSection++);
        if (section->GetType() == CSection::stText) return section;
    }
    return nullptr;
}

int CScanner::yylex() {
    // The next character of the word being delivered: all but one call in a
    // word's length, done before the rest of the steps, which NextWord takes.
    if (m_bInSection && m_nCharIndex != kBetweenWords && m_nCharIndex < m_nWordLength) {
        m_nDataAddr = Address(m_pSection->GetMemoryAddress(), m_nWordsTaken);
        const std::size_t index = static_cast<std::size_t>(m_nCharIndex++);
        return index < m_sWord.size() ? m_sWord[index] : '0';
    }
    return NextWord();
}

int CScanner::NextWord() {
    for (;;) {
        if (!m_bInSection) {
            if (m_pSection && g_output)
                std::fprintf(g_output, OrtavelTexts::kEndSection, m_pSection->GetName().c_str());
            CSection* next = GetNextSection();
            if (!next) return -1;
            m_pSection = next;
            m_pSectionData = next->GetSectionData();
            m_nSectionWords = next->SectionDataCount();
            m_nWordsTaken = 0;
            m_bInSection = true;
            if (g_output) std::fprintf(g_output, OrtavelTexts::kBeginSection, m_pSection->GetName().c_str());
        }
        m_nDataAddr = Address(m_pSection->GetMemoryAddress(), m_nWordsTaken);
        if (m_nCharIndex == kBetweenWords) {
            if (m_nWordsTaken >= m_nSectionWords) {
                m_bInSection = false;
                continue;
            }
            // Into the word's own buffer: no allocation once it has grown to the word length.
            m_sWord.assign(m_pSectionData->Word(m_nWordsTaken));
            ++m_nWordsTaken;
            m_nCharIndex = 0;
        }
        if (m_nCharIndex < m_nWordLength) {
            const std::size_t index = static_cast<std::size_t>(m_nCharIndex++);
            return index < m_sWord.size() ? m_sWord[index] : '0';
        }
        m_sWord.clear();
        m_nCharIndex = kBetweenWords;
    }
}

int CScanner::Read(char* bits, int count) {
    if (!m_bInSection || m_nCharIndex == kBetweenWords) return 0;
    int done = 0;
    while (done < count) {
        if (m_nCharIndex >= m_nWordLength) {
            if (m_nWordsTaken >= m_nSectionWords) break;
            const std::string_view word = m_pSectionData->Word(m_nWordsTaken++);
            if (count - done >= m_nWordLength && word.size() >= static_cast<std::size_t>(m_nWordLength)) {
                // The whole word at once: yylex never reads it again.
                std::memcpy(bits + done, word.data(), static_cast<std::size_t>(m_nWordLength));
                done += m_nWordLength;
                m_nCharIndex = m_nWordLength;
                continue;
            }
            m_sWord.assign(word);
            m_nCharIndex = 0;
        }
        const int take = std::min(count - done, m_nWordLength - m_nCharIndex);
        for (int i = 0; i < take; ++i, ++m_nCharIndex) {
            const std::size_t index = static_cast<std::size_t>(m_nCharIndex);
            bits[done + i] = index < m_sWord.size() ? m_sWord[index] : '0';
        }
        done += take;
    }
    // The call that gave the last character began fetching before the word
    // it fetched, when that character was the word's first.
    if (done > 0)
        m_nDataAddr = Address(m_pSection->GetMemoryAddress(), m_nWordsTaken - (m_nCharIndex == 1 ? 1 : 0));
    return done;
}
