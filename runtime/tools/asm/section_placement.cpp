#include "section_placement.h"

#include "memory_map.h"
#include "objectfile/object_file.h"
#include "objectfile/section.h"

namespace vesktool {

namespace {

constexpr const char* kTxtOtherWords =
    "The section at 0x%X lies in a memory of %d-bit words; the object file holds %d-bit words";
constexpr const char* kTxtOutsideMap = "The section at 0x%X lies outside the memory map, whose ranges are %s";
constexpr const char* kTxtPastEnd = "This line reaches 0x%llX, past the end of its memory at 0x%llX";

}  // namespace

// A file that a section makes takes the program memory's words and byte
// order, unless a text section at an address gave the runtime its own. The
// file holds words of one length: a data section in a memory of another is
// warned about. A section placed at an address must lie in the memory map.
void PlaceSection(AsmSectionKind kind, const char* name, int address) {
    const AsmMemories& memories = *g_run.m_pTool->m_pMemories;
    CCodeGen& generator = *g_run.m_pGenerator;
    AssemblyPass& pass = g_run.m_Pass;
    ObjectFile::CObjectFile* before = address < 0 ? generator.GetRelObjFile() : generator.GetAbsObjFile();
    generator.CreateSection(kind, name, address);
    pass.m_bSection = true;
    ObjectFile::CObjectFile* file = generator.CheckSection()->GetObjectFile();
    if (file != before && (address < 0 || kind != kAsmText)) {
        file->SetWordLength(memories.m_ProgramMemory.nWordLength);
        file->SetByteOrder(memories.m_ProgramMemory.nByteOrder != 0 ? ObjectFile::boFirst : ObjectFile::boSecond);
    }
    pass.m_pSectionRange = address < 0 ? nullptr : RangeAt(memories, address);
    pass.m_bPastEnd = false;
    if (!Reporting() || address < 0) return;
    if (HasMap(memories) && !pass.m_pSectionRange) {
        generator.Error(kTxtOutsideMap, address, RangesText(memories).c_str());
        return;
    }
    if (kind == kAsmText) return;
    int words = MemoryDescription(memories, address).nWordLength;
    if (words != file->GetWordLength()) generator.Warning(kTxtOtherWords, address, words, file->GetWordLength());
}

// The section's words counted in the map's addresses, as the range is: a
// word of a memory wider than the map's unit takes several.
void ReportPastSectionEnd() {
    AssemblyPass& pass = g_run.m_Pass;
    const AsmRange& range = *pass.m_pSectionRange;
    ObjectFile::CSection* section = g_run.m_pGenerator->CheckSection();
    int used = 0;
    long long words = section->GetCurAddress(&used) + (used > 0 ? 1 : 0);
    long long last = section->GetMemoryAddress() + words * range.m_nAddressesPerWord - 1;
    if (last <= range.m_nHigh) return;
    pass.m_bPastEnd = true;
    g_run.m_pGenerator->Error(kTxtPastEnd, last, range.m_nHigh);
}

}  // namespace vesktool
