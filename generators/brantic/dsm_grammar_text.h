#ifndef BRANTIC_DSM_GRAMMAR_TEXT_H
#define BRANTIC_DSM_GRAMMAR_TEXT_H
// The parts of the generated disassembler grammar that are the same for every
// processor: the C++ around the rules and the driver that feeds the parser one
// instruction at a time. @NAME@ marks what the writer fills in.
namespace brantic::DsmTexts {

constexpr const char* kPrologue = R"(
%code {
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/section_data.h"
#include "ortavel/ortavel.h"
#include "pimra/pimra.h"
#include "zantrum/argpars.h"

int yylex();
void yyerror(const char* message);

// The actions' work, defined after the rules.
void dsm_accept(char* text);
void dsm_word(unsigned nonterminal, const char* word);
void dsm_take(unsigned nonterminal, char* text);
void dsm_unsigned(unsigned nonterminal, unsigned value);
void dsm_hexadecimal(unsigned nonterminal, unsigned value);
void dsm_signed(unsigned nonterminal, unsigned value, unsigned width);
void dsm_symbol(unsigned nonterminal, unsigned value, int width, bool fieldSigned, bool relative, int displacement);
char* dsm_finish(unsigned nonterminal);
}

%union {
    unsigned bits;
    char* text;
}
%destructor { free($$); } <text>
)";

// One parse is one instruction: the parser stops as soon as it has one.
constexpr const char* kStart = R"(
%start unit

%%

unit: instruction { dsm_accept($1); YYACCEPT; }
    ;
)";

constexpr const char* kEpilogue = R"(
%%

namespace {

constexpr unsigned kFirstNonterminal = @FIRST@;
constexpr unsigned kLastNonterminal = @LAST@;
// The widest memory word a processor may have.
constexpr int kMaxWordLength = @MAX_WORD@;

// What the scanner returns after the last code section.
constexpr int kEndOfCode = -1;
// What the parser is given when the bits of a section are used up.
constexpr int kEndOfSection = 0;
constexpr int kHexDigitBits = 4;
// Room for the longest message with its numbers.
constexpr std::size_t kMessageBytes = 256;

// What the disassembler says.
@COMMAND_LINE_TEXTS@
constexpr const char* kTxtMismatch = "The scanner does not deliver the code of the object file";
constexpr const char* kTxtWordLength = "The object file has words of %d bits; the disassembler reads words of at most %d bits";
constexpr const char* kTxtCannotWrite = "Could not write the listing '%s'.\n";
constexpr const char* kStandardOutput = "stdout";
constexpr const char* kLineFormat = "%s\t%s\n";
constexpr const char* kWordDirective = ".word ";

// A code section as the scanner delivers it: every word padded to the word
// length. The padding of the last word is not code.
struct CodeSection {
    long long m_nCodeBits;
    long long m_nAllBits;
};

int g_nWordLength = 0;
std::string g_sPending;   // bits of the section pulled from the scanner, from the current instruction on
std::size_t g_nRead = 0;  // of them, given to the parser while it looks for the current instruction
long long g_nLeft = 0;    // code bits of the section not yet pulled
long long g_nOffset = 0;  // bits of the section before the current instruction
int g_nBase = 0;          // the section's memory address, as the scanner gives it
bool g_bBegun = false;    // a bit of the section has been pulled
std::size_t g_nTaken = 0; // bits of the instruction the parser accepted; 0 for none

// The text sections with code, in the order in which the scanner reads them.
std::vector<CodeSection> Layout(const char* input) {
    ObjectFile::CObjectFile file(0, ObjectFile::boNotSet, true);
    file.LoadFile(input);
    g_nWordLength = file.GetWordLength();
    if (g_nWordLength > kMaxWordLength) {
        char text[kMessageBytes];
        std::snprintf(text, sizeof text, kTxtWordLength, g_nWordLength, kMaxWordLength);
        throw std::runtime_error(text);
    }
    std::vector<CodeSection> sections;
    for (int i = 0; i < file.SectionsCount(); ++i) {
        ObjectFile::CSection* section = file.GetSection(i);
        const int words = section->SectionDataCount();
        if (section->GetType() != ObjectFile::CSection::stText || words == 0) continue;
        const long long all = static_cast<long long>(words) * g_nWordLength;
        const long long last = static_cast<long long>(section->GetSectionData()->Word(words - 1).size());
        sections.push_back({all - g_nWordLength + std::min<long long>(last, g_nWordLength), all});
    }
    return sections;
}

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
long long InstructionWord() { return g_nOffset / g_nWordLength; }

// Upper-case hexadecimal without leading zeros, as libpimra writes numbers,
// of bits padded with zeros to the word length.
std::string HexOfWord(std::string bits) {
    bits.resize(static_cast<std::size_t>(g_nWordLength), '0');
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
    char* address =
        knitting->dectohexs(static_cast<unsigned>(g_nBase) + static_cast<unsigned>(InstructionWord()));
    if (FILE* out = ortavel_get_output()) std::fprintf(out, kLineFormat, address, text);
    std::free(address);
}

// One instruction from the bits at the current offset, or one word of them
// as data when they match none; returns the bits it took.
std::size_t DisassembleOne() {
    g_nRead = 0;
    g_nTaken = 0;
    if (yyparse() == 0 && g_nTaken > 0) return g_nTaken;
    Need(static_cast<std::size_t>(g_nWordLength));
    const std::size_t word = std::min(g_sPending.size(), static_cast<std::size_t>(g_nWordLength));
    WriteLine((kWordDirective + HexOfWord(g_sPending.substr(0, word))).c_str());
    return word;
}

void DisassembleSection(const CodeSection& section) {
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

void Disassemble(const std::vector<CodeSection>& sections) {
    pimra_init_knittingalg(kFirstNonterminal, kLastNonterminal);
    for (const CodeSection& section : sections) DisassembleSection(section);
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

int yylex() {
    if (g_nRead == g_sPending.size()) {
        if (g_nLeft == 0) return kEndOfSection;
        Need(g_nRead + 1);
    }
    return g_sPending[g_nRead++];
}

// A bit that matches no instruction ends the parse; the driver takes it from there.
void yyerror(const char*) {}

void dsm_accept(char* text) {
    g_nTaken = g_nRead;
    // A bit read ahead belongs to the next instruction.
    if (yychar == '0' || yychar == '1') --g_nTaken;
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

int main(int argc, char** argv) {
@COMMAND_LINE@
    std::vector<CodeSection> sections;
    try {
        // Read before the listing is opened, so that an unreadable object file leaves none.
        sections = Layout(input);
    } catch (const std::exception& e) {
        Report(e.what(), input);
        return 1;
    }
    bool opened = false;
    try {
        ortavel_init(input, output);
        opened = true;
        Disassemble(sections);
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
)";

}  // namespace brantic::DsmTexts

#endif
