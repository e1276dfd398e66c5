#ifndef OBJECTFILE_SECTION_DATA_H
#define OBJECTFILE_SECTION_DATA_H
// The words of a section: one binary digit string per word, most significant
// bit first. Digits are appended in any amount; the last word stays open until
// later digits complete it.
#include <map>
#include <string>
#include <string_view>

#include "objectfile/persistent_object.h"
#include "vesk/marbrel_export.h"

namespace ObjectFile {

class MARBREL_EXPORT CSectionData : public CPersistentObject {
public:
    explicit CSectionData(int wordLength);
    CSectionData(const CSectionData& source);
    // Loading: placed at a line address, expecting that many words.
    CSectionData(int address, int wordCount, int wordLength);
    CSectionData& operator=(const CSectionData&) = delete;
    ~CSectionData() override;

    int GetWordLength() const { return m_nWordLength; }
    // Words held, the partial last one included; after Advance the words passed.
    int Count() const override {
        return m_bPositionOnly ? m_nCurWord + (m_nBitsUsed > 0 ? 1 : 0) : m_nStored + (m_bOpen ? 1 : 0);
    }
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
    // Moves the position on as Add would, keeping nothing of the digits: for
    // a pass that needs only the addresses. Until Clear the words passed are
    // counted but not known: Get and Word give them empty, Set refuses them,
    // Add may not follow, and the data is no data words (AreDataWords), which
    // no object file saves.
    void Advance(const char* digits);
    // A copy of word i; the empty string outside the data.
    std::string Get(int i) const;
    // Replaces word i by any text; the position stays. std::out_of_range
    // "Section data out of range" outside the data.
    void Set(int i, const std::string& word);
    // The word address at which the next digit goes; the digits already in it through bits.
    int GetCurAddress(int* bits) const;
    // Word i without a copy, valid until the data next changes; empty outside the data.
    std::string_view Word(int i) const;
    // Every word has that length, the last one from a digit to that length,
    // and holds the digits 0 and 1 alone: what an object file of words of
    // that length can hold.
    bool AreDataWords(int wordLength) const;

private:
    // Its relocated fields are written in place.
    friend class CSection;
    // Replaces the characters of word i from first on by the digits: in the
    // store itself where the word is kept there as bits, else as Set does.
    // The word holds them.
    void SetDigits(int i, std::size_t first, std::string_view digits);

    // Appends word text after the words held, as one more word; open when it
    // is shorter than the word length.
    void Append(const char* text, std::size_t length);
    // Completes the open word, keeping its text.
    void CloseOpenWord();
    // Appends a complete word, or count of them back to back; one that the
    // store cannot hold is kept aside.
    void StoreWord(const char* word);
    void StoreWords(const char* words, std::size_t count);
    // Keeps word i aside, its bits in the store zero.
    void KeepOdd(int i, const char* word, char* bits);
    // Complete word i, which is not kept aside.
    std::string_view StoredWord(int i) const;

    int m_nWordLength;
    int m_nCurWord = 0;            // complete words added
    int m_nBitsUsed = 0;           // digits in the partial last word
    bool m_bPositionOnly = false;  // Advance has passed digits since the last Clear
    // Bytes held back to back, grown by the C library's realloc: a store of
    // megabytes then moves its pages rather than copying them, so each page
    // is touched once, where a string would copy the bytes at every doubling.
    class CStore {
    public:
        CStore() = default;
        CStore(const CStore& source);
        CStore& operator=(const CStore&) = delete;
        ~CStore();
        const char* Data() const { return m_pBytes; }
        char* Data() { return m_pBytes; }
        std::size_t Size() const { return m_nSize; }
        void Clear() { m_nSize = 0; }
        // Room for that many bytes in all, whatever is held.
        void Reserve(std::size_t bytes);
        void Append(const char* bytes, std::size_t length);
        // Room for that many bytes more, held from now on; their first byte.
        char* Extend(std::size_t length) {
            if (m_nRoom - m_nSize < length) Grow(length);
            char* added = m_pBytes + m_nSize;
            m_nSize += length;
            return added;
        }
        void Fill(char byte, std::size_t count);

    private:
        void Free();
        // Room for that many bytes more, a doubling at least.
        void Grow(std::size_t length);

        char* m_pBytes = nullptr;
        std::size_t m_nSize = 0;
        std::size_t m_nRoom = 0;
    };

    // The complete words back to back, so that a section costs one
    // allocation rather than one per word. Words of up to 16 digits are held
    // as their bits, a byte or two a word (m_pPatterns, the digits of every
    // pattern of the word length, shows each as its digits); longer ones as
    // their digits. A word the store cannot hold (Set to another length, or
    // to what is no binary digit) is kept aside, and the partial last word
    // apart until complete.
    CStore m_Store;
    int m_nStored = 0;  // words in m_Store
    std::size_t m_nWordBytes;
    const char* m_pPatterns;
    std::map<int, std::string> m_mOdd;
    bool m_bOpen = false;
    std::string m_sOpen;
    int m_nAddress = 0;
    int m_nCount = -1;  // words still expected while loading, else -1
};

}  // namespace ObjectFile

#endif
