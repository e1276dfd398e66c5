// The generators' classes: each writes its files through the writers and
// turns what stops it into the end of the process.
#include "asm_plan.h"
#include "asm_writers.h"
#include "brantic/asmparsergen.h"
#include "brantic/asmresgen.h"
#include "brantic/simcrparsergen.h"
#include "output_file.h"

// Keeps the grammar and the rule generator as plain pointers without owning them, so both must
// outlive this generator.
CAsmParserGen::CAsmParserGen(CGrammar* grammar, CSimCRParserGen* ruleGenerator)
    : m_pGrammar(grammar), m_pRuleGenerator(ruleGenerator) {}

CAsmParserGen::~CAsmParserGen() = default;

// The plan is built on first use and then kept, so GenFlexSource and GenBisonSource share one plan
// made from the grammar and the rule generator's roots; a grammar changed after the first call is
// not seen later.
const brantic::CAsmPlan& CAsmParserGen::Plan() {
    if (!m_pPlan) m_pPlan = std::make_unique<brantic::CAsmPlan>(*m_pGrammar, m_pRuleGenerator->GetRoots());
    return *m_pPlan;
}

// Each source is built whole in memory and then handed to WriteGeneratedFile, and the file name is
// also passed into the text it builds.
void CAsmParserGen::GenFlexSource(const char* fileName) {
    brantic::WriteGeneratedFile(fileName, brantic::FlexSource(Plan(), fileName));
}

void CAsmParserGen::GenBisonSource(const char* fileName) {
    brantic::WriteGeneratedFile(fileName, brantic::BisonSource(Plan(), fileName));
}

CAsmResGen::CAsmResGen(CResources* resources) : m_pResources(resources) {}

CAsmResGen::~CAsmResGen() = default;

void CAsmResGen::Generate(const char* fileName) {
    brantic::WriteGeneratedFile(fileName, brantic::ResourceSource(*m_pResources, fileName));
}
