// The diagnostics of CODINGROOT and ACTIVATION sections as veskc reports
// them: CASE values per SWITCH, the instances named and the sections of what
// they stand for, sources and indexes against sizes and map ranges, the
// first-section rule, and the checks of a whole operation that these
// sections bring (85, 87, 97, and a section kind twice by context).
#include <gtest/gtest.h>

#include <string>

#include "veskc_run.h"

namespace {

using Case = DiagnosticCase;

const std::string PC = "RESOURCE {\n  PC REGISTER bit[16] pc;\n";  // lines 1 and 2
const std::string M = "  MEMORY bit[8] m { SIZE(4); FLAGS(R); BLOCKSIZE(8, 8); };\n";
// An instruction of its own: CODING, ASSEMBLER and, for conditions, EXPRESSION.
const std::string FULL = "OPERATION full { CODING { 0b1 }; ASSEMBLER { \"f\" }; EXPRESSION { 1; }; }\n";
const std::string BEH = "OPERATION beh { BEHAVIOR { x = 1; }; }\n";

// "before 'name' after", the shape of most texts here.
std::string about(const std::string& before, const std::string& name, const std::string& after) {
    return before + " '" + name + "' " + after;
}
std::string duplicate_case(int line, int value) {
    return error(line, "Duplicite case value '" + std::to_string(value) + "'.");
}
std::string not_instance(int line, const char* name) {
    return error(line, about("Identifier", name, "is not declared in ALIAS."));
}
// 96 and the warnings on what an instance stands for.
std::string not_operation(int line, const char* name) {
    return error(line, about("INSTANCE of ALIAS", name, "is not OPERATION."));
}
std::string target_warning(int line, const char* name, const char* what) {
    return warning(line, about("INSTANCE of ALIAS", name, what));
}
std::string not_allowed(int line, const char* name) {
    return error(line, about("Type of source", name, "is not allowed."));
}
std::string undeclared_source(int line, const char* name) {
    return error(line, about("Source", name, "is not declared."));
}
std::string outside(int line, int index, const char* where) {
    return warning(line, about("Source index", std::to_string(index), where));
}
const char* const NO_CODING = "has not CODING section.";
const char* const NO_ASSEMBLER = "has not ASSEMBLER section.";
const char* const IN_SIZE = "is not in SIZE of memory.";
const char* const IN_RANGE = "is not in RANGE of memorymap.";
const std::string NEGATIVE = "Negative index is not allowed.";
std::string because_of_root(int line, const char* section, const char* name, const char* dots = ".") {
    return error(line, std::string(section) + " section could not be declared in OPERATION '" + name +
                           "' because of CODINGROOT section" + dots);
}
std::string unused_alias(const char* name, const char* operation) {
    return std::string("Warning: ALIAS '") + name + "' is not used in operation '" + operation + "'.\n";
}

const Case kCases[] = {
    // Each SWITCH has its set of values, a nested one too; a section after
    // the operation's first of its kind is not checked.
    {"a CASE value once per SWITCH",
     PC + M + "}\n" + FULL +
         "OPERATION o {\n"                                                       // 6
         "  INSTANCE full;\n"                                                    // 7
         "  IF (c) CODINGROOT {\n"                                               // 8
         "    SWITCH (full(m[0])) {\n"                                           // 9
         "      CASE 1: full(m[0]);\n"                                           // 10
         "      CASE 1: full(m[1]);\n"                                           // 11
         "    }\n"                                                               // 12
         "    SWITCH (full(m[0])) {\n"                                           // 13
         "      CASE 1: SWITCH (full(m[0])) { CASE 1: ; CASE 2: ; }\n"           // 14
         "      CASE 2: ;\n"                                                     // 15
         "      CASE 2 * 1: ;\n"                                                 // 16
         "    }\n"                                                               // 17
         "  };\n"                                                                // 18
         "  ELSE CODINGROOT { SWITCH (full(m[0])) { CASE 1: ; CASE 1: ; } };\n"  // 19
         "  ACTIVATION { SWITCH (full) {\n"                                      // 20
         "    CASE 3: ;\n"                                                       // 21
         "    CASE 3: full; } };\n"                                              // 22
         "}\n",
     false, duplicate_case(11, 1) + duplicate_case(16, 2) + duplicate_case(22, 3), "", false},

    // 64 for a name that is no instance; 96 for a group, whose flags are
    // all clear; after a failed INSTANCE declaration no target is checked.
    {"instances of the operation and what they stand for",
     PC + M + "}\n" + FULL + BEH +
         "GROUP g = full;\n"                                         // 7
         "OPERATION o {\n"                                           // 8
         "  INSTANCE full, g;\n"                                     // 9
         "  CODINGROOT { nobody(m[0]); g(m[0]); beh(m[0]); };\n"     // 10
         "  ACTIVATION { nobody; g; };\n"                            // 11
         "}\n"                                                       // 12
         "OPERATION p {\n"                                           // 13
         "  INSTANCE missing, g;\n"                                  // 14
         "  CODINGROOT { g(m[0]); IF (missing(m[0])) g(m[1]); };\n"  // 15
         "}\n",
     true,
     not_instance(10, "nobody") + not_operation(10, "g") + target_warning(10, "g", NO_CODING) +
         target_warning(10, "g", NO_ASSEMBLER) + not_instance(10, "beh") + not_instance(11, "nobody") +
         unused_alias("g", "o") + unused_alias("full", "o") +
         error(14, about("Identifier", "missing", "is not declared.")) + unused_alias("g", "p") +
         unused_alias("missing", "p"),
     "", false},

    // What an instance stands for should be an instruction of its own.
    {"the sections of an instance's target",
     PC + M + "}\n" + BEH +
         "OPERATION rooted {\n"                      // 6
         "  INSTANCE beh;\n"                         // 7
         "  CODINGROOT { beh(m[0]); };\n"            // 8
         "  CODING { 0b1 }; ASSEMBLER { \"r\" };\n"  // 9
         "}\n"                                       // 10
         "OPERATION o {\n"                           // 11
         "  INSTANCE beh, rooted;\n"                 // 12
         "  CODINGROOT {\n"                          // 13
         "    IF (beh(m[1])) ;\n"                    // 14
         "    rooted(m[2]);\n"                       // 15
         "  };\n"                                    // 16
         "}\n",
     true,
     target_warning(8, "beh", NO_CODING) + target_warning(8, "beh", NO_ASSEMBLER) +
         because_of_root(6, "ASSEMBLER", "rooted") + because_of_root(6, "CODING", "rooted", "..") +
         target_warning(14, "beh", "has not EXPRESSION section.") + target_warning(14, "beh", NO_CODING) +
         target_warning(14, "beh", NO_ASSEMBLER) +
         target_warning(15, "rooted", "has CODINGROOT section and ASSEMBLER section.") +
         target_warning(15, "rooted", "has CODINGROOT section and CODING section."),
     "", false},

    // Only a memory map, MEMORY, RAM, CACHE or BUS has its index checked,
    // and only a register, the program counter, a control register or an
    // alias resource may index it.
    {"sources and index names",
     PC +
         "  REGISTER bit[8] r;\n"                                            // 3
         "  REGISTER bit[1] pin;\n" +                                        // 4
         M +                                                                 // 5
         "  PIPELINE p { s : ; };\n"                                         // 6
         "}\n" +                                                             // 7
         FULL +                                                              // 8
         "OPERATION o {\n"                                                   // 9
         "  INSTANCE full;\n"                                                // 10
         "  CODINGROOT {\n"                                                  // 11
         "    full(p[0]); full(pin[0]); full(nothing[0]);\n"                 // 12
         "    full(m[m]); full(m[pin]); full(m[undeclared]); full(m[r]);\n"  // 13
         "    full(r[undeclared]);\n"                                        // 14
         "  };\n"                                                            // 15
         "}\n",
     false,
     not_allowed(12, "p") + not_allowed(12, "pin") + undeclared_source(12, "nothing") + not_allowed(13, "m") +
         not_allowed(13, "pin") + undeclared_source(13, "undeclared"),
     "", false},

    // An index equal to SIZE is accepted; a map's ranges hold both ends,
    // paged ones too; a BUS has no SIZE, so 0.
    parsed("constant indexes at and past SIZE and the map's ranges",
           PC + M +
               "  BUS bit[8] b { BLOCKSIZE(8, 8); ENDIANESS(BIG); };\n"  // 4
               "  MEMORY_MAP { RANGE(0, 3) -> m[(1..0)]; RANGE(8, 11), PAGE(1) -> m[(1..0)]; };\n"
               "}\n" +                          // 6
               FULL +                           // 7
               "OPERATION o {\n"                // 8
               "  INSTANCE full;\n"             // 9
               "  CODINGROOT {\n"               // 10
               "    full(m[4]); full(m[5]);\n"  // 11
               "    full(b[0]); full(b[1]);\n"  // 12
               "    full(defaultmap[3]); full(defaultmap[5]); full(defaultmap[8]); full(defaultmap[12]);\n"
               "  };\n"  // 14
               "}\n",
           true,
           outside(11, 5, IN_SIZE) + outside(12, 1, IN_SIZE) + outside(13, 5, IN_RANGE) + outside(13, 12, IN_RANGE),
           NO_RAM_MAPPED + UNUSED_MAIN_AND_RESET + "Warning: OPERATION 'o' is not used.\n", true),

    // A MEMORY refused as a register's duplicate retypes the register,
    // which has no parameter record: its SIZE counts as 0.
    {"a storage name without a parameter record",
     PC +
         "  REGISTER bit[8] x;\n"                                        // 3
         "  MEMORY bit[8] x { SIZE(4); FLAGS(R); BLOCKSIZE(8, 8); };\n"  // 4
         "}\n" +
         FULL + "OPERATION o { INSTANCE full; CODINGROOT { full(x[0]); full(x[1]); }; }\n",  // 7
     true, error(4, "Identifier 'x' was declared.") + outside(7, 1, IN_SIZE), "", false},

    // A negative index is an error in every section; nothing else is
    // checked beyond the first one.
    {"a negative index",
     PC + M + "}\n" + FULL +
         "OPERATION o {\n"                                            // 6
         "  INSTANCE full;\n"                                         // 7
         "  IF (c) CODINGROOT { full(m[-1]); };\n"                    // 8
         "  ELSE CODINGROOT { full(m[-1]); nobody(nothing[9]); };\n"  // 9
         "}\n",
     false, error(8, NEGATIVE) + error(9, NEGATIVE), "", false},

    // Sources and index names of the first section are used; those of a
    // later one are not looked at.
    parsed("what the sections mark used",
           PC +
               "  REGISTER bit[8] idx, late;\n"                 // 3
               "  VHDL DECLARATION decl;\n" +                   // 4
               M +                                              // 5
               "  MEMORY_MAP { RANGE(0, 3) -> m[(1..0)]; };\n"  // 6
               "}\n" +                                          // 7
               FULL +                                           // 8
               "OPERATION o {\n"                                // 9
               "  INSTANCE full;\n"                             // 10
               "  IF (c) CODINGROOT { full(decl[0]); full(defaultmap[idx]); };\n"
               "  ELSE CODINGROOT { full(late[0]); };\n"  // 12
               "}\n",
           true, "",
           NO_RAM_MAPPED + "Warning: REGISTER 'late' is not used.\n" + UNUSED_MAIN_AND_RESET +
               "Warning: OPERATION 'o' is not used.\n",
           true),

    // Whole operations: main takes its code from its instances once it has
    // either section, any other operation once it has a CODINGROOT.
    {"main and other operations with CODINGROOT or ACTIVATION",
     "RESOURCE { PC REGISTER bit[16] pc; }\n" + FULL +
         "OPERATION main {\n"                                                                             // 3
         "  INSTANCE full;\n"                                                                             // 4
         "  CODINGROOT { full(pc[0]); };\n  CODING { 0b1 };\n"                                            // 5, 6
         "}\n"                                                                                            // 7
         "OPERATION op {\n"                                                                               // 8
         "  CODING { 0b1 }; CODING { 0b0 }; EXPRESSION { 1; }; CODINGROOT { ; }; ASSEMBLER { \"o\" };\n"  // 9
         "}\n"                                                                                            // 10
         "OPERATION act { ACTIVATION { ; }; CODING { 0b1 }; }\n"                                          // 11
         "OPERATION twice { CODINGROOT { ; }; ACTIVATION { ; };\n"                                        // 12
         "  CODINGROOT { ; }; ACTIVATION { ; }; }\n"                                                      // 13
         "OPERATION reset { CODINGROOT { ; }; ACTIVATION { ; }; CODING { 0b1 }; }\n",                     // 14
     false,
     because_of_root(3, "CODING", "main", "..") + error(9, "Section 'CODING' was declared in OPERATION.") +
         because_of_root(8, "ASSEMBLER", "op") + because_of_root(8, "CODING", "op", "..") +
         because_of_root(8, "EXPRESSION", "op") +
         error(11, "In Operation 'act' each CODING(ASSEMBLER) section must have ASSEMBLER(CODING) section declared.") +
         error(13, "Section 'CODINGROOT' was declared in OPERATION.") +
         error(13, "Section 'ACTIVATION' was declared in OPERATION."),
     "", false},
    {"main with ACTIVATION and its own sections",
     "RESOURCE { PC REGISTER bit[16] pc; }\n"
     "OPERATION main { EXPRESSION { 1; }; ACTIVATION { ; }; ASSEMBLER { \"m\" }; }\n"
     "OPERATION reset { }\n",
     false, because_of_root(2, "ASSEMBLER", "main") + because_of_root(2, "EXPRESSION", "main"), "", false},
    {"ACTIVATION twice in one CASE, once in each branch of an IF",
     "RESOURCE { PC REGISTER bit[16] pc; }\n"
     "OPERATION o {\n"                                                     // 2
     "  SWITCH (m) { CASE 1: { ACTIVATION { ; }; ACTIVATION { ; }; } }\n"  // 3
     "  IF (c) ACTIVATION { ; }; ELSE ACTIVATION { ; };\n"                 // 4
     "}\n",
     false, error(3, "Section 'ACTIVATION' was declared in CASE statement."), "", false},
    {"a main with an ACTIVATION draws no warning 97",
     "RESOURCE { PC REGISTER bit[16] pc; }\nOPERATION main { ACTIVATION { ; }; }\nOPERATION reset { }\n", false, "", "",
     true},

    // A source has exactly one index; an ACTIVATION statement is a bare name.
    {"a source without its index", PC + M + "}\n" + FULL + "OPERATION o { INSTANCE full; CODINGROOT { full(m); }; }",
     false, "", syntax(6, "unexpected ')', expecting '['"), false},
    {"a source in ACTIVATION", PC + M + "}\n" + FULL + "OPERATION o { INSTANCE full; ACTIVATION { full(m[0]); }; }",
     false, "", syntax(6, "unexpected '(', expecting ';'"), false},
};

TEST(DecoderSectionDiagnostics, Catalogue) {
    for (const Case& c : kCases) expect_diagnostics(c);
}

}  // namespace
