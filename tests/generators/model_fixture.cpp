/*
 * Builds small model texts and runs the layer's reader on them in memory, under the file name
 * m.xml. OneOperationModel wraps the given sections into an operation op that main instantiates
 * and names in its CODINGROOT. ReadModelText parses the text, fills the grammar, resources and
 * coding root, and turns a thrown model error into the message kept in the result.
 */
#include "model_fixture.h"

#include "failure.h"
#include "model_document.h"
#include "model_reader.h"

std::string OneOperationModel(const std::string& coding, const std::string& assembler, const std::string& extra,
                              const std::string& instances) {
    // Optional INSTANCES come before op's CODE, so giving instances pushes op's CODING lines down.
    // main comes last, after extra.
    return "<CODE>\n<OPERATION>\n<ID>op</ID>\n" +
           (instances.empty() ? "" : "<INSTANCES>\n" + instances + "</INSTANCES>\n") + "<CODE>\n<CODING>\n" + coding +
           "</CODING>\n<ASSEMBLER>\n" + assembler + "</ASSEMBLER>\n</CODE>\n</OPERATION>\n" + extra +
           "<OPERATION>\n<ID>main</ID>\n<INSTANCES>\n<INSTANCE>\n<NONTERMINAL>op</NONTERMINAL>\n<ID>op</ID>\n"
           "</INSTANCE>\n</INSTANCES>\n<CODE>\n<CODINGROOT>\n<INSTANCE>\n<ID>op</ID>\n</INSTANCE>\n</CODINGROOT>\n"
           "</CODE>\n</OPERATION>\n</CODE>\n";
}

void ReadModelText(const std::string& model, ReadResult& result) {
    try {
        // The same name is given here and to Message, so that every message names m.xml.
        auto document = brantic::CModelDocument::FromText(model.data(), model.size(), "m.xml");
        brantic::ReadModel(document->Root(), result.grammar, result.resources, result.codingRoot);
    } catch (const brantic::CModelError& error) {
        result.error = error.Message("m.xml");
    }
}
