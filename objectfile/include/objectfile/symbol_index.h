#ifndef OBJECTFILE_SYMBOL_INDEX_H
#define OBJECTFILE_SYMBOL_INDEX_H
// The index of a symbol table by name. A lookup of a program with a hundred
// thousand labels is one miss in a flat table of hashes and one in the symbol
// it finds, where a node-based map walks a bucket, a node before it and the
// node: the assembler looks names up for every operand of both passes.
#include <cstddef>
#include <memory>
#include <string_view>

namespace ObjectFile {

class CSymbol;

class CSymbolIndex {
public:
    static std::size_t Hash(std::string_view name);

    // The symbol of that name and hash, or null.
    CSymbol* Find(std::string_view name, std::size_t hash) const;
    // A symbol whose name is not in the index yet; no failure after Reserve of the new count.
    void Add(CSymbol* symbol, std::size_t hash);
    // Room for count symbols in all without growing again.
    void Reserve(std::size_t count);
    void Clear();

private:
    struct Slot {
        std::size_t nHash;
        CSymbol* pSymbol;  // null: free
    };
    // Zeroed slots, in large pages from kLargeBlockWorth bytes on, where a
    // table of many symbols would fault at every 4 KB of its first touch.
    struct FreeSlots {
        std::size_t nBytes;  // of the large blocks; 0 for slots of the C library
        void operator()(Slot* slots) const;
    };
    using Slots = std::unique_ptr<Slot[], FreeSlots>;
    static Slots MakeSlots(std::size_t count);
    // Slots for count symbols, at most half of them taken, so that a probe
    // meets a free slot soon.
    static std::size_t SlotsFor(std::size_t count);
    void Rebuild(std::size_t slots);
    void Place(const Slot& slot);

    Slots m_pSlots{nullptr, FreeSlots{0}};
    std::size_t m_nSlots = 0;  // a power of two of them, or none
    std::size_t m_nCount = 0;
};

}  // namespace ObjectFile

#endif
