#include "brantic/simcrparsergen.h"

#include <algorithm>

#include "brantic/codingroot.h"
#include "coding_root_reader.h"
#include "instruction_set.h"

CSimCRParserGen::CSimCRParserGen(CCodingRoot* codingRoot, int mode)
    : m_pCodingRoot(codingRoot), m_nMode(mode), m_pResources(nullptr) {}

CSimCRParserGen::~CSimCRParserGen() = default;

void CSimCRParserGen::SetResources(CResources* resources) { m_pResources = resources; }

void CSimCRParserGen::GenRules() {
    m_vsRoots.clear();
    if (!m_pCodingRoot->m_sOwnRoot.empty()) {
        m_vsRoots.push_back(m_pCodingRoot->m_sOwnRoot);
        return;
    }
    // The model parser marked the instructions in the section that makes them.
    for (auto* sections : {&m_pCodingRoot->m_mCodingRoots, &m_pCodingRoot->m_mActivations}) {
        auto main = sections->find(brantic::kMainOperation);
        if (main == sections->end()) continue;
        brantic::ForEachStatement(main->second.m_vNodes, [this](const CCTOperation& statement) {
            if (statement.m_bInstruction &&
                std::find(m_vsRoots.begin(), m_vsRoots.end(), statement.m_sNonterminal) == m_vsRoots.end())
                m_vsRoots.push_back(statement.m_sNonterminal);
        });
        return;
    }
}
