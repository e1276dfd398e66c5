// The usage texts, byte for byte, whatever the program name.
#include <string>

#include <gtest/gtest.h>

#include "zantrum/argpars.h"

namespace {

// name labels the trace, and format is called like main with argc and argv.
struct Usage {
    const char* name;
    const char* (*format)(int, char**);
    const char* rest;  // the text behind "Usage: " and the program name
};

// The texts are kept byte for byte, with their trailing spaces and tab runs, so any change to a
// usage function's output must change its row here.
const Usage kUsages[] = {
    {"usagePO1", usagePO1, " [options]\n\tOptions\n\t -o --output file\n\t -h --help \t\tprint this text\n"},
    {"usagePI1", usagePI1, " [options]\n\tOptions\n\t -i --input file \n\t -h --help \t\tprint this text\n"},
    {"usageP2", usageP2,
     " [options]\n\tOptions\n\t -i --input file\n\t -o --output file\n\t -h --help \t\tprint this text\n"},
    {"usageP2_VESKRTL", usageP2_VESKRTL,
     " [options]\n\tOptions\n\t -i --vesk-dot file\n\t -r --rtl-dot file\n\t -h --help \t\tprint this text\n"},
    {"usageP3", usageP3,
     " [options]\n\tOptions\n\t -t --type [asm|dsm|instrdec]\n\t -i --input file\n\t -o --output file\n\t -h --help "
     "\t\tprint this text\n"},
    {"usageTPI2", usageTPI2,
     " [options]\n\tOptions\n\t -t --simulator's type \n\t -i --input file \n\t -h --help \t\tprint this text\n"},
    {"usageTP2", usageTP2,
     " [options]\n\tOptions\n\t -t --type \n\t -i --input file \n\t -o --output file \n\t -h --help print this text\n"},
    {"usageWP3", usageWP3,
     " [options]\n\tOptions\n\t -o --output file \n\t -i --input file \n\t [-w] --warning \n\t -h --help \t\tprint "
     "this text\n"},
    {"usageP4_VESKRTL", usageP4_VESKRTL,
     " [options]\n\tOptions\n\t -i --input file \n\t -t --directory with templates \n\t -g --directory with generated "
     "vhdl \n\t -e --directory with embedded vhdl \n\t -h --help \t\tprint this text\n"},
    {"usageP3_TORVANIM", usageP3_TORVANIM,
     " [options]\n\tOptions\n\t -i --XML map file \n\t -d --rtl directory \n\t -e --output embedded VHDL file \n\t -h "
     "--help \t\tprint this text\n"},
    {"usage_P3_MELDRAS", usage_P3_MELDRAS,
     " [options]\n\tOptions\n\t -t --type of output [tool {assembler & disassembler & simulator} | instdec "
     "{instruction decoder}] \n\t -i input -- file name of XML VESK model\n\t -d output-directory\n\t -c -- generate "
     "complete automaton\n\t -h --help \t\tprint this text\n"},
    {"usageP4_RTLVESK", usageP4_RTLVESK,
     " [options]\n\tOptions\n\t -i --XML map file \n\t -o --output file \n\t -d --rtl directory \n\t -e --output "
     "embedded VHDL file \n\t -h --help \t\tprint this text\n"},
};

// The names cover a path of over 9000 characters, an empty name, a one-letter name and one holding
// printf conversions. Each must come out in full and unchanged after "Usage: ", with no cut and no
// basename taken.
TEST(UsageTexts, HoldTheWholeTextForAnyProgramName) {
    // The last name holds conversions that must come out as they are.
    const std::string names[] = {"veskc", "/opt/" + std::string(9000, 'n') + "/tool", "", "x", "%s%n%d%%"};
    for (const Usage& usage : kUsages) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(usage.name) + " with a name of " + std::to_string(name.size()) + " characters");
            std::string program = name;
            char option[] = "-h";
            // argv ends with a null pointer as main's does; argc counts the name and the -h
            // option.
            char* argv[] = {program.data(), option, nullptr};
            const char* text = usage.format(2, argv);
            EXPECT_EQ(text, "Usage: " + name + usage.rest);
            // The returned text must also match g_buff, so each call's result is the text left in
            // that process-wide buffer.
            EXPECT_EQ(text, g_buff);
        }
    }
}

}  // namespace
