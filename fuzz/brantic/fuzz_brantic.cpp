// Reads arbitrary bytes as a processor model in process and, when the layer
// accepts them, writes every generated source into memory: what the model
// reader and the writers do with any input, short of ending the process.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "asm_plan.h"
#include "asm_writers.h"
#include "brantic/simcrparsergen.h"
#include "dsm_writer.h"
#include "failure.h"
#include "model_document.h"
#include "model_reader.h"

namespace {

// libFuzzer ignores what the function returns: a failed check ends the run.
[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGrammar grammar;
    CResources resources;
    CCodingRoot codingRoot;
    try {
        auto document = brantic::CModelDocument::FromText(reinterpret_cast<const char*>(data), size, "fuzz.xml");
        brantic::ReadModel(document->Root(), grammar, resources, codingRoot);
    } catch (const brantic::CModelError& error) {
        if (error.Message("fuzz.xml").empty()) Fault("a model error without a message");
        return 0;
    }
    CSimCRParserGen ruleGenerator(&codingRoot, CSimCRParserGen::kModeAssembler);
    ruleGenerator.GenRules();
    brantic::CAsmPlan plan(grammar, ruleGenerator.GetRoots());
    size_t written = brantic::FlexSource(plan, "asmflexmain.ll").size() +
                     brantic::BisonSource(plan, "asmyaccmain.yy").size() +
                     brantic::ResourceSource(resources, "asmres.cpp").size();
    if (written == 0) Fault("an accepted model gave no sources");
    // The disassembler also refuses codings that it cannot tell apart.
    brantic::CDecoding decoding;
    try {
        decoding = brantic::Decode(plan.View(), nullptr);
    } catch (const brantic::CModelError& error) {
        if (error.Message("fuzz.xml").empty()) Fault("a model error without a message");
        return 0;
    }
    if (brantic::DsmGrammar(grammar, plan.View(), decoding, "b", "dsmparser.yy").empty())
        Fault("an accepted model gave no disassembler");
    return 0;
}
