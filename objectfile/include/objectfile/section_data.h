#ifndef OBJECTFILE_SECTION_DATA_H
#define OBJECTFILE_SECTION_DATA_H
// The words of a section: one binary digit string per word, most significant
// bit first. Digits are appended in any amount; the last word stays open until
// later digits complete it.
#include <string>
#include <vector>

#include "vesk/marbrel_export.h"
#include "objectfile/persistent_object.h"

namespace ObjectFile {

class MARBREL_EXPORT CSectionData : public CPersistentObject {
public:
    explicit CSectionData(int wordLength);
    CSectionData(const CSectionData& source) = default;
    // Loading: placed at a line address, expecting that many words.
    CSectionData(int address, int wordCount, int wordLength);
    CSectionData& operator=(const CSectionData&) = delete;
    ~CSectionData() override;

    int GetWordLength() const { return m_nWordLength; }
    // Words held, the partial last one included.
    int Count() const override { return static_cast<int>(m_vWords.size()); }
    int GetAddress() const override { return m_nAddress; }
    void SetAddress(int address) override { m_nAddress = address; }
    int GetSize() override;
    void LoadFromStream(CInputStream& stream, queue& blocks) override;
    void SaveToStream(COutputStream& stream, queue& blocks) override;

    // Removes every word; the position returns to word 0, bit 0.
    void Clear();
    // Appends the digits, completing a partial last word first. general_error
    // "Invalid word length" when the word length is not above 0.
    void Add(const char* digits);
    // A copy of word i; the empty string outside the data.
    std::string Get(int i) const;
    // Replaces word i by any text; the position stays. std::out_of_range
    // "Section data out of range" outside the data.
    void Set(int i, const std::string& word);
    // The word address at which the next digit goes; the digits already in it through bits.
    int GetCurAddress(int* bits) const;
    // Every word, for reading them all without copying each.
    const std::vector<std::string>& Words() const { return m_vWords; }

private:
    int m_nWordLength;
    int m_nCurWord = 0;   // complete words added
    int m_nBitsUsed = 0;  // digits in the partial last word
    std::vector<std::string> m_vWords;
    int m_nAddress = 0;
    int m_nCount = -1;  // words still expected while loading, else -1
};

}  // namespace ObjectFile

#endif
