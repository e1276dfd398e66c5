/*
 * Reads the model's RESOURCE element. Each MEMORY, RAM or CACHE child gives a word length and byte
 * order under its ID, and the MEMORY_MAP with ID defaultmap becomes address ranges in CResources.
 * ReadResources has to run before ReadProgramMemory, which falls back on those ranges when the
 * program source names no memory. Both functions reread the memories and return without change
 * when RESOURCE is absent.
 */
#include "resources_reader.h"

#include <map>
#include <string>

#include "failure.h"
#include "model_document.h"
#include "texts.h"

namespace brantic {

namespace {

constexpr const char* kDefaultMap = "defaultmap";

// Word length in bits, and byte order flag: 1 when ENDIANESS is BIG, 0 for any other value or
// none.
struct CMemory {
    int m_nWordLength;
    int m_nByteOrderFlag;
};

void SetProgramMemory(CResources& resources, int wordLength, int byteOrderFlag) {
    resources.m_bProgramMemory = true;
    resources.m_nProgramWordLength = wordLength;
    resources.m_nProgramByteOrderFlag = byteOrderFlag;
}

std::map<std::string, CMemory> ReadMemories(const xmlNode* resource) {
    std::map<std::string, CMemory> memories;
    for (const xmlNode* element : Elements(resource)) {
        if (!IsElement(element, "MEMORY") && !IsElement(element, "RAM") && !IsElement(element, "CACHE")) continue;
        std::string name = NeedText(element, "ID");
        const xmlNode* width = NeedElement(element, "SIZE_OF_BITS");
        long long bits = NumberOf(width);
        // Widths outside 1..kMaxWordLength are refused at the SIZE_OF_BITS element's line, quoting
        // its text as written.
        if (bits < 1 || bits > kMaxWordLength)
            throw CModelError(LineOf(width),
                              Format(Texts::kWordLength, name.c_str(), TextOf(width).c_str(), kMaxWordLength));
        // A later memory with the same ID replaces the earlier one.
        memories[name] = {static_cast<int>(bits), FindText(element, "ENDIANESS") == "BIG" ? 1 : 0};
    }
    return memories;
}

const xmlNode* DefaultMap(const xmlNode* resource) {
    for (const xmlNode* element : Elements(resource))
        if (IsElement(element, "MEMORY_MAP") && NeedText(element, "ID") == kDefaultMap) return element;
    return nullptr;
}

}  // namespace

void ReadProgramMemory(const xmlNode* root, const std::string& source, CResources& resources) {
    const xmlNode* resource = FindElement(root, "RESOURCE");
    if (!resource) return;
    std::map<std::string, CMemory> memories = ReadMemories(resource);
    auto memory = memories.find(source);
    // A memory named by the program source takes precedence over any range.
    if (memory != memories.end()) {
        SetProgramMemory(resources, memory->second.m_nWordLength, memory->second.m_nByteOrderFlag);
        return;
    }
    // Otherwise the range with the lowest low address gives the program memory. On a tie the
    // earlier range stays, since only a strictly lower bound replaces it. With no ranges nothing
    // is set.
    const CResources::CRange* lowest = nullptr;
    for (const CResources::CRange& range : resources.m_vRanges)
        if (!lowest || range.m_nLow < lowest->m_nLow) lowest = &range;
    if (lowest) SetProgramMemory(resources, lowest->m_nWordLength, lowest->m_nByteOrderFlag);
}

// The narrowest word of the memories declared before the map, in whose
// words the map counts its addresses.
int MapUnit(const xmlNode* resource, const xmlNode* map, const std::map<std::string, CMemory>& memories) {
    // Stays 0 when no memory precedes the map; ReadResources then gives each range one address per
    // word.
    int narrowest = 0;
    for (const xmlNode* element : Elements(resource)) {
        // Only memories written before the map count, in element order.
        if (element == map) break;
        if (!IsElement(element, "MEMORY") && !IsElement(element, "RAM") && !IsElement(element, "CACHE")) continue;
        // at() finds each ID because ReadMemories read these same elements under the same IDs; it
        // would already have thrown on a bad width.
        const int width = memories.at(NeedText(element, "ID")).m_nWordLength;
        if (narrowest == 0 || width < narrowest) narrowest = width;
    }
    return narrowest;
}

void ReadResources(const xmlNode* root, CResources& resources) {
    const xmlNode* resource = FindElement(root, "RESOURCE");
    if (!resource) return;
    std::map<std::string, CMemory> memories = ReadMemories(resource);
    const xmlNode* map = DefaultMap(resource);
    if (!map) return;
    const int unit = MapUnit(resource, map, memories);
    for (const xmlNode* range : Elements(map)) {
        if (!IsElement(range, "MAPING_RANGES")) continue;
        const xmlNode* address = NeedElement(range, "ADDRESS_SPEC");
        // A range whose ADDRESS_SPEC has a PAGE is skipped before its RESOURCE_SPEC is read, so it
        // need not name a known memory.
        if (FindElement(address, "PAGE")) continue;
        const xmlNode* source = NeedElement(NeedElement(range, "RESOURCE_SPEC"), "SOURCE");
        auto memory = memories.find(TextOf(source));
        if (memory == memories.end())
            throw CModelError(LineOf(source), Format(Texts::kNoMemory, kDefaultMap, TextOf(source).c_str()));
        const int width = memory->second.m_nWordLength;
        // veskc holds every width to a multiple of the narrowest.
        const int addresses = unit > 0 && width % unit == 0 ? width / unit : 1;
        // Ranges are appended in map order; resources that already hold ranges keep them.
        resources.m_vRanges.push_back({NumberOf(NeedElement(address, "LOW_ADDRESS_RANGE")),
                                       NumberOf(NeedElement(address, "HIGH_ADDRESS_RANGE")), width,
                                       memory->second.m_nByteOrderFlag, addresses});
    }
}

}  // namespace brantic
