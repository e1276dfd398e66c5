// The diagnostic catalogue and the other fixed texts of the compiler.
#include "diagnostics.h"

#include <cstdio>

#include "state.h"
#include "vesk/vesk_assert.h"

namespace {

// Kind of a catalogue entry.
enum diag_kind {
    // The flag is the global `errors`, set to 1 after the text is printed; it is not a count, so
    // several errors still leave it at 1.
    DIAG_ERROR,          // always printed; the caller's error flag is set
    // Printed only when `_warning` equals 1; any other value suppresses it, and `errors` is never
    // touched.
    DIAG_WARNING,        // printed only with the warning option
    // In the catalogue only code 97 has this kind: it is printed whatever `_warning` is, without
    // setting `errors`.
    DIAG_WARNING_ALWAYS  // printed always, the error flag untouched
};

// One catalogue row. A code may have several rows that differ only in selector. The conversions in
// format decide which arguments SemanticError passes to it.
struct diagnostic {
    int code;
    // Compared with the value only for the codes has_selector lists (79 to 82 and 85). For those,
    // value 2 of code 79 picks the RAM text. For other codes the selector is ignored and the value
    // is what a "%lld" prints.
    int selector;  // the value that chooses this text; 0 for codes with one text
    diag_kind kind;
    const char* format;
};

// Every misspelling, doubled word and blank belongs to the text.
const diagnostic catalogue[] = {
    {2, 0, DIAG_ERROR, "Error: line: %d, Division by zero.\n"},
    {3, 0, DIAG_ERROR, "Error: line: %d, Identifier '%s' was declared.\n"},
    {4, 0, DIAG_ERROR, "Error: line: %d, Duplicite using of FLAG: '%s'.\n"},
    {5, 0, DIAG_ERROR, "Error: line: %d, FLAG: '%s' is not allowed.\n"},
    {6, 0, DIAG_ERROR, "Error: line: %d, Source for maping '%s' wasn't declared.\n"},
    {7, 0, DIAG_ERROR, "Error: line: %d, Type of source '%s' is not allowed.\n"},
    {8, 0, DIAG_ERROR, "Error: line: %d, SIZE of source '%s' must be multiple of '%lld'.\n"},
    {9, 0, DIAG_ERROR, "Error: line: %d, Only one register must be a program counter.\n"},
    {10, 0, DIAG_ERROR, "Error: line: %d, Program counter haven't have size 1.\n"},
    {11, 0, DIAG_ERROR, "Error: line: %d, Control register haven't have size 1.\n"},
    {12, 0, DIAG_ERROR, "Error: line: %d, Low index must be lower.\n"},
    {13, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr SIZE.\n"},
    {14, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr FLAGS.\n"},
    {15, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr BLOCKSIZE.\n"},
    {16, 0, DIAG_ERROR, "Error: line: %d, Block size must be same size as bit width. Bit width is '%lld'.\n"},
    {17, 0, DIAG_ERROR, "Error: line: %d, Block size must be multiple of subblock size.\n"},
    {18, 0, DIAG_ERROR, "Error: line: %d, Subblock must be same size as block.\n"},
    {19, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr LATENCY.\n"},
    {20, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr ENDIANESS.\n"},
    {21, 0, DIAG_ERROR, "Error: line: %d, '%s' is not allowed for ENDIANESS!\n"},
    {22, 0, DIAG_WARNING,
     "Warning: line: %d, For source '%s' parametr ENDIANESS is not declared - implicitly set in LITTLE\n"},
    {23, 0, DIAG_WARNING,
     "Warning: line: %d,  For source '%s' parametr LATENCY is not declared - implicitly set in 1,1\n"},
    {24, 0, DIAG_ERROR, "Error: line: %d, Size of block is not declared in cache, parametr connect is not allowed!\n"},
    {25, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr LINESIZE.\n"},
    {26, 0, DIAG_ERROR, "Error: line: %d, LINESIZE must be power of 2.\n"},
    {27, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr NUM_WAYS.\n"},
    {28, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr WA_POLICY.\n"},
    {29, 0, DIAG_ERROR, "Error: line: %d, '%s' is not allowed for WA_POLICY.\n"},
    {30, 0, DIAG_WARNING, "Warning: line: %d, Duplicate definition of parametr CONNECT.\n"},
    {31, 0, DIAG_ERROR, "Error: line: %d, Source '%s' is not declared.\n"},
    {32, 0, DIAG_ERROR, "Error: line: %d, Connect of source '%s' is not allowed.\n"},
    {33, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr WRITEBUFSIZE.\n"},
    {34, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr WB_POLICY.\n"},
    {35, 0, DIAG_ERROR, "Error: line: %d, '%s' is not allowed for WB_POLICY.\n"},
    {36, 0, DIAG_ERROR, "Error: line: %d, Duplicate definition of parametr RPL_POLICY.\n"},
    {37, 0, DIAG_ERROR, "Error: line: %d, '%s' is not allowed for RPL_POLICY.\n"},
    {38, 0, DIAG_WARNING,
     "Warning: line: %d, For source '%s' parametr LINESIZE is not declared - implicitly set in 1.\n"},
    {39, 0, DIAG_WARNING,
     "Warning: line: %d, For source '%s' parametr NUM_WAYS is not declared - implicitly set in 1.\n"},
    {40, 0, DIAG_WARNING,
     "Warning: line: %d, For source '%s' parametr RPL_POLICY is not declared - implicitly set in LRU.\n"},
    {41, 0, DIAG_WARNING,
     "Warning: line: %d, For source '%s' parametr WA_POLICY is not declared - implicitly set in NEVER.\n"},
    {42, 0, DIAG_WARNING,
     "Warning: line: %d, For source '%s' parametr WB_POLICY is not declared - implicitly set in NEVER.\n"},
    {43, 0, DIAG_ERROR, "Error: line: %d, Source for connecting bus '%s' must be declared.\n"},
    {44, 0, DIAG_ERROR, "Error: line: %d, Type of source '%s' is not allowed.\n"},
    {45, 0, DIAG_ERROR, "Error: line: %d, Low address index must be lower.\n"},
    {46, 0, DIAG_ERROR, "Error: line: %d, First low address index must be 0.\n"},
    {47, 0, DIAG_ERROR, "Error: line: %d, PAGE '%lld' was used.\n"},
    {48, 0, DIAG_ERROR, "Error: line: %d, Low address index must be higher then last Hight index.\n"},
    {49, 0, DIAG_ERROR, "Error: line: %d, Source is not for banked.\n"},
    {50, 0, DIAG_ERROR, "Error: line: %d, Memory map RANGE is not same as SIZE of mapped source.\n"},
    {51, 0, DIAG_ERROR, "Error: line: %d, Small range of address indexes for maping address range.\n"},
    {52, 0, DIAG_ERROR, "Error: line: %d, Source must be banked.\n"},
    {53, 0, DIAG_ERROR, "Error: line: %d, Low index must be higher.\n"},
    {54, 0, DIAG_ERROR, "Error: line: %d, Small range of indexs.\n"},
    {56, 0, DIAG_ERROR, "Error: line: %d, Real constant is not allowed\n"},
    {57, 0, DIAG_WARNING, "Warning: line: %d, Overflow in implicit constant conversion\n"},
    {58, 0, DIAG_ERROR, "Error: line: %d, Size of block connected sourse must be same as cache.\n"},
    {59, 0, DIAG_ERROR, "Error: line :%d, Identifier 'defaultmap' for mapping memory is not declared.\n"},
    {60, 0, DIAG_ERROR, "Error: Identifier 'defaultmap' must be used only for mapping memory\n"},
    {61, 0, DIAG_ERROR, "Error: line: %d, Identifier '%s' is not declared.\n"},
    {63, 0, DIAG_ERROR, "Error: line: %d, Identifier '%s' was declared in ALIAS.\n"},
    {64, 0, DIAG_ERROR, "Error: line: %d, Identifier '%s' is not declared in ALIAS.\n"},
    {66, 0, DIAG_ERROR, "Error: line: %d, State '%s' was declared.\n"},
    {68, 0, DIAG_ERROR, "Error: line: %d, Index '%s' from alias is not in resource index range.\n"},
    {69, 0, DIAG_ERROR, "Error: line: %d, Operation '%s' must have only BEHAVIOR section defined.\n"},
    {70, 0, DIAG_WARNING, "Warning: line: %d, Overflow in resource specification range.\n"},
    {72, 0, DIAG_ERROR, "Error: line: %d, Identifier '%s' in attribute was used.\n"},
    {73, 0, DIAG_ERROR, "Error: line: %d, Identifier '%s' is not OPERATION.\n"},
    {74, 0, DIAG_ERROR, "Error: line: %d, Resource index in MEMORY_MAP is bigger as bus width.\n"},
    {75, 0, DIAG_WARNING, "Warning: line: %d, Not whole resource is indexed.\n"},
    {76, 0, DIAG_ERROR, "Error: line: %d, Negative index is not allowed.\n"},
    {77, 0, DIAG_ERROR, "Error: line: %d, Section '%s' was declared in OPERATION.\n"},
    {79, 1, DIAG_ERROR, "Error: line: %d, Parametr SIZE is not declared in MEMORY '%s'.\n"},
    {79, 2, DIAG_ERROR, "Error: line: %d, Parametr SIZE is not declared in RAM '%s'.\n"},
    {79, 3, DIAG_ERROR, "Error: line: %d, Parametr SIZE is not declared in CACHE '%s'.\n"},
    {80, 1, DIAG_ERROR, "Error: line: %d, Parametr BLOCKSIZE is is not declared in MEMORY '%s'.\n"},
    {80, 2, DIAG_ERROR, "Error: line: %d, Parametr BLOCKSIZE is not declared in RAM '%s'.\n"},
    {80, 3, DIAG_ERROR, "Error: line: %d, Parametr BLOCKSIZE is is not declared in CACHE '%s'.\n"},
    {80, 4, DIAG_ERROR, "Error: line: %d, Parametr BLOCKSIZE is is not declared in BUS '%s'.\n"},
    {81, 1, DIAG_ERROR, "Error: line: %d, Parametr FLAGS is not declared in MEMORY '%s'.\n"},
    {81, 2, DIAG_ERROR, "Error: line: %d, Parametr FLAGS is not declared in RAM '%s'.\n"},
    {81, 3, DIAG_ERROR, "Error: line: %d, Parametr FLAGS is not declared in CACHE '%s'.\n"},
    {82, 3, DIAG_ERROR, "Error: line: %d, Parametr WRITEBUFSIZE is not declared in CACHE '%s'.\n"},
    {83, 0, DIAG_ERROR, "Error: line: %d, Identifier '%s' is not OPERATION or ALIAS.\n"},
    {84, 0, DIAG_WARNING, "Warning: line: %d, INSTANCE of ALIAS '%s' has not EXPRESSION section.\n"},
    {85, 1, DIAG_ERROR,
     "Error: line: %d, ASSEMBLER section could not be declared in OPERATION '%s' because of CODINGROOT section.\n"},
    {85, 2, DIAG_ERROR,
     "Error: line: %d, CODING section could not be declared in OPERATION '%s' because of CODINGROOT section..\n"},
    {85, 3, DIAG_ERROR,
     "Error: line: %d, EXPRESSION section could not be declared in OPERATION '%s' because of CODINGROOT section.\n"},
    {86, 0, DIAG_ERROR, "Error: line: %d, Duplicite case value '%lld'.\n"},
    {87, 0, DIAG_ERROR,
     "Error: line: %d, In Operation '%s' each CODING(ASSEMBLER) section must have ASSEMBLER(CODING) section "
     "declared.\n"},
    {90, 0, DIAG_WARNING, "Warning: line: %d, Source index '%lld' is not in SIZE of memory.\n"},
    {91, 0, DIAG_WARNING, "Warning: line: %d, Source index '%lld' is not in RANGE of memorymap.\n"},
    {92, 0, DIAG_WARNING, "Warning: line: %d, INSTANCE of ALIAS '%s' has CODINGROOT section and ASSEMBLER section.\n"},
    {93, 0, DIAG_WARNING, "Warning: line: %d, INSTANCE of ALIAS '%s' has CODINGROOT section and CODING section.\n"},
    {94, 0, DIAG_WARNING, "Warning: line: %d, INSTANCE of ALIAS '%s' has not CODING section.\n"},
    {95, 0, DIAG_WARNING, "Warning: line: %d, INSTANCE of ALIAS '%s' has not ASSEMBLER section.\n"},
    {96, 0, DIAG_ERROR, "Error: line: %d, INSTANCE of ALIAS '%s' is not OPERATION.\n"},
    {97, 0, DIAG_WARNING_ALWAYS,
     "Warning: line: %d, OPERATION '%s' has not ACTIVATION or CODINGROOT section. Simulation is not possible.\n"},
    {98, 0, DIAG_ERROR, "Error: line: %d, Section '%s' was declared in CASE statement.\n"},
    {99, 0, DIAG_ERROR, "Error: line: %d, Section '%s' was declared in IF-ELSE statement.\n"},
    {100, 0, DIAG_ERROR, "Error: line: %d, Only one vhdl declaration must be defined inside the resource section.\n"},
    {101, 0, DIAG_ERROR, "Error: line: %d, Only one vhdl body must be defined inside the resource section.\n"},
};

// Codes whose value argument selects one of several texts.
bool has_selector(int code) { return (code >= 79 && code <= 82) || code == 85; }

// Returns the first row of the code, whatever its selector. report reads only the kind from it,
// and all rows of each selector code are errors, so the row found does not change the outcome. A
// code without a row, such as 55 or 62, gives null.
const diagnostic* find(int code) {
    for (const diagnostic& d : catalogue)
        if (d.code == code) return &d;
    return nullptr;
}

// Which arguments a format converts: a line "%d", a name "%s", a value "%lld".
enum { ARG_LINE = 1, ARG_NAME = 2, ARG_VALUE = 4 };

// Scans the format, and each '%' followed by 'd', 's' or "lld" sets one bit. Code 86's text gives
// ARG_LINE | ARG_VALUE and code 60's gives 0. A '%' followed by anything else adds nothing.
int conversions(const char* format) {
    int args = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == 'd')
            args |= ARG_LINE;
        else if (*p == 's')
            args |= ARG_NAME;
        else if (p[0] == 'l' && p[1] == 'l' && p[2] == 'd')
            args |= ARG_VALUE;
        // A '%' at the very end leaves p on the NUL; breaking here stops the loop's ++p from
        // stepping past the terminator.
        if (!*p) break;
    }
    return args;
}

}  // namespace

// For selector codes the value must equal a row's selector. An unmatched value, such as 1 for code
// 82, whose only row has selector 3, gives null, as does an unknown code.
const char* diag_format(int code, long long value) {
    for (const diagnostic& d : catalogue)
        if (d.code == code && (!has_selector(code) || d.selector == value)) return d.format;
    return nullptr;
}

// Writes to stderr and prints nothing when no text matches. A null name becomes the empty string,
// so "%s" never receives a null pointer. The switch passes fprintf exactly the arguments the
// format converts, in the order line, name, value, which every catalogue text follows. A text with
// no conversion goes through fputs. For selector codes the value only chooses the text, since none
// of their texts prints it.
void SemanticError(int code, int line, const char* name, long long value) {
    const char* f = diag_format(code, value);
    if (!f) return;
    const char* n = name ? name : "";
    switch (conversions(f)) {
        case 0:
            std::fputs(f, stderr);
            break;
        case ARG_LINE:
            std::fprintf(stderr, f, line);
            break;
        case ARG_LINE | ARG_NAME:
            std::fprintf(stderr, f, line, n);
            break;
        case ARG_LINE | ARG_VALUE:
            std::fprintf(stderr, f, line, value);
            break;
        case ARG_LINE | ARG_NAME | ARG_VALUE:
            std::fprintf(stderr, f, line, n, value);
            break;
        default:
            // Any other shape, such as a name without a line, stops here, since no call below
            // would match the format.
            VESK_ASSERT("veskc", !"catalogue text with an unknown argument shape");
    }
}

namespace {

// Reads the row's kind to decide whether the text is printed and whether `errors` is set; an
// unknown code returns before either happens.
void report(int code, int line, const char* name, long long value) {
    const diagnostic* d = find(code);
    if (!d) return;
    switch (d->kind) {
        case DIAG_ERROR:
            SemanticError(code, line, name, value);
            errors = 1;
            break;
        case DIAG_WARNING:
            if (_warning == 1) SemanticError(code, line, name, value);
            break;
        case DIAG_WARNING_ALWAYS:
            SemanticError(code, line, name, value);
            break;
    }
}

}  // namespace

// These four pass a null name and a value of 0 where they take none. A value of 0 matches no
// selector row, because selectors run from 1 to 4, so a text of a selector code is printed only
// when a value from 1 to 4 is passed.
void diag(int code, int line) { report(code, line, nullptr, 0); }
void diag_name(int code, int line, const char* name) { report(code, line, name, 0); }
void diag_value(int code, int line, long long value) { report(code, line, nullptr, value); }
void diag_name_value(int code, int line, const char* name, long long value) { report(code, line, name, value); }

// The text for a resource that was never used, chosen by its symbol-table type letter: one "%s"
// for the name and no line. Any other letter gives null. These texts are outside the catalogue, so
// neither the kinds nor `_warning` filter them.
const char* unused_resource_format(int letter) {
    switch (letter) {
        case 'r':
            return "Warning: REGISTER '%s' is not used.\n";
        case 'm':
            return "Warning: MEMORY '%s' is not used.\n";
        case 'p':
            return "Warning: PIPELINE '%s' is not used.\n";
        case 'y':
            return "Warning: MEMORY_MAP '%s' is not used.\n";
        case 'a':
            return "Warning: RAM '%s' is not used.\n";
        case 'b':
            return "Warning: BUS '%s' is not used.\n";
        case 'c':
            return "Warning: CACHE '%s' is not used.\n";
        default:
            return nullptr;
    }
}

// Types 'g' and 'o' take one name. Type 0 takes two "%s": the alias's name, then the name of the
// operation it belongs to. Any other type gives null.
const char* unused_operation_format(int type) {
    switch (type) {
        case 'g':
            return "Warning: GROUP '%s' is not used.\n";
        case 'o':
            return "Warning: OPERATION '%s' is not used.\n";
        case 0:
            return "Warning: ALIAS '%s' is not used in operation '%s'.\n";
        default:
            return nullptr;
    }
}

// The text is written unformatted with fputs to stdout, not stderr, so a '%' in it prints as it
// is; `errors` is set as for a catalogue error.
void report_out_of_memory(const char* text) {
    std::fputs(text, stdout);
    errors = 1;
}
