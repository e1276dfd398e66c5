#include "programs.h"

#include <fstream>

namespace bench {

namespace {

constexpr int kLabelEvery = 16;
// Jump targets in the first words, within reach of the 12-bit absolute jump,
// named by no word of any of the instruction sets (Z80's e is a register).
constexpr int kLowLabels = 16;
constexpr const char* kLowLabel = "start";
// A section of the generated assemblers placed at address 0, as GNU as's
// .text is before it is linked.
constexpr const char* kPlacedText = ".text code @ 0\n";
constexpr const char* kGnuText = ".text\n";

// One language: a statement of each kind, in which these stand for what
// varies with the line i of its block:
//   %a %b %c  registers i, i + 3, i + 5      %A %B  base registers i, i + 3
//   %s  a signed immediate, -30 .. 30        %u  an unsigned one, 0 .. 62
//   %d  a signed offset, -15 .. 15           %o  an offset of 0 .. 15
//   %x  a hexadecimal 0x00 .. 0x3f           %X  a hexadecimal 0x00 .. 0xff
//   %h  a register r16 .. r31                %p  an AVR pointer (X, Y+, -Z ...)
//   %n  the next block's label               %l  the block's own label
//   %e  one of the labels at the start
struct Dialect {
    const char* header;
    const char* statements[kLabelEvery];
    const char* const* registers;  // eight, or null for a letter and a number
    char letter;
    int registerCount;
    const char* const* bases;
    const char* first;  // the statement of each label at the start
    const char* last;
};

const char* const kAvrPointers[] = {"X", "X+", "-X", "Y", "Y+", "-Y", "Z", "Z+", "-Z"};

std::string Label(long block) { return "L" + std::to_string(block); }

std::string Hex(long value) {
    static const char digits[] = "0123456789abcdef";
    return std::string("0x") + digits[value / 16 % 16] + digits[value % 16];
}

std::string Register(const Dialect& d, long number) {
    number %= d.registerCount;
    return d.registers ? d.registers[number] : d.letter + std::to_string(number);
}

std::string Expand(const Dialect& d, long i, long block) {
    std::string out;
    for (const char* p = d.statements[i % kLabelEvery]; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        switch (*++p) {
            case 'a':
                out += Register(d, i);
                break;
            case 'b':
                out += Register(d, i + 3);
                break;
            case 'c':
                out += Register(d, i + 5);
                break;
            case 'A':
                out += d.bases[i % 8];
                break;
            case 'B':
                out += d.bases[(i + 3) % 8];
                break;
            case 's':
                out += std::to_string(i % 61 - 30);
                break;
            case 'u':
                out += std::to_string(i % 63);
                break;
            case 'd':
                out += std::to_string(i % 31 - 15);
                break;
            case 'o':
                out += std::to_string(i % 16);
                break;
            case 'x':
                out += Hex(i % 64);
                break;
            case 'X':
                out += Hex(i % 256);
                break;
            case 'h':
                out += "r" + std::to_string(16 + i % 16);
                break;
            case 'p':
                out += kAvrPointers[i % 9];
                break;
            case 'n':
                out += Label(block + 1);
                break;
            case 'l':
                out += Label(block);
                break;
            default:
                out += kLowLabel + std::to_string(block % kLowLabels);
                break;
        }
    }
    return out;
}

const char* const kX86Registers[] = {"eax", "ebx", "ecx", "edx", "esi", "edi", "r8d", "r9d"};
const char* const kX86Bases[] = {"rax", "rbx", "rcx", "rdx", "rsi", "rdi", "r8", "r9"};
const char* const kAttRegisters[] = {"%ax", "%bx", "%cx", "%dx", "%si", "%di", "%r8w", "%r9w"};
const char* const kAttBases[] = {"%rax", "%rbx", "%rcx", "%rdx", "%rsi", "%rdi", "%r8", "%r9"};

// Relocatable: a million instructions would run past the end of the
// program memory at any address.
const Dialect kLoadStore = {".text code\n",
                            {"add %a, %b, %c", "addi %a, %b, %s", "ld %a, %d(%b)", "st %a, %d(%b)", "sub %a, %b, %c",
                             "andi %a, %b, %u", "beq %a, %b, %n", "xor %a, %b, %c", "add %a, %b, %c", "ori %a, %b, %u",
                             "slt %a, %b, %c", "bne %a, %c, %l", "ld %c, 0(%a)", "or %a, %b, %c", "jmp %e", "nop"},
                            nullptr,
                            'r',
                            8,
                            nullptr,
                            "nop",
                            "halt"};

const Dialect kX86Intel = {
    ".intel_syntax noprefix\n.text\n",
    {"add %a, %b", "add %a, %s", "mov %a, [%B+%o]", "mov [%B+%o], %a", "sub %a, %b", "and %a, %u", "je %n",
     "xor %a, %b", "add %a, %b", "or %a, %u", "cmp %a, %b", "jne %l", "mov %b, [%A]", "or %a, %b", "jmp %e", "nop"},
    kX86Registers,
    0,
    8,
    kX86Bases,
    "nop",
    "hlt"};

const Dialect kX86Att = {kGnuText,
                         {"addw %b, %a", "addw $%s, %a", "movw %o(%B), %a", "movw %a, %o(%B)", "subw %b, %a",
                          "andw $%u, %a", "je %n", "xorw %b, %a", "addw %b, %a", "orw $%u, %a", "cmpw %b, %a", "jne %l",
                          "movw (%A), %b", "orw %b, %a", "jmp %e", "nop"},
                         kAttRegisters,
                         0,
                         8,
                         kAttBases,
                         "nop",
                         "hlt"};

// No conditional branch nor jal: register operations and the indirect jump
// stand in their places.
const Dialect kRv32i = {
    kPlacedText,
    {"add %a, %b, %c", "addi %a, %b, %s", "lw %a, %s(%b)", "sw %a, %s(%b)", "sub %a, %b, %c", "andi %a, %b, %u",
     "sltu %a, %b, %c", "xor %a, %b, %c", "add %a, %b, %c", "ori %a, %b, %u", "slt %a, %b, %c", "srl %a, %c, %b",
     "lw %c, 0(%a)", "or %a, %b, %c", "jalr x0, 0(%a)", "addi x0, x0, 0"},
    nullptr,
    'x',
    32,
    nullptr,
    "addi x0, x0, 0",
    "ebreak"};

const Dialect kAvr = {
    kPlacedText,
    {"add %a, %b", "subi %h, %X", "ld %a, %p", "st %p, %a", "sub %a, %b", "andi %h, %x", "breq %n", "eor %a, %b",
     "add %a, %b", "ori %h, %x", "cp %a, %b", "brne %l", "ld %b, Z", "or %a, %b", "rjmp %l", "nop"},
    nullptr,
    'r',
    32,
    nullptr,
    "nop",
    "sleep"};

const char* const kZ80Registers[] = {"b", "c", "d", "e", "h", "l", "a"};

const Dialect kZ80 = {kPlacedText,
                      {"add a, %a", "ld %a, %X", "ld %a, (ix+%o)", "ld (iy+%o), %a", "sub %b", "and %x", "jr z, %n",
                       "xor %a", "adc a, %b", "or %x", "cp %c", "jr nz, %l", "ld %b, (hl)", "or %a", "jp %e", "nop"},
                      kZ80Registers,
                      0,
                      7,
                      nullptr,
                      "nop",
                      "halt"};

void Write(const std::string& path, long lines, const Dialect& d, const char* header, bool labels = true) {
    std::ofstream out(path);
    out << header;
    const auto label = [labels](const std::string& name) { return labels ? name + ": " : std::string("    "); };
    for (int e = 0; e < kLowLabels; ++e) out << label(kLowLabel + std::to_string(e)) << d.first << "\n";
    for (long i = 0; i < lines - kLowLabels - 1; ++i) {
        const long block = i / kLabelEvery;
        if (labels && i % kLabelEvery == 0) out << Label(block) << ":\n";
        out << "    " << Expand(d, i, block) << '\n';
    }
    out << label(Label((lines - kLowLabels - 2) / kLabelEvery + 1)) << d.last << '\n';
}

}  // namespace

void WriteLoadStore(const std::string& path, long lines) { Write(path, lines, kLoadStore, kLoadStore.header); }

void WriteX86Intel(const std::string& path, long lines) { Write(path, lines, kX86Intel, kX86Intel.header); }

void WriteX86Att(const std::string& path, long lines) { Write(path, lines, kX86Att, kX86Att.header); }

void WriteRv32i(const std::string& path, long lines, bool gnu, bool labels) {
    Write(path, lines, kRv32i, gnu ? kGnuText : kRv32i.header, labels);
}

void WriteAvr(const std::string& path, long lines, bool gnu) { Write(path, lines, kAvr, gnu ? kGnuText : kAvr.header); }

void WriteZ80(const std::string& path, long lines, bool gnu) { Write(path, lines, kZ80, gnu ? kGnuText : kZ80.header); }

}  // namespace bench
