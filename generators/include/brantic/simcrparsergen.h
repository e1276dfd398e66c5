#ifndef BRANTIC_SIMCRPARSERGEN_H
#define BRANTIC_SIMCRPARSERGEN_H
// Builds the start rules of the generated parsers from the coding root: the
// operations and groups that are instructions.
#include <string>
#include <vector>

#include "vesk/brantic_export.h"

class CCodingRoot;
class CResources;

class BRANTIC_EXPORT CSimCRParserGen {
public:
    static constexpr int kModeDisassembler = 1;
    static constexpr int kModeAssembler = 2;

    // Keeps the coding root, which must outlive the generators that use this object.
    CSimCRParserGen(CCodingRoot* codingRoot, int mode);
    ~CSimCRParserGen();
    CSimCRParserGen(const CSimCRParserGen&) = delete;
    CSimCRParserGen& operator=(const CSimCRParserGen&) = delete;

    // The start rules need only the coding root; the resources are kept as handed.
    void SetResources(CResources* resources);
    void GenRules();

    int GetMode() const { return m_nMode; }
    // The instructions, each an operation or group named once, in the order of
    // the sections that name them.
    const std::vector<std::string>& GetRoots() const { return m_vsRoots; }

private:
    CCodingRoot* m_pCodingRoot;
    int m_nMode;
    CResources* m_pResources;
    std::vector<std::string> m_vsRoots;
};

#endif
