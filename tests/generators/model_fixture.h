#ifndef GENERATORS_TEST_MODEL_FIXTURE_H
#define GENERATORS_TEST_MODEL_FIXTURE_H
// Small processor models written as veskc writes them, and the layer's model
// reader run on them in process.
#include <string>

#include "brantic/codingroot.h"
#include "brantic/grammar.h"
#include "brantic/resources.h"

// A model whose main names the one operation op in its CODINGROOT; op has
// the given CODING and ASSEMBLER elements (one element or closing tag per
// line) and INSTANCE elements, and extra goes before main (more operations
// and groups).
std::string OneOperationModel(const std::string& coding, const std::string& assembler, const std::string& extra = "",
                              const std::string& instances = "");

// What the reader fills, for a model held in memory.
struct ReadResult {
    CGrammar grammar;
    CResources resources;
    CCodingRoot codingRoot;
    std::string error;  // the message that would end the run; empty when the model was read
};

// Reads the model as the file m.xml; result must be a fresh object.
void ReadModelText(const std::string& model, ReadResult& result);

#endif
