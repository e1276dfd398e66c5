// Reads arbitrary bytes as a processor model in process and, when the layer
// accepts them, writes every generated source into memory: what the model
// reader and the writers do with any input, short of ending the process.
#include <cstddef>
#include <cstdint>

#include "asm_plan.h"
#include "asm_writers.h"
#include "brantic/simcrparsergen.h"
#include "dsm_writer.h"
#include "failure.h"
#include "model_document.h"
#include "model_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGrammar grammar;
    CResources resources;
    CCodingRoot codingRoot;
    try {
        auto document = brantic::CModelDocument::FromText(reinterpret_cast<const char*>(data), size, "fuzz.xml");
        brantic::ReadModel(document->Root(), grammar, resources, codingRoot);
    } catch (const brantic::CModelError& error) {
        return error.Message("fuzz.xml").empty() ? 1 : 0;
    }
    CSimCRParserGen ruleGenerator(&codingRoot, CSimCRParserGen::kModeAssembler);
    ruleGenerator.GenRules();
    brantic::CAsmPlan plan(grammar, ruleGenerator.GetRoots());
    size_t written = brantic::FlexSource(plan, "asmflexmain.ll").size() +
                     brantic::BisonSource(plan, "asmyaccmain.yy").size() +
                     brantic::ResourceSource(resources, "asmres.cpp").size() +
                     brantic::DsmGrammar(grammar, plan.View(), "b", "dsmparser.yy").size();
    return written > 0 ? 0 : 1;
}
