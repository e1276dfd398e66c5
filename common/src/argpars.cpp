// The command-line forms: option letters, long-option tables, minimum word
// counts, and the one parsing loop they all share.
#include <getopt.h>

#include <initializer_list>

#include "zantrum/argpars.h"
#include "zantrum/exceptions.h"

namespace {

using UsageFunction = const char* (*)(int, char**);

// Chooses the exception that usage_error throws: parameters gives VeskExceptions::iparam_error,
// general gives general_error. Of the forms below, only kP4_MELDRAS uses parameters.
enum class UsageErrorClass { general, parameters };

// Everything parse needs about one command line apart from where the values go; each public
// function below pairs one constant Form with its caller's pointers.
struct Form {
    const char* letters;  // the option string for getopt_long
    const option* longs;  // ends with the all-zero record
    // Compared with argc after the options are read, so option letters and values count too. kP3
    // needs 5, which "prog -t asm -i in" meets but "prog -tasm -iin" does not: that line has only
    // 3 words though both options are there.
    int minimum_words;    // program name included
    // Called only to build the text of the exception that usage_error throws.
    UsageFunction usage;
    UsageErrorClass error;
    bool resets_outputs;  // false: the caller's values stand for options not given
};

// Where one letter's value goes.
struct Output {
    // value stores optarg; marker stores flag_marker, so a non-null pointer means the letter was
    // given; flag sets a bool to true.
    enum Kind { value, marker, flag };
    // Compared with what getopt_long returns: the short letter itself or, for a long option, its
    // val field, which every long table below sets to the short letter.
    int letter;
    Kind kind;
    char** text;  // value, marker
    bool* set;    // flag
};

// What a flag letter without a value stores in a text output: non-null, and an
// empty text should a caller read it anyway.
char flag_marker[] = "";

// Throws on every path, so parse has nothing to undo after calling it. The exception constructors
// copy the text into their own string, so later reuse of the usage buffer leaves the message
// unchanged.
[[noreturn]] void usage_error(const Form& form, int argc, char** argv) {
    const char* text = form.usage(argc, argv);
    if (form.error == UsageErrorClass::parameters) throw VeskExceptions::iparam_error(text);
    throw VeskExceptions::general_error(text);
}

// Fills the outputs in getopt_long's order, and a repeated option overwrites the earlier value.
// The word count is checked only after all options are read, so an unknown option is reported even
// when the words are also too few.
void parse(const Form& form, int argc, char** argv, std::initializer_list<Output> outputs) {
    if (form.resets_outputs) {
        for (const Output& out : outputs) {
            if (out.kind == Output::flag)
                *out.set = false;
            else
                *out.text = nullptr;
        }
    }
    int letter;
    // getopt_long returns -1 at the end of the options, and '?' for an unknown option or a missing
    // value, since no letters string starts with ':'.
    while ((letter = getopt_long(argc, argv, form.letters, form.longs, nullptr)) != -1) {
        const Output* match = nullptr;
        for (const Output& out : outputs) {
            if (out.letter == letter) match = &out;
        }
        // 'h' is in every letters string, but no output takes it, so -h and --help also end here
        // and raise the usage exception.
        if (match == nullptr) usage_error(form, argc, argv);  // h, '?' and the rest
        switch (match->kind) {
            // optarg points into an argv word, so the stored text lives as long as argv.
            case Output::value:
                *match->text = optarg;
                break;
            case Output::marker:
                *match->text = flag_marker;
                break;
            case Output::flag:
                *match->set = true;
                break;
        }
    }
    if (argc < form.minimum_words) usage_error(form, argc, argv);
}

Output value(int letter, char** text) { return {letter, Output::value, text, nullptr}; }

// The flag field is null, so getopt_long returns val; the zero record ends its scan of the table.
const option kLongPO1[] = {
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongPI1[] = {
    {"input", required_argument, nullptr, 'i'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongP2_VESKRTL[] = {
    {"vesk-dot", required_argument, nullptr, 'i'},
    {"rtl-dot", required_argument, nullptr, 'r'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongP3[] = {
    {"type", required_argument, nullptr, 't'},
    {"input", required_argument, nullptr, 'i'},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongP4_VESKRTL[] = {
    {"input", required_argument, nullptr, 'i'},
    {"temp-directory", required_argument, nullptr, 't'},
    {"rtl-directory", required_argument, nullptr, 'g'},
    {"vhdlembedded-directory", required_argument, nullptr, 'e'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongP4_RTLVESK[] = {
    {"input", required_argument, nullptr, 'i'},
    {"output", required_argument, nullptr, 'o'},
    {"rtl-directory", required_argument, nullptr, 'd'},
    {"output embedded vhdl", required_argument, nullptr, 'e'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongP3_TORVANIM[] = {
    {"input", required_argument, nullptr, 'i'},
    {"rtl-directory", required_argument, nullptr, 'd'},
    {"output embedded vhdl", required_argument, nullptr, 'e'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongP4_MELDRAS[] = {
    {"type of output [tool {assembler & disassembler & simulator} | instdec {instruction "
     "decoder}]",
     required_argument, nullptr, 't'},
    {"input", required_argument, nullptr, 'i'},
    {"output-directory", required_argument, nullptr, 'd'},
    {"help", no_argument, nullptr, 'h'},
    {"complete-automaton", no_argument, nullptr, 'c'},
    {nullptr, 0, nullptr, 0},
};
const option kLongP2[] = {
    {"input", required_argument, nullptr, 'i'},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongWP3[] = {
    {"warning", no_argument, nullptr, 'w'},
    {"input", required_argument, nullptr, 'i'},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongTPI2[] = {
    {"type", required_argument, nullptr, 't'},
    {"input", required_argument, nullptr, 'i'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};
const option kLongTP2[] = {
    {"type", required_argument, nullptr, 't'},
    {"input", required_argument, nullptr, 'i'},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

constexpr UsageErrorClass kGeneral = UsageErrorClass::general;

// Fields in order: short letters, long table, minimum words, usage text, exception class, reset. A
// colon after a letter means it takes a value; h, c and w take none.
const Form kPO1{"o:h", kLongPO1, 3, usagePO1, kGeneral, true};
const Form kPI1{"i:h", kLongPI1, 3, usagePI1, kGeneral, true};
const Form kP2_VESKRTL{"i:r:h", kLongP2_VESKRTL, 5, usageP2_VESKRTL, kGeneral, true};
const Form kP3{"t:i:o:h", kLongP3, 5, usageP3, kGeneral, true};
const Form kP4_VESKRTL{"i:t:g:e:h", kLongP4_VESKRTL, 5, usageP4_VESKRTL, kGeneral, true};
const Form kP4_RTLVESK{"i:o:d:e:h", kLongP4_RTLVESK, 6, usageP4_RTLVESK, kGeneral, true};
const Form kP3_TORVANIM{"i:d:e:h", kLongP3_TORVANIM, 5, usageP3_TORVANIM, kGeneral, true};
// c takes no value and is matched by the flag output in zantrum_argpars_P4_MELDRAS.
const Form kP4_MELDRAS{"t:i:d:hc", kLongP4_MELDRAS, 5, usage_P3_MELDRAS, UsageErrorClass::parameters, true};
const Form kP2{"i:o:h", kLongP2, 5, usageP2, kGeneral, true};
const Form kWP3{"wi:o:h", kLongWP3, 5, usageWP3, kGeneral, true};
const Form kTPI2{"t:i:h", kLongTPI2, 5, usageTPI2, kGeneral, true};
// The only form that keeps the caller's values: any of type, input or output not given keeps what
// the caller stored before. Seven words is, for example, the program name plus three options, each
// with its value as a separate word.
const Form kTP2{"t:i:o:h", kLongTP2, 7, usageTP2, kGeneral, false};

}  // namespace

// Each wrapper lists one output per value letter of its form, and parse finds options only through
// these lists.
void zantrum_argpars_PO1(int argc, char** argv, char** output) { parse(kPO1, argc, argv, {value('o', output)}); }

void zantrum_argpars_PI1(int argc, char** argv, char** input) { parse(kPI1, argc, argv, {value('i', input)}); }

void zantrum_argpars_P2_VESKRTL(int argc, char** argv, char** veskdot, char** rtldot) {
    parse(kP2_VESKRTL, argc, argv, {value('i', veskdot), value('r', rtldot)});
}

void zantrum_argpars_P3(int argc, char** argv, char** type, char** input, char** output) {
    parse(kP3, argc, argv, {value('t', type), value('i', input), value('o', output)});
}

void zantrum_argpars_P4_VESKRTL(int argc, char** argv, char** input, char** tempdir, char** rtldir,
                                char** embeddeddir) {
    parse(kP4_VESKRTL, argc, argv,
          {value('i', input), value('t', tempdir), value('g', rtldir), value('e', embeddeddir)});
}

void zantrum_argpars_P4_RTLVESK(int argc, char** argv, char** input, char** output, char** rtldir, char** embedded) {
    parse(kP4_RTLVESK, argc, argv, {value('i', input), value('o', output), value('d', rtldir), value('e', embedded)});
}

void zantrum_argpars_P3_TORVANIM(int argc, char** argv, char** input, char** rtldir, char** embedded) {
    parse(kP3_TORVANIM, argc, argv, {value('i', input), value('d', rtldir), value('e', embedded)});
}

// The flag output is written out in full because value() builds only text outputs.
void zantrum_argpars_P4_MELDRAS(int argc, char** argv, char** type, char** input, char** outdir, bool* complete) {
    parse(kP4_MELDRAS, argc, argv,
          {value('t', type), value('i', input), value('d', outdir), {'c', Output::flag, nullptr, complete}});
}

void zantrum_argpars_P2(int argc, char** argv, char** input, char** output) {
    parse(kP2, argc, argv, {value('i', input), value('o', output)});
}

// warning ends up non-null exactly when -w or --warning was given, since the form resets it to
// null first.
void zantrum_argpars_WP3(int argc, char** argv, char** warning, char** input, char** output) {
    parse(kWP3, argc, argv, {{'w', Output::marker, warning, nullptr}, value('i', input), value('o', output)});
}

void zantrum_argpars_TPI2(int argc, char** argv, char** type, char** input) {
    parse(kTPI2, argc, argv, {value('t', type), value('i', input)});
}

void zantrum_argpars_TP2(int argc, char** argv, char** type, char** input, char** output) {
    parse(kTP2, argc, argv, {value('t', type), value('i', input), value('o', output)});
}
