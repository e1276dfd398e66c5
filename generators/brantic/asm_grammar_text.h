#ifndef BRANTIC_ASM_GRAMMAR_TEXT_H
#define BRANTIC_ASM_GRAMMAR_TEXT_H
// The parts of the generated assembler grammar that are the same for every
// processor: the C++ around the rules, the statements and the directives.
// @NAME@ marks what the writer fills in.
namespace brantic::AsmTexts {

constexpr const char* kPrologue = R"(
%code requires {
#include "kivra/codegen.h"

// A number of the source and whether it fits into 32 bits.
struct AsmNumber {
    long long m_nValue;
    bool m_bValid;
};
}

%code {
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "objectfile/object_file.h"
#include "objectfile/section.h"
#include "objectfile/symbol.h"
#include "zantrum/argpars.h"

int yylex();
void yyerror(const char* message);
// Messages name a token by its alias, which is a C string: the quotes and
// escapes of a word's alias show as the word in quotes.
std::ptrdiff_t asm_token_name(char* result, const char* name);
#define yytnamerr asm_token_name

// The scanner's.
void asm_scan_restart(FILE* source);
// The resource source's: the memory description of an address, and of the
// memory that main's decoding reads from.
CCodeGen::resmem asm_memory_description(int address);
CCodeGen::resmem asm_program_memory();

// The actions' work, defined after the rules.
void asm_next_line();
void asm_label(char* name);
void asm_syntax_error();
void asm_unknown_instruction(char* name);
void asm_open_section(int type, char* name, AsmNumber address);
void asm_declare(char* name, int kind);
void asm_word(AsmNumber value);
void asm_space(AsmNumber count);
void asm_emit(unsigned coding);
void asm_constant(unsigned nonterminal, const char* digits);
void asm_field(unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned);
void asm_symbol_field(unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative,
                      int displacement);
void asm_take(unsigned nonterminal, unsigned coding);
unsigned asm_finish(unsigned nonterminal);
void asm_release(unsigned coding);
CCodeGen::Symbol* asm_symbol_named(char* name);
CCodeGen::Symbol* asm_symbol_at(AsmNumber address);
void asm_free_symbol(CCodeGen::Symbol* symbol);
}

%define parse.error verbose
%union {
    AsmNumber number;
    char* text;
    unsigned coding;
    CCodeGen::Symbol* symbol;
}
)";

constexpr const char* kDeclarations = R"(
%type <text> section_name
%type <number> section_address
%destructor { free($$); } <text>
%destructor { asm_release($$); } <coding>
%expect 0

%%

program: %empty
    | program line
    ;

// A name that is neither a label nor a mnemonic starts no statement.
line: statement T_EOL { asm_next_line(); }
    | label statement T_EOL { asm_next_line(); }
    | T_IDENTIFIER error T_EOL { yyerrok; asm_unknown_instruction($1); asm_next_line(); }
    | label T_IDENTIFIER error T_EOL { yyerrok; asm_unknown_instruction($2); asm_next_line(); }
    | error T_EOL { yyerrok; asm_syntax_error(); asm_next_line(); }
    ;

label: T_IDENTIFIER P_COLON { asm_label($1); }
    ;

statement: %empty
    | directive
    | instruction
    ;

directive: D_TEXT section_name section_address { asm_open_section(1, $2, $3); }
    | D_DATA section_name section_address { asm_open_section(2, $2, $3); }
    | D_BSS section_name section_address { asm_open_section(3, $2, $3); }
    | D_GLOBAL T_IDENTIFIER { asm_declare($2, 2); }
    | D_EXTERN T_IDENTIFIER { asm_declare($2, 3); }
    | D_LOCAL T_IDENTIFIER { asm_declare($2, 1); }
    | D_WORD T_NUMBER { asm_word($2); }
    | D_SPACE T_NUMBER { asm_space($2); }
    ;

section_name: %empty { $$ = nullptr; }
    | T_IDENTIFIER { $$ = $1; }
    ;

// No address is -1; a negative address is out of range.
section_address: %empty { $$ = AsmNumber{-1, true}; }
    | P_AT T_NUMBER { $$ = AsmNumber{$2.m_nValue, $2.m_bValid && $2.m_nValue >= 0}; }
    ;
)";

constexpr const char* kSymbolRules = R"(
symbol: T_IDENTIFIER { $$ = asm_symbol_named($1); }
    | T_NUMBER { $$ = asm_symbol_at($1); }
    ;
)";

constexpr const char* kEpilogue = R"(
%%

namespace {

// The knitting numbers: the nonterminals, then the strings in which finished
// codings wait until the rule that holds them takes them.
constexpr unsigned kFirstNonterminal = @FIRST@;
constexpr unsigned kFirstHolding = @FIRST_HOLDING@;
constexpr unsigned kHoldingCount = @HOLDINGS@;
constexpr unsigned kLastNumber = @LAST@;

// Larger spaces are refused.
constexpr long long kMaxSpaceWords = 65536;

// What the assembler says besides the runtime's own texts.
@COMMAND_LINE_TEXTS@
constexpr const char* kTxtCannotOpen = "Could not open file '%s'.";
constexpr const char* kTxtNumberRange = "The number does not fit into 32 bits";
constexpr const char* kTxtNegative = "A negative number where an unsigned one is expected";
constexpr const char* kTxtSectionAddress = "A section address is 0 to 0x7FFFFFFF";
constexpr const char* kTxtSpaceRange = "A space of %lld words; a space has 0 to %lld words";
constexpr const char* kTxtNoHolding = "The instruction holds more operations than the assembler can";
constexpr const char* kTxtUnknown = "Unknown instruction '%s'";
constexpr const char* kTxtDistance = "A relative distance of %lld words does not fit into the %d-bit field, which holds %lld to %lld";
constexpr const char* kTxtOtherWords =
    "The section at 0x%X lies in a memory of %d-bit words; the object file holds %d-bit words";
constexpr const char* kAbsoluteSuffix = ".abs";
constexpr const char* kRelocatableSuffix = ".rel";

CCodeGen* g_pGenerator = nullptr;
int g_nPass = 0;
bool g_bSection = false;  // a section was opened in this pass
std::vector<unsigned> g_vFreeHoldings;
// The parser's message, reported once its statement shows what went wrong.
std::string g_sSyntaxError;

// Diagnostics come from the second pass only: both passes read the same source.
bool Reporting() { return g_nPass == 2; }

void StartPass(int pass, FILE* source) {
    if (pass == 1)
        g_pGenerator->Start();
    else
        g_pGenerator->StartPass(pass);
    g_nPass = pass;
    g_bSection = false;
    g_vFreeHoldings.clear();
    for (unsigned holding = kFirstHolding + kHoldingCount; holding-- > kFirstHolding;)
        g_vFreeHoldings.push_back(holding);
    std::rewind(source);
    asm_scan_restart(source);
}

// A file that a section makes takes the program memory's words and byte
// order, unless a text section at an address gave the runtime its own. The
// file holds words of one length: a data section in a memory of another is
// warned about.
void OpenSection(int type, const char* name, int address) {
    ObjectFile::CObjectFile* before = address < 0 ? g_pGenerator->GetRelObjFile() : g_pGenerator->GetAbsObjFile();
    g_pGenerator->CreateSection(type, name, address);
    ObjectFile::CObjectFile* file = g_pGenerator->CheckSection()->GetObjectFile();
    if (file != before && (address < 0 || type != 1)) {
        CCodeGen::resmem memory = asm_program_memory();
        file->SetWordLength(memory.nWordLength);
        file->SetByteOrder(memory.nByteOrder != 0 ? ObjectFile::boFirst : ObjectFile::boSecond);
    }
    if (!Reporting() || address < 0 || type == 1) return;
    int words = asm_memory_description(address).nWordLength;
    if (words != file->GetWordLength()) g_pGenerator->Warning(kTxtOtherWords, address, words, file->GetWordLength());
}

// Statements before the first section directive go into an unnamed text section.
void NeedSection() {
    if (g_bSection) return;
    OpenSection(1, nullptr, -1);
    g_bSection = true;
}

// What a field that refers to the symbol holds: its word address, plus the
// section's address in a section placed at one.
int FieldAddress(CCodeGen::Symbol* symbol) {
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    ObjectFile::CSection* section = label->GetSection();
    int address = label->GetMemoryAddress();
    if (section && section->GetObjectFile() == g_pGenerator->GetAbsObjFile()) address += section->GetMemoryAddress();
    return address;
}

// A relative field of a defined symbol must hold its distance whole.
void CheckDistance(CCodeGen::Symbol* symbol, int width, bool fieldSigned, int displacement) {
    ObjectFile::CSymbol* label = g_pGenerator->GetLabel(symbol);
    if (!label->GetSection()) return;
    long long distance = static_cast<long long>(label->GetMemoryAddress()) -
                         g_pGenerator->CheckSection()->GetCurAddress(nullptr) - displacement;
    long long low = fieldSigned ? -(1LL << (width - 1)) : 0;
    long long high = fieldSigned ? (1LL << (width - 1)) - 1 : (1LL << width) - 1;
    if (distance < low || distance > high) g_pGenerator->Error(kTxtDistance, distance, width, low, high);
}

// The value of a number operand; 0 after an error.
long long Checked(AsmNumber number, bool operandSigned) {
    if (!number.m_bValid) {
        g_pGenerator->Error("%s", kTxtNumberRange);
        return 0;
    }
    if (!operandSigned && number.m_nValue < 0) {
        g_pGenerator->Error("%s", kTxtNegative);
        return 0;
    }
    return number.m_nValue;
}

// width binary digits of value, most significant first; the runtime's
// conversions warn when the value does not fit.
char* Digits(long long value, int width, bool asSigned) {
    if (asSigned) return g_pGenerator->ConvSignToBin(static_cast<int>(value), width);
    return g_pGenerator->ConvUnsignToBin(static_cast<unsigned>(value), width);
}

// Both files or neither: a file saved before a later one fails is removed.
void Save(const std::string& output) {
    const std::string absolute = output + kAbsoluteSuffix;
    bool savedAbsolute = false;
    try {
        if (ObjectFile::CObjectFile* file = g_pGenerator->GetAbsObjFile()) {
            file->SaveFile(absolute);
            savedAbsolute = true;
        }
        if (ObjectFile::CObjectFile* file = g_pGenerator->GetRelObjFile()) file->SaveFile(output + kRelocatableSuffix);
    } catch (const std::exception& e) {
        if (savedAbsolute) std::remove(absolute.c_str());
        g_pGenerator->FatalError("%s", e.what());
    }
}

}  // namespace

int asm_number_token(const char* text) {
    bool negative = *text == '-';
    const char* digits = negative ? text + 1 : text;
    int base = 10;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) base = 16;
    if (digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) base = 2;
    if (base != 10) digits += 2;
    errno = 0;
    unsigned long long magnitude = std::strtoull(digits, nullptr, base);
    bool valid = errno != ERANGE && magnitude <= (negative ? 0x80000000ULL : 0xFFFFFFFFULL);
    long long value = valid ? static_cast<long long>(magnitude) : 0;
    yylval.number = AsmNumber{negative ? -value : value, valid};
    return T_NUMBER;
}

int asm_identifier_token(const char* text) {
    yylval.text = strdup(text);
    return T_IDENTIFIER;
}

std::ptrdiff_t asm_token_name(char* result, const char* name) {
    std::string text = name;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string plain;
        for (size_t i = 1; i + 1 < text.size(); ++i) {
            if (text[i] == '\\' && i + 2 < text.size()) ++i;
            plain += text[i];
        }
        text = plain;
    }
    if (result) std::memcpy(result, text.c_str(), text.size() + 1);
    return static_cast<std::ptrdiff_t>(text.size());
}

void yyerror(const char* message) {
    if (Reporting()) g_sSyntaxError = message;
}

void asm_syntax_error() {
    if (!g_sSyntaxError.empty()) g_pGenerator->Error("%s", g_sSyntaxError.c_str());
    g_sSyntaxError.clear();
}

void asm_unknown_instruction(char* name) {
    if (Reporting()) g_pGenerator->Error(kTxtUnknown, name);
    g_sSyntaxError.clear();
    free(name);
}

void asm_next_line() { g_pGenerator->IncLine(); }

void asm_label(char* name) {
    NeedSection();
    CCodeGen::Symbol* symbol = g_pGenerator->LookUpSymbol(name);
    g_pGenerator->LabelDefinition(symbol);
    g_pGenerator->FreeSymbol(symbol);
    free(name);
}

void asm_open_section(int type, char* name, AsmNumber address) {
    long long at = address.m_nValue;
    if (!address.m_bValid || at > 0x7FFFFFFF) {
        if (Reporting()) g_pGenerator->Error("%s", kTxtSectionAddress);
        at = -1;
    }
    OpenSection(type, name, static_cast<int>(at));
    g_bSection = true;
    free(name);
}

void asm_declare(char* name, int kind) {
    g_pGenerator->SymbolDeclaration(name, kind);
    free(name);
}

void asm_word(AsmNumber value) {
    NeedSection();
    int width = g_pGenerator->CheckSection()->GetObjectFile()->GetWordLength();
    std::string digits(static_cast<size_t>(width), '0');
    if (Reporting()) {
        long long word = Checked(value, true);
        // Wider words take the sign of a negative value in front of its 32 bits.
        int low = width < 32 ? width : 32;
        char* text = Digits(word, low, word < 0);
        digits.replace(static_cast<size_t>(width - low), static_cast<size_t>(low), text);
        if (word < 0) digits.replace(0, static_cast<size_t>(width - low), static_cast<size_t>(width - low), '1');
        free(text);
    }
    tagSymbols none{};
    g_pGenerator->PutToOutput(digits.c_str(), none);
}

void asm_space(AsmNumber count) {
    NeedSection();
    long long words = count.m_bValid ? count.m_nValue : -1;
    if (words < 0 || words > kMaxSpaceWords) {
        if (Reporting()) g_pGenerator->Error(kTxtSpaceRange, words, kMaxSpaceWords);
        words = 0;
    }
    int width = g_pGenerator->CheckSection()->GetObjectFile()->GetWordLength();
    std::string digits(static_cast<size_t>(words * width), '0');
    tagSymbols none{};
    g_pGenerator->PutToOutput(digits.c_str(), none);
}

// A relative field holds its target minus the address of the instruction
// (CURRENT_ADDRESS) minus the description's displacement, which the field's
// reference carries until here. The runtime writes the field's own word plus
// the reference's displacement minus the word after the coding, so that is
// what the displacement becomes now that the instruction's place is known.
void PlaceRelativeFields(tagSymbols references, int length) {
    ObjectFile::CSection* section = g_pGenerator->CheckSection();
    int used = 0;
    int start = section->GetCurAddress(&used);
    int width = section->GetObjectFile()->GetWordLength();
    int next = start + (used + length) / width;
    for (int i = 0; i < references.nCount; ++i) {
        tagSymbolEntry& reference = references.pCont[i];
        if (!reference.bRelative) continue;
        int field = start + (used + reference.nFirst) / width;
        int target = static_cast<ObjectFile::CSymbol*>(reference.pSymbol)->GetMemoryAddress();
        reference.nDisplacement = target - start - reference.nDisplacement - field + next;
    }
}

void asm_emit(unsigned coding) {
    NeedSection();
    const char* digits = g_pGenerator->ka_getvalue(coding);
    if (!digits) digits = "";
    tagSymbols references = g_pGenerator->ka_getsymbols(coding);
    PlaceRelativeFields(references, static_cast<int>(std::strlen(digits)));
    g_pGenerator->PutToOutput(digits, references);
    asm_release(coding);
}

void asm_constant(unsigned nonterminal, const char* digits) { g_pGenerator->ka_appendterm(nonterminal, digits); }

void asm_field(unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned) {
    if (!Reporting()) {
        asm_constant(nonterminal, std::string(static_cast<size_t>(width), '0').c_str());
        return;
    }
    g_pGenerator->ka_appendattr(nonterminal, Digits(Checked(value, operandSigned), width, fieldSigned), true);
}

// The field holds the symbol's address, which a relocation binds to the
// symbol; a relative field is written when the instruction is emitted.
void asm_symbol_field(unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative,
                      int displacement) {
    if (Reporting() && relative) CheckDistance(symbol, width, fieldSigned, displacement);
    char* digits = Reporting() && !relative ? Digits(FieldAddress(symbol), width, fieldSigned)
                                            : strdup(std::string(static_cast<size_t>(width), '0').c_str());
    g_pGenerator->ka_appendsymbol(nonterminal, digits, true, g_pGenerator->GetLabel(symbol), relative, displacement);
}

void asm_take(unsigned nonterminal, unsigned coding) {
    g_pGenerator->ka_appendnonterm(nonterminal, coding);
    asm_release(coding);
}

unsigned asm_finish(unsigned nonterminal) {
    if (g_vFreeHoldings.empty()) g_pGenerator->FatalError("%s", kTxtNoHolding);
    unsigned holding = g_vFreeHoldings.back();
    g_vFreeHoldings.pop_back();
    g_pGenerator->ka_appendnonterm(holding, nonterminal);
    return holding;
}

void asm_release(unsigned coding) {
    g_pGenerator->ka_freevalue(coding);
    g_vFreeHoldings.push_back(coding);
}

CCodeGen::Symbol* asm_symbol_named(char* name) {
    NeedSection();
    CCodeGen::Symbol* symbol = g_pGenerator->LookUpSymbol(name);
    free(name);
    return symbol;
}

// A number is an address: in a section placed at an address, one of memory.
CCodeGen::Symbol* asm_symbol_at(AsmNumber address) {
    NeedSection();
    long long at = address.m_nValue;
    if (!address.m_bValid) {
        if (Reporting()) g_pGenerator->Error("%s", kTxtNumberRange);
        at = 0;
    }
    ObjectFile::CSection* section = g_pGenerator->CheckSection();
    if (section->GetObjectFile() == g_pGenerator->GetAbsObjFile()) at -= section->GetMemoryAddress();
    return g_pGenerator->SetAddress(static_cast<int>(at));
}

void asm_free_symbol(CCodeGen::Symbol* symbol) { g_pGenerator->FreeSymbol(symbol); }

int main(int argc, char** argv) {
@COMMAND_LINE@

    CCodeGen generator(kFirstNonterminal, kLastNumber, asm_memory_description);
    g_pGenerator = &generator;
    generator.SetFileName(input);
    FILE* source = std::fopen(input, "r");
    if (!source) generator.FatalError(kTxtCannotOpen, input);
    try {
        for (int pass = 1; pass <= 2; ++pass) {
            StartPass(pass, source);
            yyparse();
            asm_syntax_error();
        }
    } catch (const std::exception& e) {
        generator.FatalError("%s", e.what());
    }
    std::fclose(source);
    if (!generator.PrintFinalResume(true)) return 1;
    Save(output);
    generator.Close();
    return 0;
}
)";

}  // namespace brantic::AsmTexts

#endif
