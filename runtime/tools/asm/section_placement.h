#ifndef VESKTOOL_ASM_SECTION_PLACEMENT_H
#define VESKTOOL_ASM_SECTION_PLACEMENT_H
// Where the sections of the run go: the file each one makes, whether its
// address lies in the memory map, and whether its lines stay inside the
// memory it starts in.
#include "run.h"
#include "vesktool/assembler.h"

namespace vesktool {

// The largest address a section can be placed at: the object file keeps
// addresses in an int.
constexpr long long kLastSectionAddress = 0x7FFFFFFF;

// Opens a section of the kind at the address, -1 for a relocatable one.
void PlaceSection(AsmSectionKind kind, const char* name, int address);
// Statements before the first section directive go into an unnamed text section.
inline void EnsureSection() {
    if (!g_run.m_Pass.m_bSection) PlaceSection(kAsmText, nullptr, -1);
}
// The first line whose words go past the end of the section's memory is an
// error. Every line asks, so the question is asked here and answered there.
void ReportPastSectionEnd();
inline void CheckSectionEnd() {
    const AssemblyPass& pass = g_run.m_Pass;
    if (pass.m_pSectionRange && !pass.m_bPastEnd && Reporting()) ReportPastSectionEnd();
}

}  // namespace vesktool

#endif
