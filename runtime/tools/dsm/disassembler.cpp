// The driver of a generated disassembler and the work of its grammar's
// actions: at the current position of a section the decoder finds the form of
// the instruction that the bits begin with and the forms of its operand
// choices, and one run of the parser takes their fields and choices and lists
// the instruction; bits that begin no instruction are listed as data.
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
#include "decoder.h"
#include "layout.h"
#include "ortavel/ortavel.h"
#include "pimra/pimra.h"
#include "vesktool/disassembler.h"

namespace {

// What the scanner returns after the last code section.
constexpr int kEndOfCode = -1;
// What the parser is given after the last field of an instruction.
constexpr int kEndOfInstruction = 0;
constexpr int kHexDigitBits = 4;
// The listing is handed to the output in pieces of about so many bytes.
constexpr std::size_t kListingBytes = 1 << 16;
// What the disassembler says.
constexpr const char* kTxtMismatch = "The scanner does not deliver the code of the object file";
constexpr const char* kTxtStack = "The grammar's actions take texts that no rule has made";
constexpr const char* kTxtCannotWrite = "Could not write the listing '%s'.\n";
constexpr const char* kStandardOutput = "stdout";
constexpr const char* kWordDirective = ".word ";

// The bits of the section being listed.
struct SectionRun {
    // Pulled from the scanner: from m_nFirst to m_nEnd, the bits from the
    // current instruction on; the room before them is taken again once the
    // buffer is full.
    std::vector<char> m_vBits;
    std::size_t m_nFirst = 0;
    std::size_t m_nEnd = 0;
    long long m_nLeft = 0;    // code bits not yet pulled
    long long m_nOffset = 0;  // bits before the current instruction
    int m_nBase = 0;          // the section's memory address, as the scanner gives it
    bool m_bBegun = false;    // a bit has been pulled
};

// What the parser is fed: the tokens of one instruction, those of its
// operand choices' forms in their place, offsets from the instruction's
// first bit.
struct Feed {
    std::vector<DsmToken> m_vTokens;
    std::size_t m_nNext = 0;
};

// The texts of the rules of the instruction being parsed, in blocks that
// the next instruction takes again, and the stack of those that no rule has
// taken yet.
class KeptTexts {
public:
    char* Keep(const char* text, std::size_t length) {
        const std::size_t bytes = length + 1;
        while (m_nBlock < m_vBlocks.size() && m_nUsed + bytes > m_vBlocks[m_nBlock].m_nSize) {
            ++m_nBlock;
            m_nUsed = 0;
        }
        if (m_nBlock == m_vBlocks.size()) {
            const std::size_t size = std::max(kBlockBytes, bytes);
            m_vBlocks.push_back({std::make_unique<char[]>(size), size});
        }
        char* kept = m_vBlocks[m_nBlock].m_pText.get() + m_nUsed;
        std::memcpy(kept, text, length);
        kept[length] = '\0';
        m_nUsed += bytes;
        return kept;
    }
    void Clear() {
        m_nBlock = 0;
        m_nUsed = 0;
        m_vpStack.clear();
    }
    // The text at that place from the top, 1 the top; a place the stack does
    // not have is a grammar that does not fit the driver.
    const char* At(unsigned place) const {
        if (place == 0 || place > m_vpStack.size()) throw std::logic_error(kTxtStack);
        return m_vpStack[m_vpStack.size() - place];
    }
    // The text in place of the top ones.
    void Replace(unsigned count, const char* text, std::size_t length) {
        if (count > 0) At(count);
        char* kept = Keep(text, length);
        m_vpStack.resize(m_vpStack.size() - count);
        m_vpStack.push_back(kept);
    }

private:
    static constexpr std::size_t kBlockBytes = 4096;
    struct Block {
        std::unique_ptr<char[]> m_pText;
        std::size_t m_nSize;
    };
    std::vector<Block> m_vBlocks;
    std::size_t m_nBlock = 0;
    std::size_t m_nUsed = 0;  // of the current block
    std::vector<const char*> m_vpStack;
};

// What the disassembler works with while it lists an object file.
struct Disassembly {
    const DsmTool* m_pTool = nullptr;
    vesktool::Layout m_Layout;  // of the object file being listed
    std::unique_ptr<vesktool::Decoder> m_pDecoder;
    SectionRun m_Section;
    Feed m_Feed;
    KeptTexts m_Texts;
    // Lines of the listing not yet handed to the output: written in large
    // pieces, and before the scanner writes a framing line.
    std::string m_sListing;
    bool m_bListed = false;  // the parser handed over the instruction
};

Disassembly g_run;

[[noreturn]] __attribute__((noinline)) void Mismatch() { throw std::runtime_error(kTxtMismatch); }

void WriteOut() {
    FILE* out = ortavel_get_output();
    if (out && !g_run.m_sListing.empty()) std::fwrite(g_run.m_sListing.data(), 1, g_run.m_sListing.size(), out);
    g_run.m_sListing.clear();
}

// The scanner's next character, which may write a framing line after the
// lines listed so far.
int Lex() {
    WriteOut();
    return ortavel_dsmyylex();
}

char Pull() {
    const int token = Lex();
    if (token != '0' && token != '1') Mismatch();
    return static_cast<char>(token);
}

const char* Pending() { return g_run.m_Section.m_vBits.data() + g_run.m_Section.m_nFirst; }
std::size_t PendingCount() { return g_run.m_Section.m_nEnd - g_run.m_Section.m_nFirst; }

// At least count bits pending, as far as the section has them: pulled into
// the room they take, made at once, as many at a time as the scanner gives.
void Need(std::size_t count) {
    SectionRun& section = g_run.m_Section;
    const std::size_t pending = PendingCount();
    if (pending >= count || section.m_nLeft <= 0) return;
    const std::size_t missing =
        static_cast<std::size_t>(std::min<long long>(static_cast<long long>(count - pending), section.m_nLeft));
    std::vector<char>& buffer = section.m_vBits;
    if (section.m_nEnd + missing > buffer.size()) {
        const auto first = buffer.begin() + static_cast<std::ptrdiff_t>(section.m_nFirst);
        std::copy(first, first + static_cast<std::ptrdiff_t>(pending), buffer.begin());
        section.m_nFirst = 0;
        section.m_nEnd = pending;
        if (pending + missing > buffer.size()) buffer.resize(std::max(2 * buffer.size(), pending + missing));
    }
    char* bits = buffer.data() + section.m_nEnd;
    std::size_t i = 0;
    // The address of the section, as the scanner gives it with its first bit.
    if (!section.m_bBegun) {
        bits[i++] = Pull();
        section.m_nBase = ortavel_dataddr();
        section.m_bBegun = true;
    }
    while (i < missing) {
        const int read = ortavel_dsmyyread(bits + i, static_cast<int>(missing - i));
        if (read > 0)
            i += static_cast<std::size_t>(read);
        else
            bits[i++] = Pull();
    }
    section.m_nEnd += missing;
    section.m_nLeft -= static_cast<long long>(missing);
}

// The word address within the section of the current instruction.
long long InstructionWord() { return g_run.m_Section.m_nOffset / g_run.m_Layout.m_nWordLength; }

// Upper-case hexadecimal without leading zeros, as libpimra writes numbers,
// of bits padded with zeros to the word length.
std::string HexOfWord(const char* word, std::size_t count) {
    std::string bits(word, count);
    bits.resize(static_cast<std::size_t>(g_run.m_Layout.m_nWordLength), '0');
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

// "0x" and the value in upper-case hexadecimal without leading zeros, as
// libpimra writes numbers.
void AppendHex(std::string& text, unsigned value) {
    char digits[2 * sizeof value];
    std::size_t count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[value % (1u << kHexDigitBits)];
        value >>= kHexDigitBits;
    } while (value != 0);
    text += "0x";
    while (count > 0) text += digits[--count];
}

// A line of the listing for the word of the section at that word address.
void WriteLine(long long word, const char* text) {
    if (!ortavel_get_output()) return;
    std::string& listing = g_run.m_sListing;
    AppendHex(listing, static_cast<unsigned>(g_run.m_Section.m_nBase) + static_cast<unsigned>(word));
    listing += '\t';
    listing += text;
    listing += '\n';
    if (listing.size() >= kListingBytes) WriteOut();
}

// The tokens of the form, whose first bit is at base of the instruction,
// into the feed, those of its operand choices decoded; false when an operand
// choice's bits are none of its codings.
bool Resolve(int form, std::size_t base) {
    const DsmTool& tool = *g_run.m_pTool;
    const DsmForm& chosen = tool.m_pForms[form];
    for (const DsmToken* token = tool.m_pTokens + chosen.m_nFirstToken;
         token != tool.m_pTokens + chosen.m_nFirstToken + chosen.m_nTokens; ++token) {
        const std::size_t offset = base + token->m_nOffset;
        if (token->m_nTable == kDsmNoTable) {
            g_run.m_Feed.m_vTokens.push_back(
                {static_cast<unsigned>(offset), token->m_nWidth, token->m_nToken, kDsmNoTable});
            continue;
        }
        const int operand = g_run.m_pDecoder->Find(token->m_nTable, Pending() + offset, token->m_nWidth);
        if (operand < 0 || !Resolve(operand, offset)) return false;
    }
    return true;
}

// The instruction of the form at the current offset: its fields and choices
// through the parser, which knits and lists its text.
bool Parse(int form) {
    g_run.m_Feed.m_vTokens.clear();
    g_run.m_Feed.m_nNext = 0;
    if (!Resolve(form, 0)) return false;
    g_run.m_Texts.Clear();
    g_run.m_bListed = false;
    return g_run.m_pTool->m_pfnParse() == 0 && g_run.m_bListed;
}

// Words of data as long as the shortest instruction, as far as the section
// goes, each on its own line: where bits match no instruction, the next one is
// looked for where one could begin. Returns the bits it took.
std::size_t ListData() {
    SectionRun& section = g_run.m_Section;
    const std::size_t word = static_cast<std::size_t>(g_run.m_Layout.m_nWordLength);
    const std::size_t words = std::max<std::size_t>(1, (g_run.m_pDecoder->Shortest() + word - 1) / word);
    Need(words * word);
    const std::size_t length = std::min(words * word, PendingCount());
    for (std::size_t taken = 0; taken < length; taken += word)
        WriteLine((section.m_nOffset + static_cast<long long>(taken)) / g_run.m_Layout.m_nWordLength,
                  (kWordDirective + HexOfWord(Pending() + taken, std::min(word, length - taken))).c_str());
    return length;
}

// One instruction from the bits at the current offset, or data where they
// match none; returns the bits it took.
std::size_t DisassembleOne() {
    Need(g_run.m_pDecoder->Longest());
    const int form = g_run.m_pDecoder->Find(0, Pending(), PendingCount());
    if (form >= 0 && Parse(form)) return g_run.m_pDecoder->Length(form);
    return ListData();
}

void DisassembleSection(const vesktool::CodeSection& code) {
    g_run.m_Section = SectionRun{};
    SectionRun& section = g_run.m_Section;
    section.m_nLeft = code.m_nCodeBits;
    while (section.m_nOffset < code.m_nCodeBits) {
        const std::size_t taken = DisassembleOne();
        section.m_nFirst += taken;
        section.m_nOffset += static_cast<long long>(taken);
    }
    // The padding of the last word.
    for (long long padding = code.m_nAllBits - code.m_nCodeBits; padding > 0; --padding) Pull();
    // The scanner has delivered every word of it.
    code.m_pSection->Free();
}

void Disassemble(const std::vector<vesktool::CodeSection>& sections) {
    pimra_init_knittingalg(g_run.m_pTool->m_nFirstNonterminal, g_run.m_pTool->m_nLastNonterminal);
    for (const vesktool::CodeSection& section : sections) DisassembleSection(section);
    // Writes the end line of the last section.
    if (Lex() != kEndOfCode) throw std::runtime_error(kTxtMismatch);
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

// The bits that the form fixes are not given: the decoder has matched them.
int dsm_next_token(unsigned* value) {
    Feed& feed = g_run.m_Feed;
    if (feed.m_nNext == feed.m_vTokens.size()) return kEndOfInstruction;
    const DsmToken& token = feed.m_vTokens[feed.m_nNext++];
    const char* bits = Pending() + token.m_nOffset;
    unsigned field = 0;
    for (unsigned i = 0; i < token.m_nWidth; ++i) field = field << 1 | (bits[i] & 1u);
    *value = field;
    return token.m_nToken;
}

void dsm_instruction() {
    g_run.m_bListed = true;
    WriteLine(InstructionWord(), g_run.m_Texts.At(1));
}

void dsm_word(unsigned nonterminal, const char* word) { pimra_get_knittingalg()->ka_appendterm(nonterminal, word); }

void dsm_take(unsigned nonterminal, unsigned place) { dsm_word(nonterminal, g_run.m_Texts.At(place)); }

void dsm_unsigned(unsigned nonterminal, unsigned value) { Append(nonterminal, CUtils::unsigtos(value)); }

void dsm_hexadecimal(unsigned nonterminal, unsigned value) { Append(nonterminal, CUtils::dectohexs(value)); }

void dsm_signed(unsigned nonterminal, unsigned value, unsigned width) {
    Append(nonterminal, CUtils::sigtos(value, width));
}

void dsm_offset(unsigned nonterminal, unsigned value, unsigned width) {
    char* text = CUtils::sigtos(value, width);
    if (text && text[0] != '-') dsm_word(nonterminal, "+");
    Append(nonterminal, text);
}

// A symbol operand is the address that the assembler reads a number there as:
// the field itself, or for a relative field the field plus the address of the
// instruction plus the displacement.
void dsm_symbol(unsigned nonterminal, unsigned value, int width, bool fieldSigned, bool relative, int displacement) {
    long long address = value;
    if (fieldSigned && (value >> (width - 1) & 1u)) address -= 1LL << width;
    if (relative) address += g_run.m_Section.m_nBase + InstructionWord() + displacement;
    if (address < 0) {
        dsm_word(nonterminal, "-");
        address = -address;
    }
    Append(nonterminal, CUtils::dectohexs(static_cast<unsigned>(address)));
}

void dsm_finish(unsigned nonterminal, unsigned texts) {
    CKnittingAlg* knitting = pimra_get_knittingalg();
    const char* text = knitting->ka_getvalue(nonterminal);
    g_run.m_Texts.Replace(texts, text ? text : "", text ? std::strlen(text) : 0);
    knitting->ka_freevalue(nonterminal);
}

int dsm_main(int argc, char** argv, const DsmTool& tool) {
    char* input = nullptr;
    char* output = nullptr;
    if (!vesktool::ReadCommandLine(argc, argv, &input, &output)) return 1;
    g_run = Disassembly{};
    g_run.m_pTool = &tool;
    g_run.m_pDecoder = std::make_unique<vesktool::Decoder>(tool);
    std::unique_ptr<ObjectFile::CObjectFile> loaded;
    try {
        // Read before the listing is opened, so that an unreadable object file leaves none.
        loaded = vesktool::ReadLayout(input, &g_run.m_Layout);
    } catch (const std::exception& e) {
        Report(e.what(), input);
        return 1;
    }
    bool opened = false;
    try {
        ortavel_init(input, std::move(loaded), output);
        opened = true;
        Disassemble(g_run.m_Layout.m_vSections);
    } catch (const std::exception& e) {
        Report(e.what());
        WriteOut();
        Fail(output, opened);
        return 1;
    }
    WriteOut();
    FILE* out = ortavel_get_output();
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(stderr, kTxtCannotWrite, output);
        Fail(output, true);
        return 1;
    }
    ortavel_deinit();
    return 0;
}
