#include "model_reader.h"

#include "brantic/setting.h"
#include "coding_root_reader.h"
#include "dsm_decoding.h"
#include "grammar_view.h"
#include "instruction_set.h"
#include "operations.h"
#include "resources_reader.h"

namespace brantic {

namespace {

// What main's decoding reads from: the source of its first CODINGROOT instance.
std::string ProgramSource(const CCodingRoot& codingRoot) {
    auto section = codingRoot.m_mCodingRoots.find(kMainOperation);
    if (section == codingRoot.m_mCodingRoots.end()) return "";
    std::string source;
    ForEachStatement(section->second.m_vNodes, [&source](const CCTOperation& operation) {
        if (source.empty()) source = operation.m_sSource;
    });
    return source;
}

}  // namespace

void ReadModel(const xmlNode* root, CGrammar& grammar, CResources& resources, CCodingRoot& codingRoot) {
    ReadResources(root, resources);
    COperationMap operations = ReadOperations(root);
    ReadCodingRoots(operations, codingRoot);
    ReadProgramMemory(root, ProgramSource(codingRoot), resources);
    BuildInstructionSet(operations, codingRoot, grammar);
    // The disassembler tells the instructions apart by their fixed bits; the
    // assembler by their syntax, so it takes codings alike (other names of one word).
    if (brantic_getsimulator() & kSettingDisassembler) {
        const CGrammarView view(grammar, InstructionRoots(codingRoot));
        KeepDecoding(grammar, Decode(view, &operations));
    }
}

}  // namespace brantic
