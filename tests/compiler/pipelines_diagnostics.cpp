// The diagnostics of PIPELINE declarations as veskc reports them: pipeline
// and state names, the latch and register names of each state, and syntax
// errors inside a declaration, which end the parse.
#include <gtest/gtest.h>

#include <string>

#include "final_checks.h"
#include "veskc_run.h"

namespace {

using Case = DiagnosticCase;

// Lines 2 to 4 of resources(): one resource of every kind a state may name.
const std::string DECLS =
    "PC REGISTER bit[16] pc;\nREGISTER bit[8] r, q; REGISTER bit[1] pin; CR REGISTER bit[8] cr;\n"
    "LC lc; bit[8] al { ALIAS { r[0] } }; VHDL BODY vb;\n";

const std::string ACCEPTED = resources(DECLS + "PIPELINE p { s1 : [r] (q); s2 : (vb); };");

std::string not_allowed(const char* name) {
    return error(5, std::string("Type of source '") + name + "' is not allowed.");
}

const Case kCases[] = {
    {"registers and VHDL names are accepted and marked used", with_main_and_reset(ACCEPTED), true,
     main_warning_after(ACCEPTED) + NO_RAM_MAPPED + "Warning: PIPELINE 'p' is not used.\n" + UNUSED_MAIN_AND_RESET, "",
     true},
    {"every other kind is refused, in latches and registers alike",
     resources(DECLS + "PIPELINE p { s1 : [pin, pc, cr] (lc, al, p); };"), false,
     not_allowed("pin") + not_allowed("pc") + not_allowed("cr") + not_allowed("lc") + not_allowed("al") +
         not_allowed("p"),
     "", false},
    {"undeclared latch and register names", resources(DECLS + "PIPELINE p { s1 : [x] (y, r); };"), false,
     error(5, "Source 'x' is not declared.") + error(5, "Source 'y' is not declared."), "", false},
    {"a pipeline named like a resource, and twice in one declaration", resources(DECLS + "PIPELINE r, p, p { s : ; };"),
     false, error(5, "Identifier 'r' was declared.") + error(5, "Identifier 'p' was declared."), "", false},
    {"a state repeated within a declaration; another declaration may reuse it",
     resources(DECLS + "PIPELINE p { s : ; t : ; s : ; };\nPIPELINE p2 { s : ; t : ; };"), false,
     error(5, "State 's' was declared."), "", false},
    {"a resource declared after a pipeline may not take its name",
     resources(DECLS + "PIPELINE p { s : ; };\nREGISTER bit[8] p;"), false, error(6, "Identifier 'p' was declared."),
     "", false},
    // No pipeline production recovers: the first syntax error ends the parse,
    // whatever the declaration had collected so far.
    {"a pipeline without a state", resources(DECLS + "PIPELINE p { };\nREGISTER bit[8] r;"), false, "",
     "Error: line: 5, syntax error, unexpected '}', expecting ID, \n", false},
    {"a pipeline without a name", resources(DECLS + "PIPELINE { s : ; };"), false, "",
     "Error: line: 5, syntax error, unexpected '{', expecting ID, \n", false},
    {"a latch list left open", resources(DECLS + "PIPELINE p, p2 { s : [r ; };"), false, "",
     "Error: line: 5, syntax error, unexpected ';', expecting ',' or ']', \n", false},
    {"a state without its semicolon", resources(DECLS + "PIPELINE p { s : (r) t : ; };"), false, "",
     "Error: line: 5, syntax error, unexpected ID, expecting ';', \n", false},
    {"a declaration without its semicolon", resources(DECLS + "PIPELINE p { s : [r] (q); }\nREGISTER bit[8] x;"), false,
     "", "Error: line: 6, syntax error, unexpected REGISTER, expecting ';', \n", false},
};

TEST(PipelineDiagnostics, Catalogue) {
    for (const Case& c : kCases) expect_diagnostics(c);
}

}  // namespace
