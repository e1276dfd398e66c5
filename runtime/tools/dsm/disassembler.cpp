// The driver of a generated disassembler and the work of its grammar's
// actions: each instruction is one run of the parser over the bits of the
// current section from the current position on; a run that fails lists one
// word as data and the next run starts after it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../command_line.h"
#include "layout.h"
#include "ortavel/ortavel.h"
#include "pimra/pimra.h"
#include "vesktool/disassembler.h"

namespace {

// What the scanner returns after the last code section.
constexpr int kEndOfCode = -1;
// What the parser is given when the bits of a section are used up.
constexpr int kEndOfSection = 0;
constexpr int kHexDigitBits = 4;
// What the disassembler says.
constexpr const char* kTxtMismatch = "The scanner does not deliver the code of the object file";
constexpr const char* kTxtCannotWrite = "Could not write the listing '%s'.\n";
constexpr const char* kStandardOutput = "stdout";
constexpr const char* kWordDirective = ".word ";

const DsmTool* g_pTool = nullptr;
vesktool::Layout g_layout;  // of the object file being listed
std::string g_sPending;     // bits of the section pulled from the scanner, from the current instruction on
std::size_t g_nRead = 0;    // of them, given to the parser while it looks for the current instruction
long long g_nLeft = 0;      // code bits of the section not yet pulled
long long g_nOffset = 0;    // bits of the section before the current instruction
int g_nBase = 0;            // the section's memory address, as the scanner gives it
bool g_bBegun = false;      // a bit of the section has been pulled
std::size_t g_nTaken = 0;   // bits of the instruction the parser accepted; 0 for none

char Pull() {
    const int token = ortavel_dsmyylex();
    if (token != '0' && token != '1') throw std::runtime_error(kTxtMismatch);
    if (!g_bBegun) g_nBase = ortavel_dataddr();
    g_bBegun = true;
    return static_cast<char>(token);
}

// At least count bits pending, as far as the section has them.
void Need(std::size_t count) {
    for (; g_sPending.size() < count && g_nLeft > 0; --g_nLeft) g_sPending += Pull();
}

// The word address within the section of the current instruction.
long long InstructionWord() { return g_nOffset / g_layout.m_nWordLength; }

// Upper-case hexadecimal without leading zeros, as libpimra writes numbers,
// of bits padded with zeros to the word length.
std::string HexOfWord(std::string bits) {
    bits.resize(static_cast<std::size_t>(g_layout.m_nWordLength), '0');
    bits.insert(0, (kHexDigitBits - bits.size() % kHexDigitBits) % kHexDigitBits, '0');
    std::string digits;
    for (std::size_t i = 0; i < bits.size(); i += kHexDigitBits) {
        unsigned digit = 0;
        for (std::size_t j = i; j < i + kHexDigitBits; ++j) digit = digit << 1 | (bits[j] == '1');
        if (digits.empty() && digit == 0) continue;
        digits += "0123456789ABCDEF"[digit];
    }
    return "0x" + (digits.empty() ? std::string("0") : digits);
}

void WriteLine(const char* text) {
    CKnittingAlg* knitting = pimra_get_knittingalg();
    char* address = knitting->dectohexs(static_cast<unsigned>(g_nBase) + static_cast<unsigned>(InstructionWord()));
    if (FILE* out = ortavel_get_output()) {
        // One write a line, into a buffer that is kept for the next one.
        static std::string line;
        line.assign(address).append(1, '\t').append(text).append(1, '\n');
        std::fwrite(line.data(), 1, line.size(), out);
    }
    std::free(address);
}

// One instruction from the bits at the current offset, or one word of them
// as data when they match none; returns the bits it took.
std::size_t DisassembleOne() {
    g_nRead = 0;
    g_nTaken = 0;
    if (g_pTool->m_pfnParse() == 0 && g_nTaken > 0) return g_nTaken;
    Need(static_cast<std::size_t>(g_layout.m_nWordLength));
    const std::size_t word = std::min(g_sPending.size(), static_cast<std::size_t>(g_layout.m_nWordLength));
    WriteLine((kWordDirective + HexOfWord(g_sPending.substr(0, word))).c_str());
    return word;
}

void DisassembleSection(const vesktool::CodeSection& section) {
    g_sPending.clear();
    g_nLeft = section.m_nCodeBits;
    g_nBase = 0;
    g_bBegun = false;
    for (g_nOffset = 0; g_nOffset < section.m_nCodeBits;) {
        const std::size_t taken = DisassembleOne();
        g_sPending.erase(0, taken);
        g_nOffset += static_cast<long long>(taken);
    }
    // The padding of the last word.
    for (long long padding = section.m_nAllBits - section.m_nCodeBits; padding > 0; --padding) Pull();
}

void Disassemble(const std::vector<vesktool::CodeSection>& sections) {
    pimra_init_knittingalg(g_pTool->m_nFirstNonterminal, g_pTool->m_nLastNonterminal);
    for (const vesktool::CodeSection& section : sections) DisassembleSection(section);
    // Writes the end line of the last section.
    if (ortavel_dsmyylex() != kEndOfCode) throw std::runtime_error(kTxtMismatch);
    pimra_deinit_knittingalg();
}

// The text of an exception and a line end, which some texts hold already;
// the name of the object file in front when it could not be read.
void Report(const char* text, const char* input = nullptr) {
    const std::size_t length = std::strlen(text);
    if (input) std::fprintf(stderr, "%s: ", input);
    std::fprintf(stderr, "%s%s", text, length > 0 && text[length - 1] == '\n' ? "" : "\n");
}

// After an error no listing is left, once the disassembler has opened one;
// what is not a plain file (a device, say) stays.
void Fail(const char* output, bool opened) {
    pimra_deinit_knittingalg();
    ortavel_deinit();
    std::error_code error;
    if (opened && std::strcmp(output, kStandardOutput) != 0 && std::filesystem::is_regular_file(output, error))
        std::filesystem::remove(output, error);
}

void Append(unsigned nonterminal, char* text) { pimra_get_knittingalg()->ka_appendattr(nonterminal, text, true); }

}  // namespace

int dsm_next_bit() {
    if (g_nRead == g_sPending.size()) {
        if (g_nLeft == 0) return kEndOfSection;
        Need(g_nRead + 1);
    }
    return g_sPending[g_nRead++];
}

void dsm_instruction(char* text, bool lookahead) {
    g_nTaken = g_nRead;
    if (lookahead) --g_nTaken;
    if (g_nTaken > 0) WriteLine(text);
    std::free(text);
}

void dsm_word(unsigned nonterminal, const char* word) { pimra_get_knittingalg()->ka_appendterm(nonterminal, word); }

void dsm_take(unsigned nonterminal, char* text) { Append(nonterminal, text); }

void dsm_unsigned(unsigned nonterminal, unsigned value) { Append(nonterminal, CUtils::unsigtos(value)); }

void dsm_hexadecimal(unsigned nonterminal, unsigned value) { Append(nonterminal, CUtils::dectohexs(value)); }

void dsm_signed(unsigned nonterminal, unsigned value, unsigned width) {
    Append(nonterminal, CUtils::sigtos(value, width));
}

// A symbol operand is the address that the assembler reads a number there as:
// the field itself, or for a relative field the field plus the address of the
// instruction plus the displacement.
void dsm_symbol(unsigned nonterminal, unsigned value, int width, bool fieldSigned, bool relative, int displacement) {
    long long address = value;
    if (fieldSigned && (value >> (width - 1) & 1u)) address -= 1LL << width;
    if (relative) address += g_nBase + InstructionWord() + displacement;
    if (address < 0) {
        dsm_word(nonterminal, "-");
        address = -address;
    }
    Append(nonterminal, CUtils::dectohexs(static_cast<unsigned>(address)));
}

char* dsm_finish(unsigned nonterminal) {
    CKnittingAlg* knitting = pimra_get_knittingalg();
    const char* text = knitting->ka_getvalue(nonterminal);
    char* result = strdup(text ? text : "");
    knitting->ka_freevalue(nonterminal);
    return result;
}

int dsm_main(int argc, char** argv, const DsmTool& tool) {
    char* input = nullptr;
    char* output = nullptr;
    if (!vesktool::ReadCommandLine(argc, argv, &input, &output)) return 1;
    g_pTool = &tool;
    std::unique_ptr<ObjectFile::CObjectFile> loaded;
    try {
        // Read before the listing is opened, so that an unreadable object file leaves none.
        loaded = vesktool::ReadLayout(input, &g_layout);
    } catch (const std::exception& e) {
        Report(e.what(), input);
        return 1;
    }
    bool opened = false;
    try {
        ortavel_init(input, std::move(loaded), output);
        opened = true;
        Disassemble(g_layout.m_vSections);
    } catch (const std::exception& e) {
        Report(e.what());
        Fail(output, opened);
        return 1;
    }
    FILE* out = ortavel_get_output();
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(stderr, kTxtCannotWrite, output);
        Fail(output, true);
        return 1;
    }
    ortavel_deinit();
    return 0;
}
