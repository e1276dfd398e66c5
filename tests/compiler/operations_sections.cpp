// The end of an operation with the kinds of section that CODINGROOT and
// ACTIVATION bring (their sections complete through the same step as the
// others): the checks of main and of operations with a CODINGROOT, and the
// kinds recorded in the operation table. The grammar's calls are made here in
// its order, for one operation each.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "code_sections.h"
#include "diagnostics_capture.h"
#include "final_checks.h"
#include "operations.h"
#include "optable.h"
#include "scanner_input.h"
#include "state.h"

namespace {

constexpr int LINE = 7;  // the line of the operation's name

std::string because_of_root(const char* section, const char* name, const char* dots = ".") {
    return "Error: line: 7, " + std::string(section) + " section could not be declared in OPERATION '" + name +
           "' because of CODINGROOT section" + dots + "\n";
}

struct Case {
    const char* name;
    std::initializer_list<section_kind> sections;  // completed at operation level, in this order
    std::string err;
    const char* kinds;  // the letters recorded in the operation table
};

TEST(OperationSections, EndOfAnOperation) {
    const Case cases[] = {
        {"main", {SECTION_CODINGROOT, SECTION_CODING}, because_of_root("CODING", "main", ".."), "cr"},
        {"main",
         {SECTION_EXPRESSION, SECTION_ACTIVATION, SECTION_ASSEMBLER},
         because_of_root("ASSEMBLER", "main") + because_of_root("EXPRESSION", "main"),
         "eat"},
        {"main", {SECTION_BEHAVIOR}, main_warning(LINE), ""},
        // With a CODINGROOT the counts are not compared.
        {"op",
         {SECTION_CODING, SECTION_CODING, SECTION_EXPRESSION, SECTION_CODINGROOT, SECTION_ASSEMBLER},
         "Error: line: 5, Section 'CODING' was declared in OPERATION.\n" + because_of_root("ASSEMBLER", "op") +
             because_of_root("CODING", "op", "..") + because_of_root("EXPRESSION", "op"),
         "ecar"},
        {"op",
         {SECTION_ACTIVATION, SECTION_CODING},
         "Error: line: 7, In Operation 'op' each CODING(ASSEMBLER) section must have ASSEMBLER(CODING) section "
         "declared.\n",
         "ct"},
        {"op",
         {SECTION_CODINGROOT, SECTION_ACTIVATION, SECTION_CODINGROOT, SECTION_ACTIVATION},
         "Error: line: 5, Section 'CODINGROOT' was declared in OPERATION.\n"
         "Error: line: 5, Section 'ACTIVATION' was declared in OPERATION.\n",
         "rt"},
        {"reset", {SECTION_CODINGROOT, SECTION_ACTIVATION, SECTION_CODING}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanInput session(nullptr);
        yylineno = 5;  // the sections' closing ';'
        operation_line = LINE;
        std::string err = captured_stderr([&] {
            for (section_kind k : c.sections) section_complete(k);
            operation_end(c.name);
        });
        EXPECT_EQ(err, c.err);
        std::string kinds;
        for (char letter : {'e', 'c', 'a', 'r', 't'})
            if (LookUpSectionOperation(&operationlist, c.name, letter) == 1) kinds += letter;
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(codroot_section + activation_section + coding_section + number_coding_section, 0)
            << "cleared for the next operation";
    }
}

// A second ACTIVATION in one CASE, and one in each branch of an IF.
TEST(OperationSections, ActivationByContext) {
    ScanInput session(nullptr);
    yylineno = 3;
    std::string err = captured_stderr([] {
        switch_name_read();
        case_label_read();
        section_complete(SECTION_ACTIVATION);
        section_complete(SECTION_ACTIVATION);
        case_end();
        switch_end();
        if_operand_read();
        section_complete(SECTION_ACTIVATION);
        if_branch_before_else_end();
        section_complete(SECTION_ACTIVATION);
        if_end();
    });
    EXPECT_EQ(err, "Error: line: 3, Section 'ACTIVATION' was declared in CASE statement.\n");
}

}  // namespace
