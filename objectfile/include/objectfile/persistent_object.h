#ifndef OBJECTFILE_PERSISTENT_OBJECT_H
#define OBJECTFILE_PERSISTENT_OBJECT_H
// A block that an object file stores at a line address of its own. The writer
// and the reader hand blocks out of a priority queue in ascending line address,
// so that every file is read and written in one forward pass.
#include <queue>
#include <vector>

#include "vesk/marbrel_export.h"

namespace ObjectFile {

class CInputStream;
class COutputStream;

class MARBREL_EXPORT CPersistentObject {
public:
    // Orders a priority queue so that the block with the lowest line address comes first.
    struct MARBREL_EXPORT Less {
        bool operator()(const CPersistentObject* e1, const CPersistentObject* e2) const;
    };
    typedef std::priority_queue<CPersistentObject*, std::vector<CPersistentObject*>, Less> queue;

    virtual ~CPersistentObject();
    // Number of elements of the block.
    virtual int Count() const = 0;
    // Line address of the block in the file; 0 while it is not placed.
    virtual int GetAddress() const = 0;
    virtual void SetAddress(int address) = 0;
    // Number of lines the block takes in the file.
    virtual int GetSize() = 0;
    virtual void LoadFromStream(CInputStream& stream, queue& blocks) = 0;
    virtual void SaveToStream(COutputStream& stream, queue& blocks) = 0;
};

}  // namespace ObjectFile

#endif
