// The statements of the toy assembly language and the libkivra calls their
// grammar actions make. Operands are read first and the line must end before
// anything is knitted, as a parser reduces a statement only when it is whole.
#include <climits>
#include <cstdint>
#include <string>

#include "scanner.h"
#include "toy.h"

namespace Toy {

namespace {

// The toy assembler's own texts.
constexpr const char* kSyntaxError = "syntax error";
constexpr const char* kOutOfRange = "number out of range";

// Width of the value, address or distance field that follows the opcode and register bits; e.g.
// "ldi r2, 5" knits 000100 + 10 + 00000101, the "00010010 00000101" of the scenarios.
constexpr int kFieldBits = 8;
// Two bits cover r0 to r3, which is why kLastRegister is '3'.
constexpr int kRegisterBits = 2;
constexpr char kLastRegister = '3';
// Upper bound for ".space n" in words, checked in AssembleData; 4096 passes and 4097 is reported
// as out of range.
constexpr std::int64_t kMaxSpaceWords = 1 << 12;  // words of one .space

// How the operands after the mnemonic are read: a register, a comma and a number (the number
// unsigned or signed), a label or number, or a label only.
enum class Operands { kNone, kRegisterUnsigned, kRegisterSigned, kAbsolute, kRelative };

struct Instruction {
    const char* name;
    // Opcodes with a register operand are 6 digits, so that with kRegisterBits they fill 8 bits
    // like the other opcodes.
    const char* opcode;  // the fixed digits before the operands
    Operands operands;
};

constexpr Instruction kInstructions[] = {
    {"nop", "00000000", Operands::kNone},          {"ldi", "000100", Operands::kRegisterUnsigned},
    {"addi", "001000", Operands::kRegisterSigned}, {"jmp", "00110000", Operands::kAbsolute},
    {"br", "01000000", Operands::kRelative},       {"halt", "11111111", Operands::kNone},
};

struct Declaration {
    const char* name;
    // Passed unchanged to SymbolDeclaration.
    int kind;
};

constexpr Declaration kDeclarations[] = {{".local", 1}, {".global", 2}, {".extern", 3}};

struct SectionDirective {
    const char* name;
    // Passed unchanged to CreateSection.
    int type;
};

constexpr SectionDirective kSections[] = {{".text", 1}, {".data", 2}, {".bss", 3}};

// Call only after ka_finishaction(n); writes n's knitted value and its symbols to the output, then
// releases the value.
void Emit(CCodeGen& cg, unsigned int n) {
    cg.PutToOutput(cg.ka_getvalue(n), cg.ka_getsymbols(n));
    cg.ka_freevalue(n);
}

// What the statement parsers report besides success.
enum class Outcome { kDone, kSyntax, kRange };

// Number's overflow flag separates a number beyond 32 bits (kRange) from text that is not a number
// at all (kSyntax).
Outcome ReadNumber(CLine& line, std::int64_t& value) {
    bool overflow = false;
    if (line.Number(value, &overflow)) return Outcome::kDone;
    return overflow ? Outcome::kRange : Outcome::kSyntax;
}

// Accepts exactly "r0" to "r3"; "r4", "R1" or "r10" give kSyntax.
Outcome ReadRegister(CLine& line, unsigned int& number) {
    std::string name;
    if (!line.Name(name) || name.size() != 2 || name[0] != 'r' || name[1] < '0' || name[1] > kLastRegister)
        return Outcome::kSyntax;
    number = static_cast<unsigned int>(name[1] - '0');
    return Outcome::kDone;
}

Outcome AssembleInstruction(CCodeGen& cg, CLine& line, const Instruction& instruction) {
    unsigned int reg = 0;
    std::int64_t value = 0;
    std::string symbol;
    Outcome outcome = Outcome::kDone;
    switch (instruction.operands) {
        case Operands::kNone:
            break;
        case Operands::kRegisterUnsigned:
        case Operands::kRegisterSigned:
            outcome = ReadRegister(line, reg);
            // The comma is required; without it the number is not read.
            if (outcome == Outcome::kDone) outcome = line.Accept(',') ? ReadNumber(line, value) : Outcome::kSyntax;
            if (outcome != Outcome::kDone) return outcome;
            // A negative ldi value is a syntax error, but a value above 255 passes and is later
            // truncated by ConvUnsignToBin with a warning (300 becomes 44).
            if (instruction.operands == Operands::kRegisterUnsigned && value < 0) return Outcome::kSyntax;
            // Keeps the static_cast<int> below within range; negative values are already bounded
            // by Number's 32-bit limit.
            if (instruction.operands == Operands::kRegisterSigned && value > INT_MAX) return Outcome::kRange;
            break;
        case Operands::kAbsolute:
            // A label is tried first, so a number is read only when no name comes next.
            if (!line.Name(symbol)) outcome = ReadNumber(line, value);
            break;
        case Operands::kRelative:
            if (!line.Name(symbol)) return Outcome::kSyntax;
            break;
    }
    if (outcome != Outcome::kDone) return outcome;
    // Everything is read and the line end is checked before any ka_ call, so a rejected line such
    // as "nop extra" knits nothing.
    if (!line.AtEnd()) return Outcome::kSyntax;

    cg.ka_beginaction(kInstruction);
    cg.ka_appendterm(kInstruction, instruction.opcode);
    switch (instruction.operands) {
        case Operands::kNone:
            break;
        case Operands::kRegisterUnsigned:
        case Operands::kRegisterSigned:
            // The register is knitted as its own nonterminal and then appended into the
            // instruction.
            cg.ka_beginaction(kRegister);
            cg.ka_appendattr(kRegister, cg.ConvUnsignToBin(reg, kRegisterBits), true);
            cg.ka_finishaction(kRegister);
            cg.ka_appendnonterm(kInstruction, kRegister);
            // e.g. "addi r1, -3" gives 00100001 then ConvSignToBin(-3, 8) = 11111101.
            cg.ka_appendattr(kInstruction,
                             instruction.operands == Operands::kRegisterUnsigned
                                 ? cg.ConvUnsignToBin(static_cast<unsigned int>(value), kFieldBits)
                                 : cg.ConvSignToBin(static_cast<int>(value), kFieldBits),
                             true);
            break;
        // The field is filled with the target's address now and also recorded as a non-relative
        // symbol reference with displacement 0.
        case Operands::kAbsolute: {
            // A number stands for the address symbol of that address.
            CCodeGen::Symbol* target =
                symbol.empty() ? cg.SetAddress(static_cast<int>(value)) : cg.LookUpSymbol(symbol.c_str());
            cg.ka_appendsymbol(kInstruction,
                               cg.ConvUnsignToBin(static_cast<unsigned int>(CCodeGen::GetAddress(target)), kFieldBits),
                               true, CCodeGen::GetLabel(target), false, 0);
            CCodeGen::FreeSymbol(target);
            break;
        }
        case Operands::kRelative: {
            // The field itself is written as zero; only the symbol reference with its displacement
            // carries the distance.
            CCodeGen::Symbol* target = cg.LookUpSymbol(symbol.c_str());
            // The distance field follows the opcode; the code generator writes
            // the field's word plus the displacement minus the word after the
            // instruction into it.
            ObjectFile::CSection* section = cg.CheckSection();
            int used = 0;
            // GetCurAddress gives the word where the instruction begins and fills used; the
            // field's word is then that word plus the words that used and the opcode's 8 bits
            // cover.
            const int start = section->GetCurAddress(&used);
            // Trace for "loop: br loop" at word 4 with 8-bit words: field = 4 + (0 + 8) / 8 = 5,
            // displacement = 4 - 5 = -1, and the written value 5 - 1 - 6 = -2 is 11111110.
            const int field = start + (used + kFieldBits) / section->GetObjectFile()->GetWordLength();
            cg.ka_appendsymbol(kInstruction, cg.ConvUnsignToBin(0, kFieldBits), true, CCodeGen::GetLabel(target), true,
                               CCodeGen::GetAddress(target) - field);
            CCodeGen::FreeSymbol(target);
            break;
        }
    }
    cg.ka_finishaction(kInstruction);
    Emit(cg, kInstruction);
    return Outcome::kDone;
}

// A section line is ".text", ".text name" and/or "@ address"; without '@' the address stays -1.
Outcome AssembleSection(CCodeGen& cg, CLine& line, int type) {
    std::string name;
    const bool named = line.Name(name);
    std::int64_t address = -1;
    if (line.Accept('@')) {
        const Outcome outcome = ReadNumber(line, address);
        if (outcome != Outcome::kDone) return outcome;
        // Limits the address to what an int can hold; "@ 0x80000000" is out of range.
        if (address < 0 || address > INT_MAX) return Outcome::kRange;
    }
    if (!line.AtEnd()) return Outcome::kSyntax;
    // A null name is passed when none was given; the scenarios show the default names .TEXT, .DATA
    // and .BSS.
    cg.CreateSection(type, named ? name.c_str() : nullptr, static_cast<int>(address));
    return Outcome::kDone;
}

Outcome AssembleDeclaration(CCodeGen& cg, CLine& line, int kind) {
    std::string name;
    // Exactly one name and nothing after it.
    if (!line.Name(name) || !line.AtEnd()) return Outcome::kSyntax;
    cg.SymbolDeclaration(name.c_str(), kind);
    return Outcome::kDone;
}

// .word value and .space n: whole words of the section's file.
Outcome AssembleData(CCodeGen& cg, CLine& line, bool space) {
    std::int64_t value = 0;
    const Outcome outcome = ReadNumber(line, value);
    if (outcome != Outcome::kDone) return outcome;
    if (!line.AtEnd()) return Outcome::kSyntax;
    // Only .space is bounded here; a .word value is limited only by Number and truncated when
    // converted to the word length.
    if (space && (value < 0 || value > kMaxSpaceWords)) return Outcome::kRange;

    // The section's word length decides the width of each data word, so 8 or 16 digits per word.
    const int wordLength = cg.CheckSection()->GetObjectFile()->GetWordLength();
    cg.ka_beginaction(kData);
    // ".space 3" with 8-bit words appends 24 zeros, which are three words.
    if (space)
        cg.ka_appendterm(kData, std::string(static_cast<std::size_t>(value * wordLength), '0').c_str());
    else if (value < 0)
        cg.ka_appendattr(kData, cg.ConvSignToBin(static_cast<int>(value), wordLength), true);
    else
        cg.ka_appendattr(kData, cg.ConvUnsignToBin(static_cast<unsigned int>(value), wordLength), true);
    cg.ka_finishaction(kData);
    Emit(cg, kData);
    return Outcome::kDone;
}

// Tables are searched in this order: instructions, then sections, declarations and data; any other
// word, such as "foo", is a syntax error.
Outcome AssembleStatement(CCodeGen& cg, CLine& line, const std::string& word) {
    for (const Instruction& instruction : kInstructions)
        if (word == instruction.name) return AssembleInstruction(cg, line, instruction);
    for (const SectionDirective& section : kSections)
        if (word == section.name) return AssembleSection(cg, line, section.type);
    for (const Declaration& declaration : kDeclarations)
        if (word == declaration.name) return AssembleDeclaration(cg, line, declaration.kind);
    if (word == ".word" || word == ".space") return AssembleData(cg, line, word == ".space");
    return Outcome::kSyntax;
}

}  // namespace

// The upper bits of the address pick the description: 0x30000 >> 16 = 3 gives word length 16,
// while 0x100 or 0x40000 (0 and 4) keep the defaults.
CCodeGen::resmem MemoryDescription(int nAddress) {
    CCodeGen::resmem desc;
    switch (nAddress >> 16) {
        case 1:
            desc.nByteOrder = 1;
            break;
        case 2:
            desc.bRelocation = false;
            break;
        case 3:
            desc.nWordLength = 16;
            break;
        default:
            break;
    }
    return desc;
}

// Splits at '\n'; a final newline does not create an extra empty line, and a last line without a
// newline is still assembled.
void AssemblePass(CCodeGen& cg, const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        AssembleLine(cg, p, lineEnd);
        // Counted for blank and failing lines too, so diagnostics carry the source line number.
        cg.IncLine();
        p = lineEnd + 1;
    }
}

void AssembleLine(CCodeGen& cg, const char* begin, const char* end) {
    CLine line(begin, end);
    // Blank and comment-only lines produce nothing, not even an error.
    if (line.AtEnd()) return;
    std::string word;
    Outcome outcome = Outcome::kSyntax;
    if (line.Name(word)) {
        outcome = Outcome::kDone;
        // A name followed by ':' defines a label; the symbol from LookUpSymbol is freed right
        // after LabelDefinition.
        if (line.Accept(':')) {
            CCodeGen::Symbol* label = cg.LookUpSymbol(word.c_str());
            cg.LabelDefinition(label);
            CCodeGen::FreeSymbol(label);
            // After a label, only a statement word or the line end may follow.
            if (!line.AtEnd()) outcome = line.Name(word) ? AssembleStatement(cg, line, word) : Outcome::kSyntax;
        } else {
            outcome = AssembleStatement(cg, line, word);
        }
    }
    // The text goes through "%s" rather than as the format string; each failing line reports at
    // most one error.
    if (outcome == Outcome::kSyntax) cg.Error("%s", kSyntaxError);
    if (outcome == Outcome::kRange) cg.Error("%s", kOutOfRange);
}

}  // namespace Toy
