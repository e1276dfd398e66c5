// quelmar: writes the sources of an assembler for the processor model that
// veskc wrote: asmflexmain.ll, asmyaccmain.yy and asmres.cpp in the current
// directory.
#include <cstdio>

#include "brantic/asmparsergen.h"
#include "brantic/asmresgen.h"
#include "brantic/codingroot.h"
#include "brantic/error.h"
#include "brantic/grammar.h"
#include "brantic/parser.h"
#include "brantic/resources.h"
#include "brantic/simcrparsergen.h"
#include "command_line.h"

int main(int argc, char** argv) {
    char* input = nullptr;
    if (!ReadCommandLine(argc, argv, &input)) return 1;

    // The setting stays as the library starts it.
    CParser* parser = new CParser(input);
    CGrammar* grammar = new CGrammar();
    CResources* resources = new CResources();
    // The coding root and the rule generator live until the process ends.
    CCodingRoot* codingRoot = new CCodingRoot();
    CSimCRParserGen* ruleGenerator = new CSimCRParserGen(codingRoot, CSimCRParserGen::kModeAssembler);
    CAsmParserGen* parserGenerator = new CAsmParserGen(grammar, ruleGenerator);
    CAsmResGen* resourceGenerator = new CAsmResGen(resources);

    try {
        parser->Parse(grammar, resources, codingRoot);
        ruleGenerator->SetResources(resources);
        ruleGenerator->GenRules();
        parserGenerator->GenFlexSource("asmflexmain.ll");
        parserGenerator->GenBisonSource("asmyaccmain.yy");
        resourceGenerator->Generate("asmres.cpp");
    } catch (const CBranticError& error) {
        // Nothing the program does afterwards could succeed; the objects go with the process.
        std::fputs(error.what(), stderr);
        return 1;
    }

    delete resourceGenerator;
    delete parserGenerator;
    delete resources;
    delete grammar;
    delete parser;
    return 0;
}
