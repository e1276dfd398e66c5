// The diagnostics of groups, operations, instances and their code sections as
// veskc reports them, with the lines the checks give: names declared above
// their use, instance and alias names, sections repeated by context and
// counted, main and reset, VHDL names, attributes, operation references, and
// IN p.s.
#include <gtest/gtest.h>

#include <string>

#include "final_checks.h"
#include "veskc_run.h"

namespace {

using Case = DiagnosticCase;

const std::string PC = "RESOURCE { PC REGISTER bit[16] pc; }\n";  // line 1

// Builds one expected line in the compiler's format. For example, error(7, "Identifier 'g' was
// declared.") gives "Error: line: 7, Identifier 'g' was declared.\n". Messages that carry no line,
// such as the missing main or reset, are written out literally in their cases instead.
std::string error(int line, const std::string& text) {
    return "Error: line: " + std::to_string(line) + ", " + text + "\n";
}

// Matches the parser's syntax error line, which ends in ", " before the newline. For example,
// syntax(2, "unexpected '}', expecting $end") gives "Error: line: 2, syntax error, unexpected '}',
// expecting $end, \n". These texts go in the second expected field of a case, apart from the
// error() texts in the first.
std::string syntax(int line, const std::string& text) {
    return "Error: line: " + std::to_string(line) + ", syntax error, " + text + ", \n";
}

// The cases also expect it when the name exists but is the wrong kind. In "IN r.s1", r is a
// REGISTER and is still reported as not declared. In the pipeline declared twice, the second r is
// rejected and the later "IN r.s" reports r as not declared.
std::string undeclared(int line, const char* name) {
    return error(line, std::string("Identifier '") + name + "' is not declared.");
}

// The cases expect this text for more than alias clashes. It appears for an INSTANCE listed twice
// ("a, a"), for an alias repeated in one ALIAS list, and for an INSTANCE whose name an earlier
// ALIAS already took.
std::string in_alias(int line, const char* name) {
    return error(line, std::string("Identifier '") + name + "' was declared in ALIAS.");
}

std::string section_twice(int line, const char* section, const char* where) {
    return error(line, std::string("Section '") + section + "' was declared in " + where + ".");
}

std::string unbalanced(int line, const char* name) {
    return error(line, std::string("In Operation '") + name +
                           "' each CODING(ASSEMBLER) section must have ASSEMBLER(CODING) section declared.");
}

// Descriptions without errors of their own get main and reset after them.
std::string complete(const std::string& text) { return with_main_and_reset(text); }

// Descriptions that stop after their own operations end with the "no main" error, and their
// expected text stays short. Those wrapped by complete() get main and reset appended. They expect
// main_warning_after with a text shaped like the description, for example PC plus three newlines
// for three one-line operations, so that the warning's line matches. Only the last case of
// references also expects the unused warnings of a full run.
const Case kCases[] = {
    // Declaration before use.
    {"an operation is not in the table while its own body is read; the first name is checked at the next token",
     PC + "OPERATION a {\n  INSTANCE a\n  ;\n}", false, undeclared(4, "a"), "", false},
    {"a group lists names declared above it, and is entered even so",
     PC + "OPERATION a { }\nGROUP g = a,\n  b;\nOPERATION b { }\nGROUP g = a\n;", false,
     undeclared(4, "b") + error(7, "Identifier 'g' was declared."), "", false},
    {"operations and groups share one name table",
     PC + "GROUP g = main;\nOPERATION main { }\nGROUP g2 = main;\nOPERATION g { }\nGROUP main = g2;", false,
     undeclared(2, "main") + main_warning(3) + error(5, "Identifier 'g' was declared.") +
         error(6, "Identifier 'main' was declared."),
     "", false},

    // Instances and aliases.
    {"an undeclared instance and a repeated one", PC + "OPERATION a { }\nOPERATION o {\n  INSTANCE nope\n  , a, a;\n}",
     false, undeclared(5, "nope") + in_alias(5, "a"), "", false},
    {"an undeclared alias target is reported at the '}'; its aliases stay",
     PC + "OPERATION o {\n  INSTANCE u ALIAS { p,\n    q\n  };\n  INSTANCE q;\n}", false,
     undeclared(5, "u") + undeclared(6, "q") + in_alias(6, "q"), "", false},
    {"a repeated alias", PC + "OPERATION a { }\nOPERATION o { INSTANCE a ALIAS { x,\n x }; }", false, in_alias(4, "x"),
     "", false},

    // Sections repeated in one context.
    {"a section kind twice at operation level",
     PC + "OPERATION o {\n  CODING { 0b1 };\n  ASSEMBLER { \"a\" };\n  CODING { 0b0 }\n  ;\n  ASSEMBLER { \"b\" };\n"
          "  EXPRESSION { 1; }; EXPRESSION { 2; };\n}",
     false,
     section_twice(6, "CODING", "OPERATION") + section_twice(7, "ASSEMBLER", "OPERATION") +
         section_twice(8, "EXPRESSION", "OPERATION"),
     "", false},
    {"twice in one CASE; once in each CASE and in the DEFAULT",
     PC + "OPERATION o {\n  SWITCH (m) {\n    CASE 1: { BEHAVIOR { a; }; BEHAVIOR { b; }; }\n"
          "    CASE 2: BEHAVIOR { a; };\n    CASE x: BEHAVIOR { a; };\n    DEFAULT: BEHAVIOR { a; };\n  }\n}",
     false, section_twice(4, "BEHAVIOR", "CASE statement"), "", false},
    {"twice in one IF branch; once in each branch",
     PC + "OPERATION o {\n  IF (c) { BEHAVIOR { a; }; BEHAVIOR { b; }; }\n"
          "  IF (c) BEHAVIOR { a; }; ELSE BEHAVIOR { b; };\n}",
     false, section_twice(3, "BEHAVIOR", "IF-ELSE statement"), "", false},
    {"nothing is checked while a SWITCH and an IF are both open",
     complete(PC + "OPERATION o {\n  IF (c) SWITCH (m) { CASE 1: { BEHAVIOR { a; }; BEHAVIOR { b; }; } }\n"
                   "  SWITCH (m) { CASE 1: IF (c) { BEHAVIOR { a; }; BEHAVIOR { b; }; } }\n}\n"),
     false, main_warning_after(PC + "OPERATION o {\n  IF\n  SWITCH\n}\n"), "", true},
    {"flags, not a stack: the end of a nested IF ends the outer IF's context",
     PC + "OPERATION o {\n  BEHAVIOR { a; };\n  IF (c) { IF (d) { } BEHAVIOR { b; }; }\n}", false,
     section_twice(4, "BEHAVIOR", "OPERATION"), "", false},

    // The counts of CODING and ASSEMBLER sections.
    {"sections at operation level, in the first CASE and before an ELSE are counted",
     complete(PC +
              "OPERATION x { CODING { 0b1 }; IF (c) ASSEMBLER { \"a\" }; }\n"
              "OPERATION y { IF (c) CODING { 0b1 }; ELSE CODING { 0b0 }; ASSEMBLER { \"a\" }; }\n"
              "OPERATION z { SWITCH (m) { CASE 1: CODING { 0b1 }; CASE 2: CODING { 0b0 }; } ASSEMBLER { \"a\" }; }\n"),
     false, main_warning_after(PC + "\n\n\n"), "", true},
    {"an IF without ELSE counts what follows it twice",
     PC + "OPERATION z {\n  ASSEMBLER { \"a\" };\n  IF (c) { }\n  CODING { 0b1 };\n}\n"
          "OPERATION w { CODING { 0b1 }; }",
     false, unbalanced(2, "z") + unbalanced(7, "w"), "", false},

    // main and reset.
    {"main needs no CODING beside its ASSEMBLER, reset none of its own sections",
     complete(PC + "OPERATION reset { CODING { 0b1 }; }\nOPERATION main { ASSEMBLER { \"a\" }; }\n"), false,
     main_warning(3) + error(4, "Identifier 'main' was declared.") + error(5, "Identifier 'reset' was declared."), "",
     false},
    {"reset may hold only BEHAVIOR: no INSTANCE, IF, SWITCH or EXPRESSION",
     PC + "OPERATION reset {\n EXPRESSION { 1; };\n}\nOPERATION a { }\nOPERATION reset { INSTANCE a; }\n"
          "OPERATION reset { IF (c) { } }\nOPERATION reset { SWITCH (m) { CASE 1: { } } }",
     false,
     error(2, "Operation 'reset' must have only BEHAVIOR section defined.") +
         error(6, "Identifier 'reset' was declared.") +
         error(6, "Operation 'reset' must have only BEHAVIOR section defined.") +
         error(7, "Identifier 'reset' was declared.") +
         error(7, "Operation 'reset' must have only BEHAVIOR section defined.") +
         error(8, "Identifier 'reset' was declared.") +
         error(8, "Operation 'reset' must have only BEHAVIOR section defined."),
     "", false},
    {"no main", PC + "OPERATION reset { }", false, "Error: Operation 'main' is not declared in source code.\n", "",
     false},
    {"no reset", PC + "OPERATION main { }", false,
     main_warning(2) + "Error: Operation 'reset' is not declared in source code.\n", "", false},

    // VHDL names.
    {"one VHDL name of each kind per body; the resource section's count for the first body",
     "RESOURCE { PC REGISTER bit[16] pc; VHDL DECLARATION d0; }\n"
     "OPERATION a {\n  VHDL DECLARATION d1;\n  VHDL BODY b1;\n  VHDL PROCESS p1;\n  VHDL PROCESS p2;\n}\n"
     "OPERATION b { VHDL DECLARATION d2; VHDL BODY b2; VHDL PROCESS p3;\n  VHDL DECLARATION d3; VHDL BODY b3; }\n"
     "OPERATION c { VHDL BODY p1; }",
     false,
     error(3, "Only one vhdl declaration must be defined inside the resource section.") +
         error(6, "Only one vhdl body must be defined inside the resource section.") +
         error(9, "Only one vhdl declaration must be defined inside the resource section.") +
         error(9, "Only one vhdl body must be defined inside the resource section.") +
         error(10, "Identifier 'p1' was declared."),
     "", false},

    // Attributes and references inside CODING and ASSEMBLER.
    {"an attribute once on each side of one section; the next section starts empty",
     complete(PC + "OPERATION o {\n  CODING { a = 0b01 0bx[4] = a };\n  ASSEMBLER { a = #U = a };\n}\n"), false,
     main_warning_after(PC + "\n\n\n\n"), "", true},
    {"an attribute bound twice on one side",
     PC + "OPERATION o {\n  CODING { a = 0b01 a\n  = 0bx[4] };\n  ASSEMBLER { #U = r #X =\n  r };\n}", false,
     error(4, "Identifier 'a' in attribute was used.") + error(6, "Identifier 'r' in attribute was used."), "", false},
    {"a reference to a group or to an undeclared name, at the token after it",
     PC + "OPERATION a { }\nGROUP g = a;\nOPERATION o {\n  CODING { g\n  };\n  ASSEMBLER { x\n  };\n}", false,
     error(6, "Identifier 'g' is not OPERATION.") + error(8, "Identifier 'x' is not OPERATION or ALIAS."), "", false},
    {"references mark instances and operations used; the rest is reported newest first",
     complete(PC + "OPERATION a { }\nOPERATION b { }\nGROUP g = a;\nGROUP h = g;\n"
                   "OPERATION o {\n  INSTANCE a ALIAS { x, y };\n  INSTANCE h;\n  CODING { x b };\n"
                   "  ASSEMBLER { x b };\n}\n"),
     true,
     "Warning: ALIAS 'h' is not used in operation 'o'.\nWarning: ALIAS 'y' is not used in operation 'o'.\n" +
         main_warning_after(PC + "\n\n\n\n\n\n\n\n\n\n") + NO_RAM_MAPPED + UNUSED_MAIN_AND_RESET +
         "Warning: OPERATION 'o' is not used.\n",
     "", true},

    // IN p.s
    {"IN p.s: an undeclared pipeline, a state of another pipeline, a state it has",
     "RESOURCE { PC REGISTER bit[16] pc; REGISTER bit[8] r;\n"
     "  PIPELINE p { s1 : ; s2 : ; }; PIPELINE q { t : ; }; }\n"
     "OPERATION a IN r.s1 { }\nOPERATION b IN p.\n  t { }\nOPERATION c IN p.s2 { }\nOPERATION d IN p.s { }",
     false,
     undeclared(3, "r") + "Error: line: 5, State 't' is not in pipeline 'p'.\n" +
         "Error: line: 7, State 's' is not in pipeline 'p'.\n",
     "", false},
    {"IN p.s after a pipeline declared twice: the first one is not checked",
     "RESOURCE { PC REGISTER bit[16] pc; REGISTER bit[8] r; PIPELINE r { s : ; }; }\n"
     "OPERATION a IN r.s { }\nOPERATION b IN r.s { }",
     false, error(1, "Identifier 'r' was declared.") + undeclared(3, "r"), "", false},

    // Syntax errors: a GROUP recovers at its ';', anything else in
    // operations ends the parse.
    {"GROUP error ;", PC + "GROUP g = ;\nGROUP h a;\nGROUP k = x;", false, undeclared(4, "x"),
     syntax(2, "unexpected ';', expecting ID") + syntax(3, "unexpected ID, expecting '='"), false},
    {"a brace too many", PC + "OPERATION x { } }", false, "", syntax(2, "unexpected '}', expecting $end"), false},
    {"the end after OPERATION", PC + "OPERATION", false, "", syntax(2, "unexpected $end, expecting ID"), false},
    {"a decimal displacement", PC + "OPERATION o { CODING { { a += CURRENT_ADDRESS + 2; } }; }", false, "",
     syntax(2, "unexpected CONST, expecting HEXA_CONST"), false},
    {"an INSTANCE after a code element", PC + "OPERATION o { BEHAVIOR { a; }; INSTANCE o; }", false, "",
     syntax(2, "unexpected INSTANCE, expecting '}'"), false},
};

// One test runs every case of the table. A new operation diagnostic is added as an entry in
// kCases, with its expected texts in the order the compiler emits them.
TEST(OperationDiagnostics, Catalogue) {
    for (const Case& c : kCases) expect_diagnostics(c);
}

}  // namespace
