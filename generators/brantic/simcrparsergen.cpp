#include "brantic/simcrparsergen.h"

#include "brantic/codingroot.h"
#include "instruction_set.h"

CSimCRParserGen::CSimCRParserGen(CCodingRoot* codingRoot, int mode)
    : m_pCodingRoot(codingRoot), m_nMode(mode), m_pResources(nullptr) {}

CSimCRParserGen::~CSimCRParserGen() = default;

void CSimCRParserGen::SetResources(CResources* resources) { m_pResources = resources; }

// The model parser marked the instructions in the section that makes them.
void CSimCRParserGen::GenRules() { m_vsRoots = brantic::InstructionRoots(*m_pCodingRoot); }
