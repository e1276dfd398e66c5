/*
 * Keeps an ordered list of sections that the container owns, each made for the container's object
 * file. Each appended section records its own index in m_nPosition, and Find trusts that cached
 * index until it stops matching, then renumbers every entry.
 */
#include "objectfile/section_container.h"

#include <utility>

#include "objectfile/object_file.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CSectionContainer::CSectionContainer(CObjectFile* file, int count) : m_pObjectFile(file) {
    // Each of the count sections starts blank, with type stNone and an empty name, at positions 0
    // to count-1.
    for (int i = 0; i < count; ++i) Create(CSection::stNone, std::string());
}

CSectionContainer::~CSectionContainer() { Free(); }

CSection* CSectionContainer::Get(int i) const {
    // A negative or too-large index yields nullptr instead of throwing.
    if (i < 0 || i >= static_cast<int>(m_vSections.size())) return nullptr;
    return m_vSections[i].get();
}

CSection* CSectionContainer::Create(CSection::eType type, const std::string& name) {
    auto section = std::make_unique<CSection>(m_pObjectFile, type, name);
    CSection* made = section.get();
    Append(std::move(section));
    return made;
}

void CSectionContainer::Add(CSection* section) {
    VESK_ASSERT("section", section != 0);
    // The container takes ownership of the raw pointer, which is then deleted by Free or by the
    // destructor.
    Append(std::unique_ptr<CSection>(section));
}

void CSectionContainer::Append(std::unique_ptr<CSection> section) {
    // Count is taken before push_back, so it is the new index: with three sections held, the new
    // one gets 3.
    section->m_nPosition = Count();
    m_vSections.push_back(std::move(section));
}

int CSectionContainer::Find(const CSection* section) const {
    if (!section) return -1;
    const int n = static_cast<int>(m_vSections.size());
    int i = section->m_nPosition;
    if (i < 0 || i >= n || m_vSections[i].get() != section) {
        // A stale cache: renumber the whole list once, so that later lookups hit again.
        for (int k = 0; k < n; ++k) m_vSections[k]->m_nPosition = k;
        i = section->m_nPosition;
        // A section held by another list, or by none, still returns -1 after renumbering.
        if (i < 0 || i >= n || m_vSections[i].get() != section) return -1;
    }
    return i;
}

void CSectionContainer::Free() { m_vSections.clear(); }

}  // namespace ObjectFile
