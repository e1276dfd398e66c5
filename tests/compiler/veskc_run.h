#ifndef VESKC_TEST_VESKC_RUN_H
#define VESKC_TEST_VESKC_RUN_H
// One run of the real veskc on a description text, in a fresh directory:
// its streams, its exit status and the model it left behind, if any.
#include <string>

#include <gtest/gtest.h>

#include "final_checks.h"
#include "program.h"

struct Compiled {
    harness::Result result;
    bool model_left = false;
    std::string model;  // the model file, when one was left
};

inline Compiled compile_text(const std::string& text, bool warning = false) {
    harness::TempDir dir;
    dir.write("in.vesk", text);
    Compiled run;
    run.result = warning ? harness::run(VESKC_PATH, {"-w", "-i", "in.vesk", "-o", "out.xml"}, dir.path())
                         : harness::run(VESKC_PATH, {"-i", "in.vesk", "-o", "out.xml"}, dir.path());
    run.model_left = dir.exists("out.xml");
    if (run.model_left) run.model = dir.read("out.xml");
    return run;
}

// The texts of the diagnostics at a line: "Error: line: N, text\n" and the
// like.
inline std::string error(int line, const std::string& text) {
    return "Error: line: " + std::to_string(line) + ", " + text + "\n";
}
inline std::string warning(int line, const std::string& text) {
    return "Warning: line: " + std::to_string(line) + ", " + text + "\n";
}
inline std::string syntax(int line, const std::string& text) {
    return "Error: line: " + std::to_string(line) + ", syntax error, " + text + ", \n";
}

// A RESOURCE section whose declarations start on line 2.
inline std::string resources(const std::string& body) { return "RESOURCE {\n" + body + "\n}\n"; }

// One row of a diagnostics table: a description, whether -w is given, and
// what the run must print and leave.
struct DiagnosticCase {
    const char* what;
    std::string input;
    bool warning;
    std::string err;  // the whole standard error
    std::string out;  // syntax errors
    bool model;       // a model is left (and the status is 0), or none (status 1)
};

// A row whose description parses without error once main and reset follow
// it: what the parse of the text prints (`during`), warning 97 for main, and
// what the final checks and the "is not used" passes print (`after`).
inline DiagnosticCase parsed(const char* what, const std::string& text, bool warning, const std::string& during,
                             const std::string& after, bool model) {
    return {what, with_main_and_reset(text), warning, during + main_warning_after(text) + after, "", model};
}

inline void expect_diagnostics(const DiagnosticCase& c) {
    SCOPED_TRACE(c.what);
    Compiled run = compile_text(c.input, c.warning);
    EXPECT_EQ(run.result.err, c.err);
    EXPECT_EQ(run.result.out, c.out);
    EXPECT_EQ(run.model_left, c.model);
    EXPECT_EQ(run.result.status, c.model ? 0 : 1);
}

#endif
