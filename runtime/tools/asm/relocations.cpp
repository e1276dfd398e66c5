#include "relocations.h"

#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/symbol.h"
#include "run.h"

namespace vesktool {

namespace {

constexpr const char* kTxtUnrelocatable =
    "The object file cannot relocate the field of '%s': a relocated field lies inside one word (not in its bit 0 "
    "alone) or covers whole words";

// Whether the object file can record a field on characters first..last of
// a coding that begins after used characters of its first word: inside one
// word, but not in bit 0 alone (which reads back as the whole word), or over
// whole words.
bool Relocatable(int used, int first, int last, int width) {
    const long long low = static_cast<long long>(used) + first;
    const long long high = static_cast<long long>(used) + last;
    if (low / width == high / width) return low != high || high % width != width - 1 || width == 1;
    return low % width == 0 && (high + 1) % width == 0;
}

}  // namespace

int RemoveUnrelocatable(tagSymbols references) {
    ObjectFile::CSection* section = g_run.m_pGenerator->CheckSection();
    int used = 0;
    section->GetCurAddress(&used);
    const int width = section->GetObjectFile()->GetWordLength();
    int kept = 0;
    for (int i = 0; i < references.nCount; ++i) {
        const tagSymbolEntry& reference = references.pCont[i];
        if (Relocatable(used, reference.nFirst, reference.nLast, width))
            references.pCont[kept++] = reference;
        else
            g_run.m_pGenerator->Error(kTxtUnrelocatable,
                                      static_cast<ObjectFile::CSymbol*>(reference.pSymbol)->GetName().c_str());
    }
    return kept;
}

// A relative field holds its target minus the address of the instruction
// (CURRENT_ADDRESS) minus the description's displacement, which the field's
// reference carries until here. The runtime writes the field's own word plus
// the reference's displacement minus the word after the coding, so that is
// what the displacement becomes now that the instruction's place is known.
void PlaceRelativeFields(tagSymbols references, int length) {
    ObjectFile::CSection* section = g_run.m_pGenerator->CheckSection();
    int used = 0;
    int start = section->GetCurAddress(&used);
    int width = section->GetObjectFile()->GetWordLength();
    int next = start + (used + length) / width;
    for (int i = 0; i < references.nCount; ++i) {
        tagSymbolEntry& reference = references.pCont[i];
        if (!reference.bRelative) continue;
        int field = start + (used + reference.nFirst) / width;
        long long target = static_cast<ObjectFile::CSymbol*>(reference.pSymbol)->GetMemoryAddress();
        // A distance too far for the field is already an error; the sum is
        // only kept from overflowing on its way.
        reference.nDisplacement = static_cast<int>(target - start - reference.nDisplacement - field + next);
    }
}

}  // namespace vesktool
