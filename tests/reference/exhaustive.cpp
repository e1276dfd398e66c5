// Every 16-bit word of AVR and every opcode class of RV32I (every opcode of
// a 32-bit instruction, funct3 and funct7, the register fields taken from a
// hash of them; other low bits begin 16-bit or longer instructions) listed by the
// disassemblers of examples/avr.vesk and examples/rv32i.vesk and by GNU
// objdump, all words in one file and one run of each: where objdump lists an
// instruction of the subset, ours lists the same; any other word ours lists
// as data, never as another instruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gnu_listing.h"
#include "object_files.h"
#include "program.h"

namespace {

using reference::Line;
using reference::Target;

// The mnemonics of the instructions of examples/avr.vesk.
const std::set<std::string> kAvrMnemonics = {
    "cpc",  "sbc",   "add",  "cpse", "cp",    "sub",   "adc",   "and",  "eor",  "or",   "mov",  "mul",  "movw", "muls",
    "cpi",  "sbci",  "subi", "ori",  "andi",  "ldi",   "adiw",  "sbiw", "com",  "neg",  "swap", "inc",  "asr",  "lsr",
    "ror",  "dec",   "push", "pop",  "bld",   "bst",   "sbrc",  "sbrs", "in",   "out",  "cbi",  "sbic", "sbi",  "sbis",
    "lds",  "sts",   "ld",   "st",   "lpm",   "rjmp",  "rcall", "brcs", "breq", "brmi", "brvs", "brlt", "brhs", "brts",
    "brie", "brcc",  "brne", "brpl", "brvc",  "brge",  "brhc",  "brtc", "brid", "jmp",  "call", "sec",  "sez",  "sen",
    "sev",  "ses",   "seh",  "set",  "sei",   "clc",   "clz",   "cln",  "clv",  "cls",  "clh",  "clt",  "cli",  "nop",
    "ijmp", "icall", "ret",  "reti", "sleep", "break", "wdr",   "spm"};

// The mnemonics of the instructions of examples/rv32i.vesk.
const std::set<std::string> kRv32iMnemonics = {
    "add",  "sub",   "sll",  "slt", "sltu", "xor",  "srl",  "sra",   "or",    "and",   "addi",
    "slti", "sltiu", "xori", "ori", "andi", "slli", "srli", "srai",  "lb",    "lh",    "lw",
    "lbu",  "lhu",   "sb",   "sh",  "sw",   "jalr", "lui",  "auipc", "fence", "ecall", "ebreak"};

// Forms of those mnemonics that the subsets leave out, which objdump lists
// under the same name: AVR's store of the extended cores (1001010111111000),
// and shifts by 32 or more, whose top bit RV32I reserves. GNU's text, its
// operands without blanks.
bool LeftOut(const std::string& text) {
    if (text == "spm Z+") return true;
    const std::size_t amount = text.rfind(",0x");
    const bool shift =
        text.compare(0, 5, "slli ") == 0 || text.compare(0, 5, "srli ") == 0 || text.compare(0, 5, "srai ") == 0;
    return shift && amount != std::string::npos && std::stoul(text.substr(amount + 1), nullptr, 16) >= 32;
}

std::uint32_t Hash(std::uint32_t value) { return value * 2654435761u >> 7; }

std::string Binary(std::uint32_t value, int bits) {
    std::string digits;
    for (int i = bits - 1; i >= 0; --i) digits += (value >> i & 1u) ? '1' : '0';
    return digits;
}

// Ours beside objdump's at every address where both list something.
void ExpectListedAsGnuDoes(const std::vector<Line>& gnu, const std::vector<Line>& ours,
                           const std::set<std::string>& mnemonics) {
    std::map<long long, const Line*> byAddress;
    for (const Line& line : ours) byAddress[line.m_nAddress] = &line;
    std::size_t compared = 0, listed = 0;
    for (const Line& line : gnu) {
        auto found = byAddress.find(line.m_nAddress);
        if (found == byAddress.end()) continue;
        ++compared;
        const std::string& text = found->second->m_sText;
        const std::string mnemonic = line.m_sText.substr(0, line.m_sText.find(' '));
        const bool covered = mnemonics.count(mnemonic) && !LeftOut(line.m_sText);
        if (covered) {
            EXPECT_EQ(text, line.m_sText) << "at " << line.m_nAddress;
            ++listed;
        } else {
            EXPECT_EQ(text.compare(0, 6, ".word "), 0) << "at " << line.m_nAddress << ", GNU: " << line.m_sText;
        }
    }
    // Most words begin an instruction that both list.
    EXPECT_GT(compared, gnu.size() / 2);
    EXPECT_GT(listed, 0u);
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

harness::Result Listing(const char* tool, const std::vector<std::string>& args, const harness::TempDir& dir) {
    harness::Result result = harness::run(tool, args, dir.path());
    EXPECT_EQ(result.status, 0) << tool << "\n" << result.err;
    return result;
}

// Each word followed by one from a hash of it, which begins no two-word
// instruction, so that every word begins an instruction.
TEST(ExhaustiveDecoding, EveryWordOfAvr) {
    if (!AVR_OBJDUMP[0]) GTEST_SKIP() << "GNU binutils for AVR are not installed (scripts/deps)";
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (std::uint32_t word = 0; word < 0x10000; ++word) {
        std::uint32_t second = Hash(word) & 0xFFFF;
        // lds and sts, 100100x ddddd 0000; jmp and call, 1001010 kkkkk 11xk.
        if ((second & 0xFC0F) == 0x9000) second |= 1;
        if ((second & 0xFE0C) == 0x940C) second &= ~4u;
        for (std::uint32_t w : {word, second}) {
            bytes.push_back(static_cast<std::uint8_t>(w));
            bytes.push_back(static_cast<std::uint8_t>(w >> 8));
            digits += Binary(w, 16);
        }
    }
    harness::TempDir dir;
    WriteBytes(dir.file("words.bin"), bytes);
    dsm_test::SaveObject(dir.file("words.obj"), {{ObjectFile::CSection::stText, "t", 0, digits.c_str()}}, 16);
    const harness::Result gnu = Listing(AVR_OBJDUMP, {"-D", "-b", "binary", "-m", "avr6", "words.bin"}, dir);
    const harness::Result ours = Listing(AVR_DSM_PATH, {"-i", "words.obj", "-o", "stdout"}, dir);
    ExpectListedAsGnuDoes(reference::ReadGnuListing(gnu.out, Target::kAvr), reference::ReadOurListing(ours.out),
                          kAvrMnemonics);
}

TEST(ExhaustiveDecoding, EveryOpcodeClassOfRv32i) {
    if (!RISCV_OBJDUMP[0]) GTEST_SKIP() << "GNU binutils for RISC-V are not installed (scripts/deps)";
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (std::uint32_t klass = 0; klass < 1u << 15; ++klass) {
        const std::uint32_t opcode = (klass & 0x1F) << 2 | 3, funct3 = klass >> 5 & 7, funct7 = klass >> 8;
        if ((opcode & 0x1C) == 0x1C) continue;
        const std::uint32_t registers = Hash(klass);
        const std::uint32_t word = funct7 << 25 | (registers >> 10 & 31) << 20 | (registers >> 5 & 31) << 15 |
                                   funct3 << 12 | (registers & 31) << 7 | opcode;
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
        // The example stores an instruction most significant word first.
        digits += Binary(word, 32);
    }
    harness::TempDir dir;
    WriteBytes(dir.file("words.bin"), bytes);
    dsm_test::SaveObject(dir.file("words.obj"), {{ObjectFile::CSection::stText, "t", 0, digits.c_str()}}, 8);
    const harness::Result gnu = Listing(
        RISCV_OBJDUMP, {"-D", "-b", "binary", "-m", "riscv:rv32", "-M", "numeric,no-aliases", "words.bin"}, dir);
    const harness::Result ours = Listing(RV32I_DSM_PATH, {"-i", "words.obj", "-o", "stdout"}, dir);
    ExpectListedAsGnuDoes(reference::ReadGnuListing(gnu.out, Target::kRv32i), reference::ReadOurListing(ours.out),
                          kRv32iMnemonics);
}

}  // namespace
