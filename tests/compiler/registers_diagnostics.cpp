// The diagnostics of register-like declarations as veskc reports them: the
// checks of each name, the program counter rules, alias indexes, VHDL names,
// the final check, and the declarations that resume after a syntax error.
#include <gtest/gtest.h>

#include <string>

#include "final_checks.h"
#include "veskc_run.h"

namespace {

using Case = DiagnosticCase;

const std::string PC = "PC REGISTER bit[16] pc;\n";  // line 2 of resources()

const std::string TWICE = "Identifier 'x' was declared.";

// The declarations cover one name of each kind: registers x and y, pin p, control register c, LC
// l, alias a and VHDL body b, plus pc. Only b, y and x get an unused warning, newest first, so
// pins, control registers, LCs, aliases and the program counter are never reported.
const std::string UNUSED_KINDS = resources(PC +
                                           "REGISTER bit[8] x, y;\nREGISTER bit[1] p;\nCR REGISTER bit[8] c;\nLC l;\n"
                                           "bit[8] a { ALIAS { x[0] } };\nVHDL BODY b;");

const Case kCases[] = {
    {"pins need no diagnostic", with_main_and_reset(resources(PC + "REGISTER bit[1] a, b;")), false,
     main_warning_after(resources(PC + "REGISTER bit[1] a, b;")), "", true},
    {"control register of width 1, once per name", resources(PC + "CR REGISTER bit[1] c, d;"), false,
     error(3, "Control register haven't have size 1.") + error(3, "Control register haven't have size 1."), "", false},
    {"program counter of width 1", resources("PC REGISTER bit[1] p;"), false,
     error(2, "Program counter haven't have size 1."), "", false},
    {"a range must rise; [0] and [1] are one element",
     resources(PC + "REGISTER bit[8] r[0], s[1], t[4..5];\nREGISTER bit[8] u[4..4];\n"
                    "REGISTER bit[8] v[5..4];"),
     false, error(4, "Low index must be lower.") + error(5, "Low index must be lower."), "", false},
    {"negative width, count and bounds",
     resources(PC + "REGISTER bit[-1] w;\nREGISTER bit[8] n[-2];\nREGISTER bit[8] m[-1..-3];"), false,
     error(3, "Negative index is not allowed.") + error(4, "Negative index is not allowed.") +
         error(5, "Negative index is not allowed.") + error(5, "Negative index is not allowed.") +
         error(5, "Low index must be lower."),
     "", false},
    {"alias indexes inside and outside the target's range",
     resources(PC + "REGISTER bit[8] r[4..7], q[8], u;\n"
                    "bit[8] a1 { ALIAS { r[4] } };\nbit[8] a2 { ALIAS { r[7] } };\n"
                    "bit[8] a3 { ALIAS { r[8] } };\nbit[8] a4 { ALIAS { r[3] } };\n"
                    "bit[8] a5 { ALIAS { q[7] } };\nbit[8] a6 { ALIAS { q[8] } };\n"
                    "bit[8] a7 { ALIAS { u[0] } };\nbit[8] a8 { ALIAS { u[1] } };\n"
                    "bit[4] a9[2] { ALIAS { a1[0] } };"),
     false,
     error(6, "Index '8' from alias is not in resource index range.") +
         error(7, "Index '3' from alias is not in resource index range.") +
         error(9, "Index '8' from alias is not in resource index range.") +
         error(11, "Index '1' from alias is not in resource index range."),
     "", false},
    {"an undeclared alias target gets no index check", resources(PC + "bit[8] a { ALIAS { nope[9] } };"), false,
     error(3, "Source 'nope' is not declared."), "", false},
    {"a negative alias index", resources(PC + "REGISTER bit[8] r[4];\nbit[8] a { ALIAS { r[-1] } };"), false,
     error(4, "Negative index is not allowed."), "", false},
    {"a second program counter",
     resources(PC + "REGISTER bit[8] r;\nPC REGISTER bit[16] pc2;\nPC REGISTER bit[16] pc3;"), false,
     error(4, "Only one register must be a program counter.") +
         error(5, "Only one register must be a program counter."),
     "", false},
    {"a name declared again, in every kind of declaration",
     resources(PC + "REGISTER bit[8] x;\nREGISTER bit[16] x;\nLC x;\n"
                    "bit[8] x { ALIAS { pc[0] } };\nCR REGISTER bit[8] x;\nVHDL BODY x;"),
     false, error(4, TWICE) + error(5, TWICE) + error(6, TWICE) + error(7, TWICE) + error(8, TWICE), "", false},
    {"one VHDL declaration and one VHDL body",
     resources(PC + "VHDL DECLARATION d1;\nVHDL BODY b1;\nVHDL DECLARATION d2;\nVHDL BODY b2;"), false,
     error(5, "Only one vhdl declaration must be defined inside the resource section.") +
         error(6, "Only one vhdl body must be defined inside the resource section."),
     "", false},
    {"no program counter", with_main_and_reset(resources("REGISTER bit[8] r;")), false,
     main_warning_after(resources("REGISTER bit[8] r;")) + NO_PROGRAM_COUNTER, "", false},
    {"unused registers and VHDL names, newest first; other kinds never", with_main_and_reset(UNUSED_KINDS), true,
     main_warning_after(UNUSED_KINDS) + NO_RAM_MAPPED +
         "Warning: REGISTER 'b' is not used.\nWarning: REGISTER 'y' is not used.\n"
         "Warning: REGISTER 'x' is not used.\n" +
         UNUSED_MAIN_AND_RESET,
     "", true},
    // Each recovering declaration resumes reporting at once: the next syntax
    // error, two tokens later, is reported too, and the checks go on.
    {"REGISTER error ;", resources(PC + "REGISTER ;\nREGISTER ;\nREGISTER bit[8] pc;"), false,
     error(5, "Identifier 'pc' was declared."),
     syntax(3, "unexpected ';', expecting BIT or '('") + syntax(4, "unexpected ';', expecting BIT or '('"), false},
    {"CR REGISTER error ;", resources(PC + "CR REGISTER ;\nCR REGISTER ;\nCR REGISTER bit[8] pc;"), false,
     error(5, "Identifier 'pc' was declared."),
     syntax(3, "unexpected ';', expecting BIT or '('") + syntax(4, "unexpected ';', expecting BIT or '('"), false},
    {"PC REGISTER error ; counts as a program counter", resources("PC REGISTER bit[16] ;\nPC REGISTER bit[16] pc;"),
     false, error(3, "Only one register must be a program counter."), syntax(2, "unexpected ';', expecting ID"), false},
    {"LC error ;", resources(PC + "LC ;\nLC (c) ;\nLC l;\nREGISTER bit[8] l;"), false,
     error(6, "Identifier 'l' was declared."),
     syntax(3, "unexpected ';', expecting ID or '('") + syntax(4, "unexpected ';', expecting ID"), false},
    {"alias error ;", resources(PC + "bit[8] a ALIAS;\nbit[8] b { ALIAS { pc } };\nREGISTER bit[8] a;"), false,
     error(5, "Identifier 'a' was declared."),
     syntax(3, "unexpected ALIAS, expecting '{'") + syntax(4, "unexpected '}', expecting '['"), false},
    {"an index without its high end", resources(PC + "REGISTER bit[8] r[1..];\nREGISTER bit[8] r;"), false,
     error(4, "Identifier 'r' was declared."), syntax(3, "unexpected ']'"), false},
    {"a VHDL name does not recover: the parse ends", resources(PC + "VHDL DECLARATION ;\nREGISTER bit[8] pc;"), false,
     "", syntax(3, "unexpected ';', expecting ID"), false},
};

// Every case runs through expect_diagnostics in table order, so a failure is reported under the
// case's description.
TEST(RegisterDiagnostics, Catalogue) {
    for (const Case& c : kCases) expect_diagnostics(c);
}

}  // namespace
