// drovik: writes the grammar of a disassembler for the processor model that
// veskc wrote: dsmparser.yy in the current directory.
#include <cstdio>

#include "brantic/codingroot.h"
#include "brantic/dsmsimparsergen.h"
#include "brantic/error.h"
#include "brantic/grammar.h"
#include "brantic/parser.h"
#include "brantic/resources.h"
#include "brantic/setting.h"
#include "brantic/simcrparsergen.h"
#include "command_line.h"

int main(int argc, char** argv) {
    char* input = nullptr;
    if (!ReadCommandLine(argc, argv, &input)) return 1;

    // Before any library object exists: the grammar's constructor reads it.
    brantic_setsimulator(kSettingDisassembler);
    CParser* parser = new CParser(input);
    CGrammar* grammar = new CGrammar();
    // The coding root and the rule generator live until the process ends.
    CCodingRoot* codingRoot = new CCodingRoot();
    CSimCRParserGen* ruleGenerator = new CSimCRParserGen(codingRoot, CSimCRParserGen::kModeDisassembler);
    CResources* resources = new CResources();
    CDsmSimParserGen* grammarWriter = new CDsmSimParserGen(grammar, ruleGenerator);

    try {
        parser->Parse(grammar, resources, codingRoot);
        ruleGenerator->SetResources(resources);
        ruleGenerator->GenRules();
        grammarWriter->WriteGrammar("dsmparser.yy");
    } catch (const CBranticError& error) {
        // Nothing the program does afterwards could succeed; the objects go with the process.
        std::fputs(error.what(), stderr);
        return 1;
    }

    delete grammarWriter;
    delete grammar;
    delete resources;
    delete parser;
    return 0;
}
