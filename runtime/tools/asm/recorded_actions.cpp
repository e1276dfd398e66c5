// The entry points of the grammar's actions, which record each call in the
// first pass before they work it, and the replay of the recorded calls in
// the second. Each entry point is one row of the table below; one template
// both records its values and reads them back, in the order of its work's
// parameters, so the two cannot disagree.
#include "recorded_actions.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "actions.h"
#include "run.h"
#include "syntax_error.h"
#include "vesk/vesk_assert.h"

namespace {

using vesktool::g_run;
namespace actions = vesktool::actions;

// Each entry point: its name, its work in actions.h, its parameters and the
// arguments it passes on, and how each argument goes on the tape:
//   Kind      a number of the statement's kind (a nonterminal, a width, a
//             flag, a coding, a displacement): the same wherever it stands
//   Constant  a text of the grammar's own, which lives as long as the program
//   Number    a number of the source
//   Name      a text of the statement that the work takes and frees
//   Message   a text of the statement that the work only reads
//   Symbol    a symbol that a call of the statement made
// What the work returns goes on the tape too: a number is checked again
// when it is replayed, a symbol is one that later calls may name. A new
// entry point is a new row.
#define VESKTOOL_TAPE_ENTRIES(X)                                                                                      \
    X(asm_next_line, NextLine, (), (), ())                                                                            \
    X(asm_syntax_message, SyntaxMessage, (const char* message), (message), (Message))                                 \
    X(asm_syntax_error, SyntaxError, (), (), ())                                                                      \
    X(asm_unknown_instruction, UnknownInstruction, (char* name), (name), (Name))                                      \
    X(asm_label, Label, (char* name), (name), (Name))                                                                 \
    X(asm_open_section, OpenSection, (AsmSectionKind kind, char* name, AsmNumber address), (kind, name, address),     \
      (Kind, Name, Number))                                                                                           \
    X(asm_declare, Declare, (char* name, AsmDeclarationKind kind), (name, kind), (Name, Kind))                        \
    X(asm_word, Word, (AsmNumber value), (value), (Number))                                                           \
    X(asm_space, Space, (AsmNumber count), (count), (Number))                                                         \
    X(asm_emit, Emit, (unsigned coding), (coding), (Kind))                                                            \
    X(asm_constant, Constant, (unsigned nonterminal, const char* digits), (nonterminal, digits), (Kind, Constant))    \
    X(asm_field, Field, (unsigned nonterminal, AsmNumber value, int width, bool operandSigned, bool fieldSigned),     \
      (nonterminal, value, width, operandSigned, fieldSigned), (Kind, Number, Kind, Kind, Kind))                      \
    X(asm_symbol_field, SymbolField,                                                                                  \
      (unsigned nonterminal, CCodeGen::Symbol* symbol, int width, bool fieldSigned, bool relative, int displacement), \
      (nonterminal, symbol, width, fieldSigned, relative, displacement), (Kind, Symbol, Kind, Kind, Kind, Kind))      \
    X(asm_operand_digits, OperandDigits, (AsmNumber value, int width, bool operandSigned, bool fieldSigned),          \
      (value, width, operandSigned, fieldSigned), (Number, Kind, Kind, Kind))                                         \
    X(asm_symbol_digits, SymbolDigits,                                                                                \
      (CCodeGen::Symbol * symbol, int width, bool fieldSigned, bool relative, int displacement),                      \
      (symbol, width, fieldSigned, relative, displacement), (Symbol, Kind, Kind, Kind, Kind))                         \
    X(asm_field_part, FieldPart, (unsigned nonterminal, unsigned digits, int first, int width),                       \
      (nonterminal, digits, first, width), (Kind, Kind, Kind, Kind))                                                  \
    X(asm_take, AppendHeld, (unsigned nonterminal, unsigned coding), (nonterminal, coding), (Kind, Kind))             \
    X(asm_finish, Finish, (unsigned nonterminal), (nonterminal), (Kind))                                              \
    X(asm_release, Release, (unsigned coding), (coding), (Kind))                                                      \
    X(asm_symbol_named, SymbolNamed, (char* name), (name), (Name))                                                    \
    X(asm_symbol_at, SymbolAt, (AsmNumber address), (address), (Number))                                              \
    X(asm_free_symbol, FreeSymbol, (CCodeGen::Symbol * symbol), (symbol), (Symbol))

// A parenthesized list without its parentheses.
#define VESKTOOL_UNPARENTHESIZED(...) __VA_ARGS__

// The operation of each entry point, which begins its call on the tape.
enum class Op : std::uint8_t {
#define VESKTOOL_OP(entry, work, parameters, arguments, values) work,
    VESKTOOL_TAPE_ENTRIES(VESKTOOL_OP)
#undef VESKTOOL_OP
};

std::uint64_t ZigZag(long long value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

long long UnZigZag(std::uint64_t value) {
    return static_cast<long long>(value >> 1) ^ -static_cast<long long>(value & 1);
}

using Call = vesktool::CStatementTape::CCall;

// How each value of the table goes on the tape and comes back as its
// work's parameter.
struct Kind {
    static constexpr bool kOwn = false;
    template <class T>
    static void Put(Call& call, T value) {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a value of the kind is a number");
        if constexpr (std::is_signed_v<T>)
            call.KindValue(ZigZag(value));
        else
            call.KindValue(static_cast<std::uint64_t>(value));
    }
    template <class T>
    static T Get() {
        const std::uint64_t value = g_run.m_Tape.GetKindValue();
        if constexpr (std::is_same_v<T, bool>)
            return value != 0;
        else if constexpr (std::is_signed_v<T>)
            return static_cast<T>(UnZigZag(value));
        else
            return static_cast<T>(value);
    }
};

struct Constant {
    static constexpr bool kOwn = false;
    static void Put(Call& call, const char* text) { call.KindPointer(text); }
    template <class T>
    static const char* Get() {
        return static_cast<const char*>(g_run.m_Tape.GetKindPointer());
    }
};

struct Number {
    static constexpr bool kOwn = true;
    static void Put(Call& call, AsmNumber number) {
        call.OwnValue(ZigZag(number.m_nValue) << 1 | (number.m_bValid ? 1 : 0));
    }
    template <class T>
    static AsmNumber Get() {
        const std::uint64_t value = g_run.m_Tape.GetOwnValue();
        return AsmNumber{UnZigZag(value >> 1), (value & 1) != 0};
    }
};

struct Name {
    static constexpr bool kOwn = true;
    static void Put(Call& call, const char* text) { call.OwnText(text); }
    template <class T>
    static char* Get() {
        return g_run.m_Tape.GetOwnText();
    }
};

struct Message {
    static constexpr bool kOwn = true;
    struct Free {
        void operator()(char* text) const { std::free(text); }
    };
    // The text for the work's call, freed after it.
    struct Read {
        std::unique_ptr<char, Free> m_pText;
        operator const char*() const { return m_pText.get(); }
    };
    static void Put(Call& call, const char* text) { call.OwnText(text); }
    template <class T>
    static Read Get() {
        return Read{std::unique_ptr<char, Free>(g_run.m_Tape.GetOwnText())};
    }
};

// A symbol goes on the tape as how many symbols were made since it was:
// the most recent first, so that a symbol made where a freed one was is
// the one meant.
struct Symbol {
    static constexpr bool kOwn = true;
    static void Put(Call& call, const CCodeGen::Symbol* symbol) {
        const vesktool::AssemblyPass& pass = g_run.m_Pass;
        for (std::uint64_t back = 1; back <= vesktool::kSymbolRing && back <= pass.m_nSymbolsMade; ++back) {
            if (pass.m_vSymbols[(pass.m_nSymbolsMade - back) % vesktool::kSymbolRing] == symbol) {
                call.OwnValue(back);
                return;
            }
        }
        VESK_ASSERT("assembler", !"a symbol that no call of the statement made");
    }
    template <class T>
    static CCodeGen::Symbol* Get() {
        const vesktool::AssemblyPass& pass = g_run.m_Pass;
        const std::uint64_t back = g_run.m_Tape.GetOwnValue();
        VESK_ASSERT("assembler", back >= 1 && back <= vesktool::kSymbolRing && back <= pass.m_nSymbolsMade);
        return pass.m_vSymbols[(pass.m_nSymbolsMade - back) % vesktool::kSymbolRing];
    }
};

// What a work returns, as both passes keep it.
template <class R>
struct Returned;

// The holdings and operand digits go as they went, the calls being the same.
template <>
struct Returned<unsigned> {
    static unsigned Recorded(unsigned value) {
        Call call = g_run.m_Tape.BeginCall(false);
        call.KindValue(value);
        g_run.m_Tape.EndCall(call);
        return value;
    }
    static void Replayed(unsigned value) { VESK_ASSERT("assembler", value == g_run.m_Tape.GetKindValue()); }
};

template <>
struct Returned<CCodeGen::Symbol*> {
    static CCodeGen::Symbol* Recorded(CCodeGen::Symbol* symbol) {
        vesktool::AssemblyPass& pass = g_run.m_Pass;
        pass.m_vSymbols[pass.m_nSymbolsMade++ % vesktool::kSymbolRing] = symbol;
        return symbol;
    }
    static void Replayed(CCodeGen::Symbol* symbol) { Recorded(symbol); }
};

template <class... Values>
struct ValueList {};

// An entry point of the table: the call recorded, then worked; and the
// call replayed.
template <Op op, auto work, class Values, class Work = decltype(work)>
struct Entry;

template <Op op, auto work, class... Values, class R, class... Parameters>
struct Entry<op, work, ValueList<Values...>, R (*)(Parameters...)> {
    static_assert(sizeof...(Values) == sizeof...(Parameters), "each parameter goes on the tape one way");

    static_assert(1 + sizeof...(Values) <= Call::kValues, "a call's values fit its room");

    static R Record(Parameters... arguments) {
        Call call = g_run.m_Tape.BeginCall((Values::kOwn || ...));
        call.KindValue(static_cast<std::uint64_t>(op));
        (Values::Put(call, arguments), ...);
        g_run.m_Tape.EndCall(call);
        // A statement ends with its line.
        if constexpr (op == Op::NextLine) g_run.m_Tape.EndStatement();
        if constexpr (std::is_void_v<R>)
            work(arguments...);
        else
            return Returned<R>::Recorded(work(arguments...));
    }

    static void Replay() {
        // Braces read the values in their order.
        std::tuple<decltype(Values::template Get<Parameters>())...> values{Values::template Get<Parameters>()...};
        if constexpr (std::is_void_v<R>)
            std::apply(work, values);
        else
            Returned<R>::Replayed(std::apply(work, values));
    }
};

#define VESKTOOL_ENTRY(work, values) Entry<Op::work, &actions::work, ValueList<VESKTOOL_UNPARENTHESIZED values>>

// The calls of one statement, as the entry points recorded them.
void ReplayStatement() {
    while (!g_run.m_Tape.StatementDone()) {
        switch (static_cast<Op>(g_run.m_Tape.GetKindValue())) {
#define VESKTOOL_REPLAY(entry, work, parameters, arguments, values) \
    case Op::work:                                                  \
        VESKTOOL_ENTRY(work, values)::Replay();                     \
        break;
            VESKTOOL_TAPE_ENTRIES(VESKTOOL_REPLAY)
#undef VESKTOOL_REPLAY
        }
    }
}

}  // namespace

namespace vesktool {

void RecordPass(const AsmTool& tool, FILE* source) {
    g_run.m_Tape.Clear();
    std::rewind(source);
    tool.m_pfnRestartScanner(source);
    tool.m_pfnParse();
    g_run.m_Tape.EndStatement();
}

void ReplayPass() {
    g_run.m_Tape.Rewind();
    while (g_run.m_Tape.NextStatement()) ReplayStatement();
    g_run.m_Tape.Clear();
}

}  // namespace vesktool

#define VESKTOOL_DEFINE(entry, work, parameters, arguments, values) \
    auto entry parameters->decltype(actions::work arguments) { return VESKTOOL_ENTRY(work, values)::Record arguments; }
VESKTOOL_TAPE_ENTRIES(VESKTOOL_DEFINE)
#undef VESKTOOL_DEFINE

// The text is made now, and kept: the second pass has no parser to ask.
void asm_syntax_report(AsmToken met, const AsmToken* expected, int count, const char* text, const char* instruction) {
    const std::string message = vesktool::SyntaxErrorText(met, expected, count, text, instruction);
    asm_syntax_message(message.c_str());
}
