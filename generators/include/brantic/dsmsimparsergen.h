#ifndef BRANTIC_DSMSIMPARSERGEN_H
#define BRANTIC_DSMSIMPARSERGEN_H
// Writes the grammar of the disassembler: the constructor and destructor are
// inline, so that the disassembler generator compiles them; WriteGrammar is in
// the library. Members named m_<type>Layout<position> are published for the
// layout and not used here. Neither pointer owns its object.
#include <fstream>
#include <map>
#include <string>

#include "brantic/grammar.h"
#include "vesk/brantic_export.h"

class CSimCRParserGen;

class CDsmSimParserGen {
public:
    CDsmSimParserGen(CGrammar* grammar, CSimCRParserGen* ruleGenerator)
        : m_sFileName(),
          m_pGrammar(grammar),
          m_pRuleGenerator(ruleGenerator),
          m_fOutput(),
          m_sBit("b"),
          m_mnLayout6(),
          m_mnNumbers(),
          m_mLayout8(),
          m_sLayout9("defaultparser.cpp"),
          m_sLayout10("defaultparser.h"),
          m_sLayout11("defaultscanner") {}
    ~CDsmSimParserGen() { m_pGrammar = nullptr; }

    // Writes the grammar to the named file, through a temporary file that
    // replaces it only when complete. A file that cannot be written throws
    // CBranticError.
    BRANTIC_EXPORT void WriteGrammar(const char* fileName);

    std::string m_sFileName;  // the file being written
    CGrammar* m_pGrammar;
    CSimCRParserGen* m_pRuleGenerator;
    std::ofstream m_fOutput;  // the temporary file while it is written
    std::string m_sBit;       // the name of the nonterminal of one bit
    std::map<unsigned, unsigned> m_mnLayout6;
    std::map<std::string, unsigned> m_mnNumbers;  // nonterminal name -> number
    std::map<unsigned, CAttr> m_mLayout8;
    std::string m_sLayout9;
    std::string m_sLayout10;
    std::string m_sLayout11;
};

#endif
