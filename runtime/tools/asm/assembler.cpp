// The driver of a generated assembler's two passes: the first parses the
// source, recording what the grammar's actions ask for, the second replays
// the recorded calls; then the object files are saved.
#include <cstdio>
#include <exception>
#include <string>

#include "../command_line.h"
#include "actions.h"
#include "objectfile/object_file.h"
#include "recorded_actions.h"
#include "vesktool/assembler.h"

namespace {

constexpr const char* kTxtCannotOpen = "Could not open file '%s'.";
constexpr const char* kAbsoluteSuffix = ".abs";
constexpr const char* kRelocatableSuffix = ".rel";

// Both files or neither: a file saved before a later one fails is removed.
void Save(CCodeGen& generator, const std::string& output) {
    const std::string absolute = output + kAbsoluteSuffix;
    bool savedAbsolute = false;
    try {
        if (ObjectFile::CObjectFile* file = generator.GetAbsObjFile()) {
            file->SaveFile(absolute);
            savedAbsolute = true;
        }
        if (ObjectFile::CObjectFile* file = generator.GetRelObjFile()) file->SaveFile(output + kRelocatableSuffix);
    } catch (const std::exception& e) {
        if (savedAbsolute) std::remove(absolute.c_str());
        generator.FatalError("%s", e.what());
    }
}

}  // namespace

int asm_main(int argc, char** argv, const AsmTool& tool) {
    char* input = nullptr;
    char* output = nullptr;
    if (!vesktool::ReadCommandLine(argc, argv, &input, &output)) return 1;

    CCodeGen generator(tool.m_nFirstNonterminal, tool.m_nLastNumber, vesktool::actions::MemoryDescription);
    vesktool::actions::Begin(tool, generator);
    generator.SetFileName(input);
    FILE* source = std::fopen(input, "r");
    if (!source) generator.FatalError(kTxtCannotOpen, input);
    try {
        vesktool::actions::StartPass(1);
        vesktool::RecordPass(tool, source);
        vesktool::actions::SyntaxError();
        vesktool::actions::StartPass(2);
        vesktool::ReplayPass();
        vesktool::actions::SyntaxError();
    } catch (const std::exception& e) {
        generator.FatalError("%s", e.what());
    }
    std::fclose(source);
    if (!generator.PrintFinalResume(true)) return 1;
    Save(generator, output);
    generator.Close();
    return 0;
}
