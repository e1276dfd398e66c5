// Relocated fields: placing them when a coding is added, reading and writing
// their values. One rule holds throughout: bit b of a word is its character
// W - 1 - b, W being the section data's word length, whether the word is
// complete or still partial; a field whose characters do not exist is refused.
#include <climits>
#include <cstring>
#include <stdexcept>

#include "model_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/int.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

namespace {

struct Placement {
    int address;
    int size;
    int lowBit;
    int highBit;
};

// The field on digits low..high of a coding of len digits that begins at word
// start after used digits already in it, with words of w digits.
Placement PlaceField(int start, int used, int w, long long len, int low, int high) {
    if (low < 0 || high >= len) throw general_error(ModelTexts::kFieldOutsideCoding);
    const long long W = w;
    const long long s = used > 0 ? W - used : 0;      // digits that complete the word at start
    const long long c = len < s ? 0 : (len - s) / W;  // whole words after them
    const long long e = s + c * W;                    // first digit of a trailing partial word
    const long long fresh = start + (s > 0 ? 1 : 0);  // first word the coding begins
    long long word, first, last;
    if ((used == 0 && low < W && high < W) || (used > 0 && low < s)) {
        word = start;
        first = used + low;
        last = used + high;
    } else if (low >= e) {
        word = fresh + c;
        first = low - e;
        last = high - e;
    } else {
        const long long k = (low - s) / W;
        const long long width = static_cast<long long>(high) - low + 1;
        const long long wordStart = s + k * W;
        word = fresh + k;
        if (width / W >= 2) {
            if (low != wordStart || width % W != 0) throw general_error(ModelTexts::kFieldShape);
            return {static_cast<int>(word), static_cast<int>(width / W), 0, 0};
        }
        first = low - wordStart;
        last = high - wordStart;
    }
    if (first < 0 || first > last || last >= W) throw general_error(ModelTexts::kFieldShape);
    // Bit 0 alone would read back as the whole word; with one-bit words it is the whole word.
    if (first == last && last == W - 1 && W > 1) throw general_error(ModelTexts::kFieldShape);
    return {static_cast<int>(word), 1, static_cast<int>(W - 1 - last), static_cast<int>(W - 1 - first)};
}

// The characters of a field: characters first..last of word address, or, for
// whole words, characters 0..W-1 of size words from address on.
struct FieldChars {
    int address;
    int size;
    bool whole;
    int first;
    int last;
};

FieldChars LocateField(CSectionData* data, const CRelocation& r) {
    const int size = r.GetAddressSize();
    const int low = r.GetAddressLowBit();
    const int high = r.GetAddressHighBit();
    if (size <= 0 || (size != 1 && (low != 0 || high != 0))) throw invalid_format(ModelTexts::kFieldFormat);
    if (!data) throw std::out_of_range(ModelTexts::kFieldRange);
    const int w = data->GetWordLength();
    const int address = r.GetMemoryAddress();
    if (w <= 0 || address < 0 || static_cast<long long>(address) + size > data->Count())
        throw std::out_of_range(ModelTexts::kFieldRange);
    if (low == 0 && high == 0) {
        for (int i = 0; i < size; ++i)
            if (data->Word(address + i).size() < static_cast<size_t>(w))
                throw std::out_of_range(ModelTexts::kFieldRange);
        return {address, size, true, 0, w - 1};
    }
    const long long d = w - 1;
    const long long first = d - high;
    const long long last = d - low;
    if (first < 0 || last > d || first > last || last >= static_cast<long long>(data->Word(address).size()))
        throw std::out_of_range(ModelTexts::kFieldRange);
    return {address, 1, false, static_cast<int>(first), static_cast<int>(last)};
}

}  // namespace

int CSection::AddData(const char* pData, CRelocationTable& relocations, int* bits) {
    VESK_ASSERT("section", pData != 0);
    if (!m_pObjectFile) throw general_error(ModelTexts::kNoObjectFile);
    // The word length the data has, or will have: it is made only once every field is placed.
    const int w = m_pSectionData ? m_pSectionData->GetWordLength() : m_pObjectFile->GetWordLength();
    if (w <= 0) throw general_error(ModelTexts::kWordLength);
    int used = 0;
    const int start = GetCurAddress(&used);
    const long long len = static_cast<long long>(std::strlen(pData));

    // Every field is placed before anything changes, so a refused one leaves
    // the section as it was; placing is cheap and depends on nothing that
    // changes, so each is placed again where it is recorded.
    const int count = relocations.Count();
    for (int i = 0; i < count; ++i) {
        const int low = relocations.Get(i)->GetAddressLowBit();
        const int high = relocations.Get(i)->GetAddressHighBit();
        VESK_ASSERT("section", high >= low);
        PlaceField(start, used, w, len, low, high);
    }

    DataForAdding().Add(pData);
    for (int i = 0; i < count; ++i) {
        CRelocation* r = relocations.Get(i);
        const Placement p = PlaceField(start, used, w, len, r->GetAddressLowBit(), r->GetAddressHighBit());
        r->SetAddressSize(p.size);
        r->SetMemoryAddress(p.address);
        r->SetAddressLowBit(p.lowBit);
        r->SetAddressHighBit(p.highBit);
        CRelocation* recorded = AddRelocation(*r);
        if (recorded->GetType() & CRelocation::kRelative) CorrectReloc(recorded, GetCurAddress(nullptr));
    }
    if (bits) *bits = used;
    return start;
}

void CSection::CorrectReloc(CRelocation* pRelocation, int address) {
    VESK_ASSERT("section", pRelocation != 0);
    // Computed modulo 2^32 like the field itself, so that no value can overflow.
    const unsigned value = static_cast<unsigned>(pRelocation->GetMemoryAddress()) +
                           static_cast<unsigned>(pRelocation->GetDisplacement()) - static_cast<unsigned>(address);
    SetRelocData(pRelocation, static_cast<int>(value));
}

int CSection::GetRelocData(CRelocation* pRelocation) {
    VESK_ASSERT("section", pRelocation != 0);
    const FieldChars field = LocateField(m_pSectionData.get(), *pRelocation);
    std::string text;
    if (field.whole) {
        const size_t w = static_cast<size_t>(m_pSectionData->GetWordLength());
        for (int i = 0; i < field.size; ++i) text += m_pSectionData->Word(field.address + i).substr(0, w);
    } else {
        text = m_pSectionData->Word(field.address).substr(field.first, field.last - field.first + 1);
    }
    return Int::Parse(text, 2);
}

void CSection::SetRelocData(CRelocation* pRelocation, int value) {
    VESK_ASSERT("section", pRelocation != 0);
    const FieldChars field = LocateField(m_pSectionData.get(), *pRelocation);
    if (field.whole) {
        const long long w = m_pSectionData->GetWordLength();
        if (field.size * w > INT_MAX) throw std::out_of_range(ModelTexts::kFieldRange);
        const std::string digits = Int::ToString(value, 2, static_cast<int>(field.size * w));
        for (int i = 0; i < field.size; ++i) {
            std::string word = m_pSectionData->Get(field.address + i);
            word.replace(0, w, digits, i * w, w);
            m_pSectionData->Set(field.address + i, word);
        }
        return;
    }
    const int width = field.last - field.first + 1;
    m_pSectionData->SetDigits(field.address, static_cast<std::size_t>(field.first), Int::ToString(value, 2, width));
}

}  // namespace ObjectFile
