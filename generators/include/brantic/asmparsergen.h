#ifndef BRANTIC_ASMPARSERGEN_H
#define BRANTIC_ASMPARSERGEN_H
// Writes the scanner and the grammar of the generated assembler.
#include <memory>

#include "vesk/brantic_export.h"

class CGrammar;
class CSimCRParserGen;

namespace brantic {
class CAsmPlan;
}

class BRANTIC_EXPORT CAsmParserGen {
public:
    // Keeps both pointers; neither object is owned.
    CAsmParserGen(CGrammar* grammar, CSimCRParserGen* ruleGenerator);
    virtual ~CAsmParserGen();
    CAsmParserGen(const CAsmParserGen&) = delete;
    CAsmParserGen& operator=(const CAsmParserGen&) = delete;

    // Each writes its file through a temporary file that replaces it only when
    // complete; a file that cannot be written throws CBranticError.
    void GenFlexSource(const char* fileName);
    void GenBisonSource(const char* fileName);

private:
    const brantic::CAsmPlan& Plan();

    CGrammar* m_pGrammar;
    CSimCRParserGen* m_pRuleGenerator;
    std::unique_ptr<brantic::CAsmPlan> m_pPlan;  // made by the first writer that needs it
};

#endif
