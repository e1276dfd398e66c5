// The entry points of the grammar's actions, which record each call in the
// first pass before they work it, and the replay of the recorded calls in
// the second. Each call is kept as its operation, its values that are the
// same wherever the statement stands, and the statement's own values; the
// replay reads them back in the order each entry point put them.
#include "recorded_actions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "actions.h"
#include "statement_tape.h"
#include "syntax_error.h"
#include "vesk/vesk_assert.h"

namespace {

using vesktool::CStatementTape;
namespace actions = vesktool::actions;

enum class Op : std::uint8_t {
    NextLine,
    SyntaxMessage,
    SyntaxError,
    UnknownInstruction,
    Label,
    OpenSection,
    Declare,
    Word,
    Space,
    Emit,
    Constant,
    Field,
    SymbolField,
    OperandDigits,
    SymbolDigits,
    FieldPart,
    Take,
    Finish,
    Release,
    SymbolNamed,
    SymbolAt,
    FreeSymbol
};

// The flags of a field, in one value.
constexpr unsigned kFirstFlag = 1, kSecondFlag = 2;

// The symbols that the replay still knows, by the order in which they were
// made: a symbol lives within its statement, far fewer than these.
constexpr std::uint64_t kSymbolRing = 4096;

CStatementTape g_tape;
// First pass: the order in which each symbol still alive was made.
std::unordered_map<const CCodeGen::Symbol*, std::uint64_t> g_mSymbolOrder;
// Second pass: the symbols made last, at their order modulo the ring.
std::vector<CCodeGen::Symbol*> g_vSymbols;
std::uint64_t g_nSymbolsMade = 0;

unsigned Flags(bool first, bool second) { return (first ? kFirstFlag : 0) | (second ? kSecondFlag : 0); }

std::uint64_t ZigZag(long long value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

long long UnZigZag(std::uint64_t value) {
    return static_cast<long long>(value >> 1) ^ -static_cast<long long>(value & 1);
}

void PutNumber(AsmNumber number) { g_tape.Variable(ZigZag(number.m_nValue) << 1 | (number.m_bValid ? 1 : 0)); }

AsmNumber GetNumber() {
    const std::uint64_t value = g_tape.GetVariable();
    return AsmNumber{UnZigZag(value >> 1), (value & 1) != 0};
}

void Call(Op op) { g_tape.Fixed(static_cast<std::uint64_t>(op)); }

// A symbol goes on the tape as how many symbols were made since it was.
void PutSymbol(const CCodeGen::Symbol* symbol) {
    const auto found = g_mSymbolOrder.find(symbol);
    VESK_ASSERT("assembler", found != g_mSymbolOrder.end() && g_nSymbolsMade - found->second <= kSymbolRing);
    g_tape.Variable(g_nSymbolsMade - found->second);
}

CCodeGen::Symbol* Made(CCodeGen::Symbol* symbol) {
    if (actions::Reporting())
        g_vSymbols[g_nSymbolsMade % kSymbolRing] = symbol;
    else
        g_mSymbolOrder[symbol] = g_nSymbolsMade;
    ++g_nSymbolsMade;
    return symbol;
}

CCodeGen::Symbol* GetSymbol() {
    const std::uint64_t back = g_tape.GetVariable();
    VESK_ASSERT("assembler", back >= 1 && back <= kSymbolRing && back <= g_nSymbolsMade);
    return g_vSymbols[(g_nSymbolsMade - back) % kSymbolRing];
}

// The calls of one statement, as the entry points below recorded them.
void ReplayStatement() {
    while (!g_tape.StatementDone()) {
        switch (static_cast<Op>(g_tape.GetFixed())) {
            case Op::NextLine:
                actions::NextLine();
                break;
            case Op::SyntaxMessage: {
                char* message = g_tape.GetText();
                actions::SyntaxMessage(message);
                std::free(message);
                break;
            }
            case Op::SyntaxError:
                actions::SyntaxError();
                break;
            case Op::UnknownInstruction:
                actions::UnknownInstruction(g_tape.GetText());
                break;
            case Op::Label:
                actions::Label(g_tape.GetText());
                break;
            case Op::OpenSection: {
                const AsmSectionKind kind = static_cast<AsmSectionKind>(g_tape.GetFixed());
                char* name = g_tape.GetText();
                actions::OpenSection(kind, name, GetNumber());
                break;
            }
            case Op::Declare: {
                const AsmDeclarationKind kind = static_cast<AsmDeclarationKind>(g_tape.GetFixed());
                actions::Declare(g_tape.GetText(), kind);
                break;
            }
            case Op::Word:
                actions::Word(GetNumber());
                break;
            case Op::Space:
                actions::Space(GetNumber());
                break;
            case Op::Emit:
                actions::Emit(static_cast<unsigned>(g_tape.GetFixed()));
                break;
            case Op::Constant: {
                const unsigned nonterminal = static_cast<unsigned>(g_tape.GetFixed());
                actions::Constant(nonterminal, static_cast<const char*>(g_tape.GetPointer()));
                break;
            }
            case Op::Field: {
                const unsigned nonterminal = static_cast<unsigned>(g_tape.GetFixed());
                const int width = static_cast<int>(g_tape.GetFixed());
                const unsigned flags = static_cast<unsigned>(g_tape.GetFixed());
                actions::Field(nonterminal, GetNumber(), width, flags & kFirstFlag, flags & kSecondFlag);
                break;
            }
            case Op::SymbolField: {
                const unsigned nonterminal = static_cast<unsigned>(g_tape.GetFixed());
                const int width = static_cast<int>(g_tape.GetFixed());
                const unsigned flags = static_cast<unsigned>(g_tape.GetFixed());
                const int displacement = static_cast<int>(UnZigZag(g_tape.GetFixed()));
                actions::SymbolField(nonterminal, GetSymbol(), width, flags & kFirstFlag, flags & kSecondFlag,
                                     displacement);
                break;
            }
            case Op::OperandDigits: {
                const int width = static_cast<int>(g_tape.GetFixed());
                const unsigned flags = static_cast<unsigned>(g_tape.GetFixed());
                const unsigned digits =
                    actions::OperandDigits(GetNumber(), width, flags & kFirstFlag, flags & kSecondFlag);
                VESK_ASSERT("assembler", digits == g_tape.GetFixed());
                break;
            }
            case Op::SymbolDigits: {
                const int width = static_cast<int>(g_tape.GetFixed());
                const unsigned flags = static_cast<unsigned>(g_tape.GetFixed());
                const int displacement = static_cast<int>(UnZigZag(g_tape.GetFixed()));
                const unsigned digits =
                    actions::SymbolDigits(GetSymbol(), width, flags & kFirstFlag, flags & kSecondFlag, displacement);
                VESK_ASSERT("assembler", digits == g_tape.GetFixed());
                break;
            }
            case Op::FieldPart: {
                const unsigned nonterminal = static_cast<unsigned>(g_tape.GetFixed());
                const unsigned digits = static_cast<unsigned>(g_tape.GetFixed());
                const int first = static_cast<int>(g_tape.GetFixed());
                actions::FieldPart(nonterminal, digits, first, static_cast<int>(g_tape.GetFixed()));
                break;
            }
            case Op::Take: {
                const unsigned nonterminal = static_cast<unsigned>(g_tape.GetFixed());
                actions::Take(nonterminal, static_cast<unsigned>(g_tape.GetFixed()));
                break;
            }
            case Op::Finish: {
                const unsigned nonterminal = static_cast<unsigned>(g_tape.GetFixed());
                // The holdings go as they went, the calls being the same.
                const unsigned holding = actions::Finish(nonterminal);
                VESK_ASSERT("assembler", holding == g_tape.GetFixed());
                break;
            }
            case Op::Release:
                actions::Release(static_cast<unsigned>(g_tape.GetFixed()));
                break;
            case Op::SymbolNamed:
                Made(actions::SymbolNamed(g_tape.GetText()));
                break;
            case Op::SymbolAt:
                Made(actions::SymbolAt(GetNumber()));
                break;
            case Op::FreeSymbol:
                actions::FreeSymbol(GetSymbol());
                break;
        }
    }
}

}  // namespace

namespace vesktool {

void RecordPass(const AsmTool& tool, FILE* source) {
    g_tape.Clear();
    g_mSymbolOrder.clear();
    g_nSymbolsMade = 0;
    std::rewind(source);
    tool.m_pfnRestartScanner(source);
    tool.m_pfnParse();
    g_tape.EndStatement();
}

void ReplayPass() {
    g_mSymbolOrder.clear();
    g_vSymbols.assign(kSymbolRing, nullptr);
    g_nSymbolsMade = 0;
    g_tape.Rewind();
    while (g_tape.NextStatement()) ReplayStatement();
    g_tape.Clear();
}

}  // namespace vesktool

void asm_syntax_message(const char* message) {
    Call(Op::SyntaxMessage);
    g_tape.Text(message);
    actions::SyntaxMessage(message);
}

// The text is made now, and kept: the second pass has no parser to ask.
void asm_syntax_report(AsmToken met, const AsmToken* expected, int count, const char* text, const char* instruction) {
    const std::string message = vesktool::SyntaxErrorText(met, expected, count, text, instruction);
    asm_syntax_message(message.c_str());
}

void asm_syntax_error() {
    Call(Op::SyntaxError);
    actions::SyntaxError();
}

void asm_unknown_instruction(char* name) {
    Call(Op::UnknownInstruction);
    g_tape.Text(name);
    actions::UnknownInstruction(name);
}

// A statement ends with its line.
void asm_next_line() {
    Call(Op::NextLine);
    g_tape.EndStatement();
    actions::NextLine();
}

void asm_label(char* name) {
    Call(Op::Label);
    g_tape.Text(name);
    actions::Label(name);
}

void asm_open_section(AsmSectionKind kind, char* name, AsmNumber address) {
    Call(Op::OpenSection);
    g_tape.Fixed(static_cast<std::uint64_t>(kind));
    g_tape.Text(name);
    PutNumber(address);
    actions::OpenSection(kind, name, address);
}

void asm_declare(char* name, AsmDeclarationKind kind) {
    Call(Op::Declare);
    g_tape.Fixed(static_cast<std::uint64_t>(kind));
    g_tape.Text(name);
    actions::Declare(name, kind);
}

void asm_word(AsmNumber value) {
    Call(Op::Word);
    PutNumber(value);
    actions::Word(value);
}

void asm_space(AsmNumber count) {
    Call(Op::Space);
    PutNumber(count);
    actions::Space(count);
}

void asm_emit(unsigned coding) {
    Call(Op::Emit);
    g_tape.Fixed(coding);
    actions::Emit(coding);
}

void asm_constant(unsigned nonterminal, const char* digits) {
    Call(Op::Constant);
    g_tape.Fixed(nonterminal);
    g_tape.Pointer(digits);
    actions::Constant(nonterminal, digits);
}

void asm_field(unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned) {
    Call(Op::Field);
    g_tape.Fixed(nonterminal);
    g_tape.Fixed(static_cast<std::uint64_t>(width));
    g_tape.Fixed(Flags(operandSigned, fieldSigned));
    PutNumber(value);
    actions::Field(nonterminal, value, width, operandSigned, fieldSigned);
}

void asm_symbol_field(unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative,
                      int displacement) {
    Call(Op::SymbolField);
    g_tape.Fixed(nonterminal);
    g_tape.Fixed(static_cast<std::uint64_t>(width));
    g_tape.Fixed(Flags(fieldSigned, relative));
    g_tape.Fixed(ZigZag(displacement));
    PutSymbol(symbol);
    actions::SymbolField(nonterminal, symbol, width, fieldSigned, relative, displacement);
}

unsigned asm_operand_digits(AsmNumber value, int width, bool operandSigned, bool fieldSigned) {
    Call(Op::OperandDigits);
    g_tape.Fixed(static_cast<std::uint64_t>(width));
    g_tape.Fixed(Flags(operandSigned, fieldSigned));
    PutNumber(value);
    const unsigned digits = actions::OperandDigits(value, width, operandSigned, fieldSigned);
    g_tape.Fixed(digits);
    return digits;
}

unsigned asm_symbol_digits(CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement) {
    Call(Op::SymbolDigits);
    g_tape.Fixed(static_cast<std::uint64_t>(width));
    g_tape.Fixed(Flags(fieldSigned, relative));
    g_tape.Fixed(ZigZag(displacement));
    PutSymbol(symbol);
    const unsigned digits = actions::SymbolDigits(symbol, width, fieldSigned, relative, displacement);
    g_tape.Fixed(digits);
    return digits;
}

void asm_field_part(unsigned nonterminal, unsigned digits, int first, int width) {
    Call(Op::FieldPart);
    g_tape.Fixed(nonterminal);
    g_tape.Fixed(digits);
    g_tape.Fixed(static_cast<std::uint64_t>(first));
    g_tape.Fixed(static_cast<std::uint64_t>(width));
    actions::FieldPart(nonterminal, digits, first, width);
}

void asm_take(unsigned nonterminal, unsigned coding) {
    Call(Op::Take);
    g_tape.Fixed(nonterminal);
    g_tape.Fixed(coding);
    actions::Take(nonterminal, coding);
}

unsigned asm_finish(unsigned nonterminal) {
    Call(Op::Finish);
    g_tape.Fixed(nonterminal);
    const unsigned holding = actions::Finish(nonterminal);
    g_tape.Fixed(holding);
    return holding;
}

void asm_release(unsigned coding) {
    Call(Op::Release);
    g_tape.Fixed(coding);
    actions::Release(coding);
}

CCodeGen::Symbol* asm_symbol_named(char* name) {
    Call(Op::SymbolNamed);
    g_tape.Text(name);
    return Made(actions::SymbolNamed(name));
}

CCodeGen::Symbol* asm_symbol_at(AsmNumber address) {
    Call(Op::SymbolAt);
    PutNumber(address);
    return Made(actions::SymbolAt(address));
}

void asm_free_symbol(CCodeGen::Symbol* symbol) {
    Call(Op::FreeSymbol);
    PutSymbol(symbol);
    g_mSymbolOrder.erase(symbol);
    actions::FreeSymbol(symbol);
}
