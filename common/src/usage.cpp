// The usage texts of the command-line forms and the buffer they are formatted into.
#include <cstdio>
#include <vector>

#include "vesk/vesk_assert.h"
#include "zantrum/argpars.h"

// Points at the text of the last format_usage call; each call may move the storage, so pointers
// returned by earlier calls no longer hold.
char* g_buff = nullptr;

namespace {

// Each template holds one %s, the program name; no other conversion.
const char* const kUsagePO1 = "Usage: %s [options]\n\tOptions\n\t -o --output file\n\t -h --help \t\tprint this text\n";
const char* const kUsagePI1 = "Usage: %s [options]\n\tOptions\n\t -i --input file \n\t -h --help \t\tprint this text\n";
const char* const kUsageP2 =
    "Usage: %s [options]\n\tOptions\n\t -i --input file\n\t -o --output file\n\t -h --help "
    "\t\tprint this text\n";
const char* const kUsageP2_VESKRTL =
    "Usage: %s [options]\n\tOptions\n\t -i --vesk-dot file\n\t -r --rtl-dot file\n\t -h --help "
    "\t\tprint this text\n";
const char* const kUsageP3 =
    "Usage: %s [options]\n\tOptions\n\t -t --type [asm|dsm|instrdec]\n\t -i --input file\n\t -o "
    "--output file\n\t -h --help \t\tprint this text\n";
const char* const kUsageTPI2 =
    "Usage: %s [options]\n\tOptions\n\t -t --simulator's type \n\t -i --input file \n\t -h --help "
    "\t\tprint this text\n";
const char* const kUsageTP2 =
    "Usage: %s [options]\n\tOptions\n\t -t --type \n\t -i --input file \n\t -o --output file \n\t "
    "-h --help print this text\n";
const char* const kUsageWP3 =
    "Usage: %s [options]\n\tOptions\n\t -o --output file \n\t -i --input file \n\t [-w] --warning "
    "\n\t -h --help \t\tprint this text\n";
const char* const kUsageP4_VESKRTL =
    "Usage: %s [options]\n\tOptions\n\t -i --input file \n\t -t --directory with templates \n\t -g "
    "--directory with generated vhdl \n\t -e --directory with embedded vhdl \n\t -h --help "
    "\t\tprint this text\n";
const char* const kUsageP3_TORVANIM =
    "Usage: %s [options]\n\tOptions\n\t -i --XML map file \n\t -d --rtl directory \n\t -e --output "
    "embedded VHDL file \n\t -h --help \t\tprint this text\n";
// Used by the kP4_MELDRAS form through usage_P3_MELDRAS.
const char* const kUsageP3_MELDRAS =
    "Usage: %s [options]\n\tOptions\n\t -t --type of output [tool {assembler & disassembler & "
    "simulator} | instdec {instruction decoder}] \n\t -i input -- file name of XML VESK model\n\t "
    "-d output-directory\n\t -c -- generate complete automaton\n\t -h --help \t\tprint this text\n";
const char* const kUsageP4_RTLVESK =
    "Usage: %s [options]\n\tOptions\n\t -i --XML map file \n\t -o --output file \n\t -d --rtl "
    "directory \n\t -e --output embedded VHDL file \n\t -h --help \t\tprint this text\n";

// The storage behind g_buff, sized anew for every text so that a program name
// of any length fits.
std::vector<char>& storage() {
    // One buffer shared by every usage function, created on the first call.
    static std::vector<char> buffer;
    return buffer;
}

// Formats tmpl with the program name in two passes. snprintf with no buffer returns the length
// without writing; the buffer is resized to that length plus one for the terminator; the second
// pass writes. With the name "prog", the text is two characters longer than the template, since
// four characters replace the two of %s.
const char* format_usage(const char* tmpl, char** argv) {
    // A missing argv or program name formats as an empty name.
    const char* name = (argv != nullptr && argv[0] != nullptr) ? argv[0] : "";
    int length = std::snprintf(nullptr, 0, tmpl, name);
    // A negative length means snprintf could not format the template.
    VESK_ASSERT("zantrum", length >= 0);
    std::vector<char>& buffer = storage();
    buffer.resize(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), tmpl, name);
    // Refreshed on every call, since resize may move the data.
    g_buff = buffer.data();
    return g_buff;
}

}  // namespace

// argc is unused; the parameter lets each function match UsageFunction in the argument parser's
// Form.
const char* usagePO1(int, char** argv) { return format_usage(kUsagePO1, argv); }
const char* usagePI1(int, char** argv) { return format_usage(kUsagePI1, argv); }
const char* usageP2(int, char** argv) { return format_usage(kUsageP2, argv); }
const char* usageP2_VESKRTL(int, char** argv) { return format_usage(kUsageP2_VESKRTL, argv); }
const char* usageP3(int, char** argv) { return format_usage(kUsageP3, argv); }
const char* usageTPI2(int, char** argv) { return format_usage(kUsageTPI2, argv); }
const char* usageTP2(int, char** argv) { return format_usage(kUsageTP2, argv); }
const char* usageWP3(int, char** argv) { return format_usage(kUsageWP3, argv); }
const char* usageP4_VESKRTL(int, char** argv) { return format_usage(kUsageP4_VESKRTL, argv); }
const char* usageP3_TORVANIM(int, char** argv) { return format_usage(kUsageP3_TORVANIM, argv); }
const char* usage_P3_MELDRAS(int, char** argv) { return format_usage(kUsageP3_MELDRAS, argv); }
const char* usageP4_RTLVESK(int, char** argv) { return format_usage(kUsageP4_RTLVESK, argv); }
