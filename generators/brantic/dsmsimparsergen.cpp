#include "brantic/dsmsimparsergen.h"

#include "brantic/simcrparsergen.h"
#include "dsm_writer.h"
#include "failure.h"
#include "grammar_view.h"
#include "output_file.h"

void CDsmSimParserGen::WriteGrammar(const char* fileName) {
    m_sFileName = fileName;
    brantic::CGrammarView view(*m_pGrammar, m_pRuleGenerator->GetRoots());
    m_mnNumbers.clear();
    for (const brantic::CNonterminalView& nonterminal : view.Nonterminals())
        m_mnNumbers[nonterminal.m_sName] = nonterminal.m_nNumber;
    // The model parser decoded the instruction set when it read the model for
    // a disassembler; a grammar read otherwise is decoded here, where neither
    // the model's name nor its lines are known: its faults name the grammar
    // file that was to be written.
    const brantic::CDecoding* decoding = brantic::KeptDecoding(*m_pGrammar);
    brantic::CDecoding made;
    if (!decoding) {
        try {
            made = brantic::Decode(view, nullptr);
        } catch (const brantic::CModelError& error) {
            throw CBranticError(error.Message(m_sFileName));
        }
        decoding = &made;
    }
    brantic::CTemporaryFile file(m_sFileName);
    m_fOutput.open(file.Name(), std::ios::binary | std::ios::trunc);
    m_fOutput << brantic::DsmGrammar(*m_pGrammar, view, *decoding, m_sBit, m_sFileName);
    m_fOutput.close();
    if (!m_fOutput) file.Abandon();
    file.Commit();
}
