// toy_dsm -i object -o listing ("stdout" for the standard output): a
// disassembler for the toy instruction set of the runtime test drivers, made
// the way a generated one works. It pulls bits through the scanner, takes each
// instruction's address from it, knits the text with the knitting object and
// writes one line per instruction, the address first in hexadecimal; bits that
// match no instruction become a ".word" line. Errors go to standard error with
// exit status 1.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "ortavel/ortavel.h"
#include "pimra/pimra.h"
#include "zantrum/argpars.h"

namespace {

// The nonterminals whose text is knitted.
enum : unsigned int { kInstruction = 0, kRegister = 1 };

constexpr int kEnd = -1;
constexpr int kByteBits = 8;

// The next bit, or kEnd. The scanner is not asked again once it has ended:
// it would write the end line of the last section again.
int NextBit() {
    static bool ended = false;
    if (ended) return kEnd;
    const int token = ortavel_dsmyylex();
    ended = token == kEnd;
    if (ended) return kEnd;
    if (token != '0' && token != '1') throw std::runtime_error("toy_dsm: the scanner gave a character that is no bit");
    return token - '0';
}

// A byte whose first bit is given, read most significant bit first; fewer bits
// when the stream ends first.
unsigned int ReadByte(int firstBit, int* bits) {
    unsigned int value = static_cast<unsigned int>(firstBit);
    for (*bits = 1; *bits < kByteBits; ++*bits) {
        const int bit = NextBit();
        if (bit == kEnd) break;
        value = value << 1 | static_cast<unsigned int>(bit);
    }
    return value;
}

// The next whole byte as the operand of an instruction; false at the end.
bool ReadOperand(unsigned int* value) {
    const int first = NextBit();
    if (first == kEnd) return false;
    int bits = 0;
    *value = ReadByte(first, &bits);
    return bits == kByteBits;
}

void Register(CKnittingAlg& ka, unsigned int opcode) {
    ka.ka_appendterm(kRegister, "r");
    ka.ka_appendattr(kRegister, ka.unsigtos(opcode & 3u), true);
    ka.ka_appendnonterm(kInstruction, kRegister);
    ka.ka_appendterm(kInstruction, ", ");
}

// Knits the instruction of the opcode into kInstruction; false when its bits
// match no instruction.
bool Knit(CKnittingAlg& ka, unsigned int opcode, int address) {
    unsigned int operand = 0;
    switch (opcode) {
        case 0x00:
            ka.ka_appendterm(kInstruction, "nop");
            return true;
        case 0xFF:
            ka.ka_appendterm(kInstruction, "halt");
            return true;
        case 0x30:
            if (!ReadOperand(&operand)) return false;
            ka.ka_appendterm(kInstruction, "jmp ");
            ka.ka_appendattr(kInstruction, ka.unsigtos(operand), true);
            return true;
        case 0x40: {
            if (!ReadOperand(&operand)) return false;
            // The field is the target minus the address behind the instruction.
            const int target = address + 2 + static_cast<signed char>(operand);
            ka.ka_appendterm(kInstruction, "br ");
            ka.ka_appendattr(kInstruction, ka.sigtos(static_cast<unsigned int>(target), 32), true);
            return true;
        }
    }
    const unsigned int group = opcode & ~3u;
    if (group != 0x10 && group != 0x20) return false;
    if (!ReadOperand(&operand)) return false;
    ka.ka_appendterm(kInstruction, group == 0x10 ? "ldi " : "addi ");
    Register(ka, opcode);
    ka.ka_appendattr(kInstruction, group == 0x10 ? ka.unsigtos(operand) : ka.sigtos(operand, kByteBits), true);
    return true;
}

void WriteLine(CKnittingAlg& ka, int address) {
    char* where = ka.dectohexs(static_cast<unsigned int>(address));
    if (FILE* out = ortavel_get_output()) std::fprintf(out, "%s\t%s\n", where, ka.ka_getvalue(kInstruction));
    std::free(where);
    ka.ka_freevalue(kInstruction);
}

void Disassemble() {
    CKnittingAlg& ka = *pimra_init_knittingalg(kInstruction, kRegister);
    for (int first; (first = NextBit()) != kEnd;) {
        const int address = ortavel_dataddr();
        int bits = 0;
        const unsigned int opcode = ReadByte(first, &bits);
        if (bits < kByteBits || !Knit(ka, opcode, address)) {
            ka.ka_freevalue(kInstruction);
            ka.ka_freevalue(kRegister);
            ka.ka_appendterm(kInstruction, ".word ");
            ka.ka_appendattr(kInstruction, ka.dectohexs(opcode), true);
        }
        WriteLine(ka, address);
    }
    pimra_deinit_knittingalg();
}

}  // namespace

int main(int argc, char** argv) {
    char* input = nullptr;
    char* output = nullptr;
    try {
        zantrum_argpars_P2(argc, argv, &input, &output);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    try {
        ortavel_init(input, output);
        Disassemble();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ortavel_deinit();
        return 1;
    }
    ortavel_deinit();
    return 0;
}
