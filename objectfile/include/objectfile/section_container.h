#ifndef OBJECTFILE_SECTION_CONTAINER_H
#define OBJECTFILE_SECTION_CONTAINER_H
// The sections of an object file, in order: positions are the section IDs.
// In a file, the block of the section records.
#include <memory>
#include <string>
#include <vector>

#include "vesk/marbrel_export.h"
#include "objectfile/persistent_object.h"
#include "objectfile/section.h"

namespace ObjectFile {

class CDroppedEntries;
class CObjectFile;

class MARBREL_EXPORT CSectionContainer : public CPersistentObject {
public:
    // count untyped, unnamed sections of the file.
    CSectionContainer(CObjectFile* file, int count);
    // Loading: placed at a line address, expecting that many sections; with
    // dropped, the tables of each section hand their entries there as they
    // are read instead of keeping them, where they can.
    CSectionContainer(int address, int count, CObjectFile* file, CDroppedEntries* dropped = nullptr);
    CSectionContainer(const CSectionContainer&) = delete;
    CSectionContainer& operator=(const CSectionContainer&) = delete;
    ~CSectionContainer() override;

    int Count() const override { return static_cast<int>(m_vSections.size()); }
    int GetAddress() const override { return m_nAddress; }
    void SetAddress(int address) override { m_nAddress = address; }
    int GetSize() override;
    void LoadFromStream(CInputStream& stream, queue& blocks) override;
    void SaveToStream(COutputStream& stream, queue& blocks) override;

    // Section i, or null outside the list.
    CSection* Get(int i) const;
    CSection* operator[](int i) const { return Get(i); }
    // A new section of the container's object file at the end.
    CSection* Create(CSection::eType type, const std::string& name);
    // Adopts the section at the end; its object file stays as it is.
    void Add(CSection* section);
    // Position of the section, -1 when absent.
    int Find(const CSection* section) const;
    // Deletes every section.
    void Free();
    // The file that owns the container (a loaded container moves to the file it was loaded for).
    void SetObjectFile(CObjectFile* file) { m_pObjectFile = file; }

    // Sums over the sections.
    int SectionDataCount();
    int RelocationCount();
    int LineNumberCount();

private:
    void Append(std::unique_ptr<CSection> section);

    std::vector<std::unique_ptr<CSection>> m_vSections;
    int m_nAddress = 0;
    int m_nCount = -1;  // sections still expected while loading, else -1
    CObjectFile* m_pObjectFile;
    CDroppedEntries* m_pDropped = nullptr;
};

}  // namespace ObjectFile

#endif
