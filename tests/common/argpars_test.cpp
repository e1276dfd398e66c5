// The command-line forms: what each stores, and when it raises the usage error.
#include <getopt.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zantrum/argpars.h"
#include "zantrum/exceptions.h"

namespace {

// What a caller put into the outputs before the call, to see which the parser resets.
char caller_value[] = "caller";

// Holds the outputs a form's parser writes: one char* per letter, keyed by letter, and the bool
// for letter c. Pointers into the map stay valid as other letters are inserted, because std::map
// never moves its elements.
struct Outputs {
    std::map<char, char*> text;
    bool complete = true;  // the one bool output (letter c); true so that a missing reset shows
};

using Call = std::function<void(int, char**, Outputs&)>;

// Describes one parser under test: its output letters in parameter order, a call that passes the
// Outputs slots in that order, and the usage function whose text the thrown error must carry.
struct Form {
    const char* letters;  // outputs in parameter order
    Call call;
    const char* (*usage)(int, char**);
};

// Built once on first use as a function-local static and looked up by form name; the test's at()
// throws for a name missing here.
const std::map<std::string, Form>& forms() {
    static const std::map<std::string, Form> table = {
        {"PO1", {"o", [](int n, char** v, Outputs& o) { zantrum_argpars_PO1(n, v, &o.text['o']); }, usagePO1}},
        {"PI1", {"i", [](int n, char** v, Outputs& o) { zantrum_argpars_PI1(n, v, &o.text['i']); }, usagePI1}},
        {"P2_VESKRTL",
         {"ir", [](int n, char** v, Outputs& o) { zantrum_argpars_P2_VESKRTL(n, v, &o.text['i'], &o.text['r']); },
          usageP2_VESKRTL}},
        {"P3",
         {"tio",
          [](int n, char** v, Outputs& o) { zantrum_argpars_P3(n, v, &o.text['t'], &o.text['i'], &o.text['o']); },
          usageP3}},
        {"P4_VESKRTL",
         {"itge",
          [](int n, char** v, Outputs& o) {
              zantrum_argpars_P4_VESKRTL(n, v, &o.text['i'], &o.text['t'], &o.text['g'], &o.text['e']);
          },
          usageP4_VESKRTL}},
        {"P4_RTLVESK",
         {"iode",
          [](int n, char** v, Outputs& o) {
              zantrum_argpars_P4_RTLVESK(n, v, &o.text['i'], &o.text['o'], &o.text['d'], &o.text['e']);
          },
          usageP4_RTLVESK}},
        {"P3_TORVANIM",
         {"ide",
          [](int n, char** v, Outputs& o) {
              zantrum_argpars_P3_TORVANIM(n, v, &o.text['i'], &o.text['d'], &o.text['e']);
          },
          usageP3_TORVANIM}},
        {"P4_MELDRAS",
         {"tidc",
          [](int n, char** v, Outputs& o) {
              zantrum_argpars_P4_MELDRAS(n, v, &o.text['t'], &o.text['i'], &o.text['d'], &o.complete);
          },
          usage_P3_MELDRAS}},
        {"P2",
         {"io", [](int n, char** v, Outputs& o) { zantrum_argpars_P2(n, v, &o.text['i'], &o.text['o']); }, usageP2}},
        {"WP3",
         {"wio",
          [](int n, char** v, Outputs& o) { zantrum_argpars_WP3(n, v, &o.text['w'], &o.text['i'], &o.text['o']); },
          usageWP3}},
        {"TPI2",
         {"ti", [](int n, char** v, Outputs& o) { zantrum_argpars_TPI2(n, v, &o.text['t'], &o.text['i']); },
          usageTPI2}},
        {"TP2",
         {"tio",
          [](int n, char** v, Outputs& o) { zantrum_argpars_TP2(n, v, &o.text['t'], &o.text['i'], &o.text['o']); },
          usageTP2}},
    };
    return table;
}

struct Case {
    const char* form;
    std::vector<std::string> words;  // after the program name
    const char* error;               // "" returns, "general" or "iparam" throws
    const char* stored;              // outputs in letter order: "i=a" for a value, "w" for
                                     // the -w marker, "c" for the bool; null ones left out
};

// The outcome of one call: the outputs as text (a value that does not point
// into argv shows as "?"), the class of the exception and its what().
struct Outcome {
    // Holds the outputs rendered by render, such as "t=a i=b o=caller". The error and what stay
    // empty when the call returned.
    std::string stored;
    std::string error;
    std::string what;
};

// Walks the letters in parameter order, so the text follows the parameters, not the alphabet. For
// P4_RTLVESK, whose letters are "iode", storing a, x and v for i, o and e renders "i=a o=x e=v".
std::string render(const Form& form, const Outputs& out, const std::vector<char*>& argv) {
    std::string text;
    auto add = [&text](const std::string& item) { text += (text.empty() ? "" : " ") + item; };
    for (const char* l = form.letters; *l != '\0'; ++l) {
        if (*l == 'c') {
            if (out.complete) add("c");
            continue;
        }
        // run presets every letter other than c, so at() finds it; a null here means the parser
        // cleared that output.
        char* value = out.text.at(*l);
        if (value == nullptr) continue;
        if (*l == 'w') {
            add("w");
            continue;
        }
        bool in_argv = false;
        for (char* word : argv) {
            // A value counts as in argv when it points anywhere from a word's first character to
            // its terminator. That way "x" after "--input=" is found inside "--input=x".
            if (word != nullptr && value >= word && value <= word + std::strlen(word)) in_argv = true;
        }
        // caller_value shows as "caller" to tell a kept output from one the parser set. A pointer
        // from outside argv prints as "?", so it is never read.
        add(std::string(1, *l) + "=" + (value == caller_value ? "caller" : in_argv ? value : "?"));
    }
    return text;
}

// Builds a null-terminated argv over strings owned by storage, which outlives both the call and
// the render.
Outcome run(const Form& form, const std::string& program, const std::vector<std::string>& words) {
    std::vector<std::string> storage{program};
    storage.insert(storage.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // storage is not resized after this loop, so these pointers into it stay valid.
    for (std::string& word : storage) argv.push_back(word.data());
    argv.push_back(nullptr);

    Outputs out;
    for (const char* l = form.letters; *l != '\0'; ++l) {
        // Every text output starts at caller_value, so the render shows whether the parser reset
        // it to null, set it, or left it. Letter c starts true from Outputs.
        if (*l != 'c') out.text[*l] = caller_value;
    }
    Outcome result;
    // getopt keeps its scan position between calls. Zeroing optind makes glibc reinitialise it, so
    // each case starts from argv[1] with no state left from the case before.
    optind = 0;  // glibc: start a fresh scan
    try {
        form.call(static_cast<int>(storage.size()), argv.data(), out);
    } catch (const VeskExceptions::iparam_error& e) {
        // iparam_error is caught first, so it is classed as iparam even if it is also a
        // general_error.
        result = {"", "iparam", e.what()};
    } catch (const VeskExceptions::general_error& e) {
        result = {"", "general", e.what()};
    }
    // Rendered after a throw too, so the table can check what was stored before the error, such as
    // i=a when -h follows -i a.
    result.stored = render(form, out, argv);
    return result;
}

TEST(ArgumentParsers, StoreValuesAndRaiseUsageErrors) {
    // A single word holding the long option's full name, spaces and braces included, with its
    // value after '='.
    const std::string meldras_type =
        "--type of output [tool {assembler & disassembler & simulator} | instdec {instruction "
        "decoder}]=instdec";
    // Each row is one call. "stored" lists the outputs in the form's letter order and leaves out
    // null ones and a false c, so an empty string means nothing was left set.
    const Case cases[] = {
        // help, unknown options, missing values and too few words
        {"WP3", {"-h"}, "general", ""},
        {"WP3", {"--help"}, "general", ""},
        {"WP3", {"-i", "a", "-o", "b", "-x"}, "general", "i=a o=b"},
        {"WP3", {"-i", "a", "-h", "-o", "b"}, "general", "i=a"},
        {"WP3", {"-i", "a"}, "general", "i=a"},
        {"WP3", {"a", "b", "c", "-i"}, "general", ""},
        {"WP3", {"--warning=yes", "-i", "a", "-o", "b"}, "general", ""},
        // flag marker, non-option words, repeated options, long forms
        {"WP3", {"-w", "-i", "a", "-o", "b"}, "", "w i=a o=b"},
        {"WP3", {"-w", "a", "-i", "b", "-o", "c"}, "", "w i=b o=c"},
        {"WP3", {"p", "q", "r", "s"}, "", ""},
        {"WP3", {"-i", "a", "-o", "b", "-i", "c"}, "", "i=c o=b"},
        {"WP3", {"--input=x", "--warn", "--output", "b"}, "", "w i=x o=b"},
        {"WP3", {"--input", "x", "-ob", "q"}, "", "i=x o=b"},
        {"WP3", {"--in", "x", "--out=b", "q"}, "", "i=x o=b"},
        {"PO1", {"-o", "x"}, "", "o=x"},
        {"PO1", {"--output"}, "general", ""},
        {"PO1", {"-o"}, "general", ""},
        {"PO1", {"-i", "x"}, "general", ""},
        {"PI1", {"--in=m.xml"}, "general", "i=m.xml"},
        {"PI1", {"-i", "m.xml"}, "", "i=m.xml"},
        {"PI1", {"-h", "m.xml"}, "general", ""},
        {"P2_VESKRTL", {"--vesk-dot", "a", "--rtl-dot=b"}, "general", "i=a r=b"},
        {"P2_VESKRTL", {"--vesk", "a", "-r", "b"}, "", "i=a r=b"},
        {"P2_VESKRTL", {"-i", "a", "-o", "b"}, "general", "i=a"},
        {"P3", {"-t", "asm", "-i", "a", "-o", "b"}, "", "t=asm i=a o=b"},
        {"P3", {"--type", "dsm", "--input=a"}, "general", "t=dsm i=a"},
        {"P4_VESKRTL", {"-i", "a", "-t", "b", "-g", "c", "-e", "d"}, "", "i=a t=b g=c e=d"},
        {"P4_VESKRTL", {"--temp=b", "--rtl=c", "--vhdl=d", "x"}, "", "t=b g=c e=d"},
        // --output: exact name, unique abbreviation, ambiguous abbreviation
        {"P4_RTLVESK", {"--output", "x", "-i", "a", "-d", "b"}, "", "i=a o=x d=b"},
        {"P4_RTLVESK", {"--output embedded vhdl=v", "-o", "x", "-i", "a"}, "", "i=a o=x e=v"},
        {"P4_RTLVESK", {"--outp", "x", "-i", "a", "b"}, "general", ""},
        {"P4_RTLVESK", {"-i", "a", "-o", "b"}, "general", "i=a o=b"},
        {"P3_TORVANIM", {"--output", "x", "-i", "a"}, "", "i=a e=x"},
        {"P3_TORVANIM", {"--rtl-directory=d", "-e", "x", "y"}, "", "d=d e=x"},
        {"P3_TORVANIM", {"-o", "x", "-i", "a"}, "general", ""},
        {"P4_MELDRAS", {"--output", "x", "-i", "a"}, "", "i=a d=x"},
        {"P4_MELDRAS", {"-c", "-t", "tool", "-i", "a"}, "", "t=tool i=a c"},
        {"P4_MELDRAS", {"--complete-automaton", "-i", "a", "b"}, "", "i=a c"},
        {"P4_MELDRAS", {"--type", "tool", "-d", "o"}, "", "t=tool d=o"},
        {"P4_MELDRAS", {meldras_type, "-i", "a", "x"}, "", "t=instdec i=a"},
        {"P4_MELDRAS", {"--complete-automaton=yes", "-i", "a", "b"}, "iparam", ""},
        {"P4_MELDRAS", {"-h"}, "iparam", ""},
        {"P4_MELDRAS", {"-c", "-i", "a"}, "iparam", "i=a c"},
        {"P2", {"-i", "a", "-o", "b"}, "", "i=a o=b"},
        {"P2", {"--output=b", "--input=a", "x", "y"}, "", "i=a o=b"},
        {"P2", {"-i", "a", "-t", "b"}, "general", "i=a"},
        {"TPI2", {"-t", "sim", "-i", "a"}, "", "t=sim i=a"},
        {"TPI2", {"-o", "x", "a", "b"}, "general", ""},
        // TP2 keeps what the caller put into the outputs
        {"TP2", {"-t", "a", "-i", "b", "-o", "c"}, "", "t=a i=b o=c"},
        {"TP2", {"-t", "a", "-i", "b", "x", "y"}, "", "t=a i=b o=caller"},
        {"TP2", {"-t", "a", "-i", "b", "x"}, "general", "t=a i=b o=caller"},
        {"TP2", {"-h"}, "general", "t=caller i=caller o=caller"},
    };
    // Each case runs with the program name "prog". The trace line names the form and its words,
    // bracketed so that spaces inside a word show.
    for (const Case& c : cases) {
        std::string line = c.form;
        for (const std::string& w : c.words) line += " [" + w + "]";
        SCOPED_TRACE(line);
        const Form& form = forms().at(c.form);
        Outcome got = run(form, "prog", c.words);
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.stored, c.stored);
        // Only thrown cases compare what(): a prefix chosen by the exception class, followed by
        // the form's usage text for the program "prog".
        if (*c.error != '\0') {
            std::string prefix = std::string(c.error) == "iparam" ? "Error in program parameters: " : "General error: ";
            char program[] = "prog";
            char* argv[] = {program, nullptr};
            // The usage function gets its own one-word argv, so the expected text does not depend
            // on the case's words.
            EXPECT_EQ(got.what, prefix + form.usage(1, argv));
        }
    }
}

// A program started with no words at all still gets its usage error.
TEST(ArgumentParsers, NoWordsAtAll) {
    // argc is 0 and argv holds only the terminating null, so the parser has no program name to
    // show.
    char* argv[] = {nullptr};
    char* input = nullptr;
    optind = 0;
    try {
        zantrum_argpars_PI1(0, argv, &input);
        FAIL() << "no usage error";
    } catch (const VeskExceptions::general_error& e) {
        // Only the first 32 characters are checked; the two spaces after "Usage:" show an empty
        // program name before "[options]".
        EXPECT_EQ(std::string(e.what()).substr(0, 32), "General error: Usage:  [options]");
    }
}

}  // namespace
