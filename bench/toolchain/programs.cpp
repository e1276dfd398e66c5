#include "programs.h"

#include <fstream>

namespace bench {

namespace {

constexpr int kLabelEvery = 16;
// Jump targets in the first words, within reach of the 12-bit absolute jump.
constexpr int kLowLabels = 16;

// One statement of each kind, in the two languages; the register numbers and
// values vary with the line.
struct Dialect {
    const char* header;
    std::string (*statement)(long line, long block);
    const char* last;
};

std::string LoadStore(long i, long block) {
    const std::string a = "r" + std::to_string(i % 8), b = "r" + std::to_string((i + 3) % 8),
                      c = "r" + std::to_string((i + 5) % 8);
    switch (i % kLabelEvery) {
        case 0: case 8: return "add " + a + ", " + b + ", " + c;
        case 1: return "addi " + a + ", " + b + ", " + std::to_string(i % 61 - 30);
        case 2: return "ld " + a + ", " + std::to_string(i % 31 - 15) + "(" + b + ")";
        case 3: return "st " + a + ", " + std::to_string(i % 31 - 15) + "(" + b + ")";
        case 4: return "sub " + a + ", " + b + ", " + c;
        case 5: return "andi " + a + ", " + b + ", " + std::to_string(i % 63);
        case 6: return "beq " + a + ", " + b + ", L" + std::to_string(block + 1);
        case 7: return "xor " + a + ", " + b + ", " + c;
        case 9: return "ori " + a + ", " + b + ", " + std::to_string(i % 63);
        case 10: return "slt " + a + ", " + b + ", " + c;
        case 11: return "bne " + a + ", " + c + ", L" + std::to_string(block);
        case 12: return "ld " + c + ", 0(" + a + ")";
        case 13: return "or " + a + ", " + b + ", " + c;
        case 14: return "jmp e" + std::to_string(block % kLowLabels);
        default: return "nop";
    }
}

const char* const kX86Registers[] = {"eax", "ebx", "ecx", "edx", "esi", "edi", "r8d", "r9d"};
const char* const kX86Bases[] = {"rax", "rbx", "rcx", "rdx", "rsi", "rdi", "r8", "r9"};

std::string X86(long i, long block) {
    const std::string a = kX86Registers[i % 8], b = kX86Registers[(i + 3) % 8];
    const std::string base = kX86Bases[(i + 3) % 8];
    switch (i % kLabelEvery) {
        case 0: case 8: return "add " + a + ", " + b;
        case 1: return "add " + a + ", " + std::to_string(i % 61 - 30);
        case 2: return "mov " + a + ", [" + base + "+" + std::to_string(i % 16) + "]";
        case 3: return "mov [" + base + "+" + std::to_string(i % 16) + "], " + a;
        case 4: return "sub " + a + ", " + b;
        case 5: return "and " + a + ", " + std::to_string(i % 63);
        case 6: return "je L" + std::to_string(block + 1);
        case 7: return "xor " + a + ", " + b;
        case 9: return "or " + a + ", " + std::to_string(i % 63);
        case 10: return "cmp " + a + ", " + b;
        case 11: return "jne L" + std::to_string(block);
        case 12: return "mov " + b + ", [" + kX86Bases[i % 8] + "]";
        case 13: return "or " + a + ", " + b;
        case 14: return "jmp e" + std::to_string(block % kLowLabels);
        default: return "nop";
    }
}

void Write(const std::string& path, long lines, const Dialect& d) {
    std::ofstream out(path);
    out << d.header;
    for (int e = 0; e < kLowLabels; ++e) out << "e" << e << ": nop\n";
    for (long i = 0; i < lines - kLowLabels - 1; ++i) {
        const long block = i / kLabelEvery;
        if (i % kLabelEvery == 0) out << 'L' << block << ":\n";
        out << "    " << d.statement(i, block) << '\n';
    }
    out << 'L' << (lines - kLowLabels - 2) / kLabelEvery + 1 << ": " << d.last << '\n';
}

}  // namespace

void WriteLoadStore(const std::string& path, long lines) {
    // Relocatable: a million instructions would run past the end of the
    // program memory at any address.
    Write(path, lines, {".text code\n", LoadStore, "halt"});
}

void WriteX86(const std::string& path, long lines) {
    Write(path, lines, {".intel_syntax noprefix\n.text\n", X86, "hlt"});
}

}  // namespace bench
