// The second pass of a generated assembler makes again the calls that the
// first pass's statements made: on a long source, each diagnostic of a line comes once,
// at that line and in source order, exactly as the line alone gives it, and
// names far longer than any line of a usual source go through whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "objectfile/object_file.h"
#include "objectfile/symbol.h"
#include "objectfile/symbol_table.h"
#include "program.h"

namespace {

const std::string kAssembler = LOADSTORE_ASM_PATH;

// Lines of the load/store processor that say something wherever they stand:
// warnings, numbers out of range, unknown words, operands that fit no form
// (the parser's recovery skips the rest of such a line), characters that
// are no token.
const char* const kTalkingLines[] = {
    "        addi r1, r2, 40",
    "        ori r3, r4, -1",
    "        addi r1, r2, 0x100000000",
    "        foo r1, r2",
    "        beq r1, r2",
    "        addi r1 r2, 5",
    "        add r1, , r2 ; the rest is skipped",
    "        ld r1, 5(r2",
    "        nop nop",
    "        addi r1, r2, #5",
    "        .space 70000",
    "        lui r1, 0x200",
    // The recovery lets go of a symbol operand made before the error.
    "        jmp 7 extra",
    "        jmp 5 6",
};

// The line alone, at line 1: what its diagnostics say, and how many errors
// and warnings they are.
struct Alone {
    std::vector<std::string> messages;  // each without "prog.s:1:"
    int errors = 0, warnings = 0;
};

Alone Assemble(const std::string& line) {
    harness::TempDir dir;
    dir.write("prog.s", "        .text\n" + line + "\n");
    const harness::Result r = harness::run(kAssembler, {"-i", "prog.s", "-o", "prog"}, dir.path());
    Alone alone;
    std::istringstream err(r.err);
    const std::string at = "prog.s:2:";
    for (std::string message; std::getline(err, message);) {
        EXPECT_EQ(message.rfind(at, 0), 0u) << message;
        alone.messages.push_back(message.substr(at.size()));
        alone.errors += message.find(": Error: ") != std::string::npos;
        alone.warnings += message.find(": Warning: ") != std::string::npos;
    }
    return alone;
}

TEST(SecondPass, EachDiagnosticOnceAtItsLineOnASourceOfManyChunks) {
    std::vector<Alone> alone;
    for (const char* line : kTalkingLines) {
        alone.push_back(Assemble(line));
        ASSERT_FALSE(alone.back().messages.empty()) << line;
    }
    // Quiet lines between the talking ones: instructions, labels and the
    // branches to them, comments, blank lines, so that the statements of the
    // source fill many times what one chunk of the kept statements holds.
    const char* const kQuiet[] = {"        add r1, r2, r3", "        ; a comment", "", "        st r7, -15(r0)"};
    // Relocatable: the source runs past the end of the program memory at any address.
    std::string source = "        .text\n";
    std::string err;
    int errors = 0, warnings = 0, line = 1;
    for (int i = 0; i < 6000; ++i) {
        const std::string label = "l" + std::to_string(i);
        source += label + ":  bne r1, r2, " + label + "\n";
        ++line;
        source += std::string(kQuiet[i % 4]) + "\n";
        ++line;
        const std::size_t kind = static_cast<std::size_t>(i) % alone.size();
        source += std::string(kTalkingLines[kind]) + "\n";
        ++line;
        for (const std::string& message : alone[kind].messages)
            err += "prog.s:" + std::to_string(line) + ":" + message + "\n";
        errors += alone[kind].errors;
        warnings += alone[kind].warnings;
    }
    // The last line has no line end.
    source += "        addi r1, r2, 40";
    ++line;
    for (const std::string& message : alone[0].messages) err += "prog.s:" + std::to_string(line) + ":" + message + "\n";
    warnings += alone[0].warnings;

    harness::TempDir dir;
    dir.write("prog.s", source);
    const harness::Result r = harness::run(kAssembler, {"-i", "prog.s", "-o", "prog"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, "Compilation was not succesfull.\n  errors: " + std::to_string(errors) +
                         ", warnings: " + std::to_string(warnings) + ", messages: 0\n");
    EXPECT_FALSE(dir.exists("prog.abs"));
}

TEST(SecondPass, ANameLongerThanAChunkOfTheKeptStatements) {
    const std::string name(100000, 'n');
    harness::TempDir dir;
    dir.write("prog.s",
              "        .text @ 0\n"
              "        beq r1, r2, " +
                  name + "\n" + name +
                  ": nop\n"
                  "        bne r1, r2, " +
                  name + "\n");
    const harness::Result r = harness::run(kAssembler, {"-i", "prog.s", "-o", "prog"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(dir.file("prog.abs"));
    ASSERT_EQ(file.SymbolTablesCount(), 1);
    ObjectFile::CSymbol* symbol = file.GetSymbolTable(0)->FindSymbol(name);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetMemoryAddress(), 1);
}

}  // namespace
