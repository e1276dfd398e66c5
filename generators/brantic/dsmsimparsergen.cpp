#include "brantic/dsmsimparsergen.h"

#include "brantic/simcrparsergen.h"
#include "dsm_writer.h"
#include "grammar_view.h"
#include "output_file.h"

void CDsmSimParserGen::WriteGrammar(const char* fileName) {
    m_sFileName = fileName;
    brantic::CGrammarView view(*m_pGrammar, m_pRuleGenerator->GetRoots());
    m_mnNumbers.clear();
    for (const brantic::CNonterminalView& nonterminal : view.Nonterminals())
        m_mnNumbers[nonterminal.m_sName] = nonterminal.m_nNumber;
    brantic::CTemporaryFile file(m_sFileName);
    m_fOutput.open(file.Name(), std::ios::binary | std::ios::trunc);
    m_fOutput << brantic::DsmGrammar(*m_pGrammar, view, m_sBit, m_sFileName);
    m_fOutput.close();
    if (!m_fOutput) file.Abandon();
    file.Commit();
}
