// The diagnostics of MEMORY, RAM, BUS and CACHE declarations as veskc reports
// them: repeated parameters, their values, BLOCKSIZE, FLAGS and CONNECT, the
// missing parameters at the end of a declaration and the default warnings.
#include <gtest/gtest.h>

#include <string>

#include "veskc_run.h"

namespace {

using Case = DiagnosticCase;

const std::string PC = "PC REGISTER bit[16] pc;\n";  // line 2 of resources()

// The default warnings, in the order a declaration's end reports them.
std::string endianess(int line, const std::string& name) {
    // The default warnings are compared byte for byte, so the spellings 'parametr' and 'ENDIANESS'
    // are part of the expected text.
    return warning(line, "For source '" + name + "' parametr ENDIANESS is not declared - implicitly set in LITTLE");
}
std::string latency(int line, const std::string& name) {
    // Unlike the other default warnings, this text starts with a space and ends without a period,
    // and the expectation keeps both.
    return warning(line, " For source '" + name + "' parametr LATENCY is not declared - implicitly set in 1,1");
}
std::string defaulted(int line, const std::string& name, const char* parameter, const char* value) {
    return warning(line, "For source '" + name + "' parametr " + parameter + " is not declared - implicitly set in " +
                             value + ".");
}
// All seven defaults of a cache that gives none of them, all on one line: ENDIANESS and LATENCY
// first, then LINESIZE, NUM_WAYS, RPL_POLICY, WA_POLICY and WB_POLICY. Concatenation keeps exactly
// this order.
std::string cache_defaults(int line, const std::string& name) {
    return endianess(line, name) + latency(line, name) + defaulted(line, name, "LINESIZE", "1") +
           defaulted(line, name, "NUM_WAYS", "1") + defaulted(line, name, "RPL_POLICY", "LRU") +
           defaulted(line, name, "WA_POLICY", "NEVER") + defaulted(line, name, "WB_POLICY", "NEVER");
}

// An 'is not used' warning carries no line number; for example, unused("RAM", "r") gives "Warning:
// RAM 'r' is not used." followed by a newline.
std::string unused(const char* kind, const char* name) {
    return std::string("Warning: ") + kind + " '" + name + "' is not used.\n";
}

const std::string BLOCK_WIDTH = "Block size must be same size as bit width. Bit width is '8'.";
// The subblock must divide the block: (8, 3) fails because 8 is not a multiple of 3, while (8, 4)
// passes. A subblock of 0 fails as well, on a MEMORY, a RAM and a BUS alike.
const std::string NOT_MULTIPLE = "Block size must be multiple of subblock size.";
const std::string NOT_SAME = "Subblock must be same size as block.";
// A RAM and a cache with every parameter they need and no default.
const std::string RAM_PARAMETERS = "SIZE(16); FLAGS(R, W); BLOCKSIZE(8, 8); ENDIANESS(BIG); LATENCY(1, 1);";
// With these a cache reports no missing parameter and no default warning. A case that repeats the
// list therefore reports one duplicate per parameter, in the list's order, and nothing else.
const std::string CACHE_PARAMETERS =
    "SIZE(4); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); ENDIANESS(BIG); LATENCY(1, 1); LINESIZE(2); "
    "NUM_WAYS(2); RPL_POLICY(LRU); WA_POLICY(NEVER); WB_POLICY(ALWAYS);";

const Case kCases[] = {
    parsed("a MEMORY with SIZE, FLAGS and BLOCKSIZE",
           resources(PC + "MEMORY bit[8] m { SIZE(16); FLAGS(R); BLOCKSIZE(8, 8); ; };"), true, "",
           NO_RAM_MAPPED + unused("MEMORY", "m") + UNUSED_MAIN_AND_RESET, true),
    {"BLOCKSIZE: the width, the subblock of a MEMORY, a multiple",
     resources(PC +
               "MEMORY bit[8] a { SIZE(16); FLAGS(R); BLOCKSIZE(8, 4); };\n"
               "MEMORY bit[8] b { SIZE(16); FLAGS(R); BLOCKSIZE(8, 3); };\n"
               "MEMORY bit[8] c { SIZE(16); FLAGS(R); BLOCKSIZE(16, 16); };\n"
               "RAM bit[8] d { " +
               RAM_PARAMETERS + " BLOCKSIZE(8, 3); };\nRAM bit[8] e { SIZE(1); FLAGS(R); BLOCKSIZE(8, 3); };"),
     false,
     error(3, NOT_SAME) + error(4, NOT_SAME) + error(4, NOT_MULTIPLE) + error(5, BLOCK_WIDTH) +
         error(6, "Duplicate definition of parametr BLOCKSIZE.") + error(7, NOT_MULTIPLE),
     "", false},
    // A subblock of no bits divides nothing; a repeated BLOCKSIZE is not
    // checked, whatever its values.
    {"a zero subblock size",
     resources(PC + "MEMORY bit[8] m { SIZE(1); FLAGS(R); BLOCKSIZE(8, 0); BLOCKSIZE(3, 0); };\n"
                    "RAM bit[8] r { SIZE(1); FLAGS(R); BLOCKSIZE(8, 0); };\n"
                    "BUS bit[0] b { BLOCKSIZE(0, 0); };"),
     false,
     error(3, NOT_SAME) + error(3, NOT_MULTIPLE) + error(3, "Duplicate definition of parametr BLOCKSIZE.") +
         error(4, NOT_MULTIPLE) + error(5, NOT_MULTIPLE),
     "", false},
    parsed("a RAM without LATENCY and ENDIANESS takes their defaults",
           resources(PC + "RAM bit[8] r { SIZE(16); FLAGS(R, W); BLOCKSIZE(8, 4); };"), true,
           endianess(3, "r") + latency(3, "r"), NO_RAM_MAPPED + unused("RAM", "r") + UNUSED_MAIN_AND_RESET, true),
    {"the missing SIZE comes after the default warnings",
     resources(PC + "RAM bit[8] r { FLAGS(R, W); BLOCKSIZE(8, 4); };"), true,
     endianess(3, "r") + latency(3, "r") + error(3, "Parametr SIZE is not declared in RAM 'r'."), "", false},
    {"FLAGS: each letter once, only R, W and X; a second FLAGS is not checked",
     resources(PC + "MEMORY bit[8] m { SIZE(1); FLAGS(R, R, Q, W, X, W); FLAGS(Z); BLOCKSIZE(8, 8); };"), false,
     error(3, "Duplicite using of FLAG: 'R'.") + error(3, "FLAG: 'Q' is not allowed.") +
         error(3, "Duplicite using of FLAG: 'W'.") + error(3, "Duplicate definition of parametr FLAGS."),
     "", false},
    parsed("the letters are counted per FLAGS",
           resources(PC + "MEMORY bit[8] m { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); };\n"
                          "MEMORY bit[8] n { SIZE(1); FLAGS(R, W); BLOCKSIZE(8, 8); };"),
           false, "", "", true),
    // The first name and its index are reduced once the '{' is read: the
    // missing parameters are reported there, the defaults at the end.
    {"every kind without its required parameters",
     resources(PC + "MEMORY bit[8] m\n{ ; };\nRAM bit[8] r {\n};\nBUS bit[8] b { };\nCACHE bit[8] c {\n\n};"), true,
     error(4, "Parametr SIZE is not declared in MEMORY 'm'.") +
         error(4, "Parametr BLOCKSIZE is is not declared in MEMORY 'm'.") +
         error(4, "Parametr FLAGS is not declared in MEMORY 'm'.") + endianess(6, "r") + latency(6, "r") +
         error(5, "Parametr SIZE is not declared in RAM 'r'.") +
         error(5, "Parametr BLOCKSIZE is not declared in RAM 'r'.") +
         error(5, "Parametr FLAGS is not declared in RAM 'r'.") +
         error(7, "Parametr BLOCKSIZE is is not declared in BUS 'b'.") + endianess(7, "b") +
         error(8, "Parametr SIZE is not declared in CACHE 'c'.") +
         error(8, "Parametr BLOCKSIZE is is not declared in CACHE 'c'.") +
         error(8, "Parametr FLAGS is not declared in CACHE 'c'.") +
         error(8, "Parametr WRITEBUFSIZE is not declared in CACHE 'c'.") + cache_defaults(10, "c"),
     "", false},
    {"without the warning option the defaults are silent",
     resources(PC + "BUS bit[8] b { BLOCKSIZE(8, 8); };\nCACHE bit[8] c { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); };"),
     false, error(4, "Parametr WRITEBUFSIZE is not declared in CACHE 'c'."), "", false},
    {"several names: one missing SIZE, naming the first",
     resources(PC + "MEMORY bit[8] a, b[4] { FLAGS(R); BLOCKSIZE(8, 8); };"), false,
     error(3, "Parametr SIZE is not declared in MEMORY 'a'."), "", false},
    {"every parameter given twice",
     resources(PC + "RAM bit[8] r { " + RAM_PARAMETERS + " " + RAM_PARAMETERS +
               " };\nBUS bit[8] b { BLOCKSIZE(8, 8); ENDIANESS(BIG); BLOCKSIZE(8, 8); ENDIANESS(BIG); };\n"
               "CACHE bit[8] c { " +
               CACHE_PARAMETERS + "\n" + CACHE_PARAMETERS + " };"),
     false,
     error(3, "Duplicate definition of parametr SIZE.") + error(3, "Duplicate definition of parametr FLAGS.") +
         error(3, "Duplicate definition of parametr BLOCKSIZE.") +
         error(3, "Duplicate definition of parametr ENDIANESS.") +
         error(3, "Duplicate definition of parametr LATENCY.") +
         error(4, "Duplicate definition of parametr BLOCKSIZE.") +
         error(4, "Duplicate definition of parametr ENDIANESS.") + error(6, "Duplicate definition of parametr SIZE.") +
         error(6, "Duplicate definition of parametr FLAGS.") + error(6, "Duplicate definition of parametr BLOCKSIZE.") +
         error(6, "Duplicate definition of parametr WRITEBUFSIZE.") +
         error(6, "Duplicate definition of parametr ENDIANESS.") +
         error(6, "Duplicate definition of parametr LATENCY.") +
         error(6, "Duplicate definition of parametr LINESIZE.") +
         error(6, "Duplicate definition of parametr NUM_WAYS.") +
         error(6, "Duplicate definition of parametr RPL_POLICY.") +
         error(6, "Duplicate definition of parametr WA_POLICY.") +
         error(6, "Duplicate definition of parametr WB_POLICY."),
     "", false},
    // Values compare exactly; a repeated parameter reports only its repetition.
    {"values of ENDIANESS and the policies",
     resources(PC + "CACHE bit[8] c { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); ENDIANESS(little);\n"
                    "WA_POLICY(LRU); WB_POLICY(SOMETIMES); RPL_POLICY(NEVER); LATENCY(1, 1); LINESIZE(1);\n"
                    "NUM_WAYS(1); ENDIANESS(WRONG); };"),
     false,
     error(3, "'little' is not allowed for ENDIANESS!") + error(4, "'LRU' is not allowed for WA_POLICY.") +
         error(4, "'SOMETIMES' is not allowed for WB_POLICY.") + error(4, "'NEVER' is not allowed for RPL_POLICY.") +
         error(5, "Duplicate definition of parametr ENDIANESS."),
     "", false},
    {"LINESIZE is a power of two",
     resources(PC + "CACHE bit[8] a { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); LINESIZE(1); };\n"
                    "CACHE bit[8] b { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); LINESIZE(64); };\n"
                    "CACHE bit[8] c { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); LINESIZE(0); };\n"
                    "CACHE bit[8] d { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); LINESIZE(-4); };\n"
                    "CACHE bit[8] e { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); LINESIZE(12); };"),
     false,
     error(5, "LINESIZE must be power of 2.") + error(6, "LINESIZE must be power of 2.") +
         error(7, "LINESIZE must be power of 2."),
     "", false},
    {"CONNECT without a BLOCKSIZE: at the CONNECT, and 80 at the first name",
     resources(PC + "RAM bit[8] r { " + RAM_PARAMETERS +
               " };\nCACHE bit[8] c { SIZE(1); FLAGS(R);\n"
               "CONNECT(r);\nWRITEBUFSIZE(1); };"),
     false,
     error(5, "Size of block is not declared in cache, parametr connect is not allowed!") +
         error(4, "Parametr BLOCKSIZE is is not declared in CACHE 'c'."),
     "", false},
    // Every CONNECT is checked; one that names the same target again is
    // checked, and reported, again.
    {"CONNECT targets",
     resources(PC + "RAM bit[8] r { " + RAM_PARAMETERS + " };\nRAM bit[16] w { " +
               "SIZE(1); FLAGS(R); BLOCKSIZE(16, 16); ENDIANESS(BIG); LATENCY(1, 1); };\n"
               "CACHE bit[8] c { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1);\n"
               "CONNECT(pc); CONNECT(nothing); CONNECT(r); CONNECT(w);\nCONNECT(w); };"),
     true,
     error(6, "Connect of source 'pc' is not allowed.") + warning(6, "Duplicate definition of parametr CONNECT.") +
         error(6, "Source 'nothing' is not declared.") + warning(6, "Duplicate definition of parametr CONNECT.") +
         warning(6, "Duplicate definition of parametr CONNECT.") +
         warning(7, "Duplicate definition of parametr CONNECT.") +
         error(7, "Size of block connected sourse must be same as cache.") +
         error(7, "Size of block connected sourse must be same as cache.") + cache_defaults(7, "c"),
     "", false},
    parsed("a cache may connect to a BUS, a CACHE or a RAM of its block size",
           resources(PC + "RAM bit[8] r { " + RAM_PARAMETERS +
                     " };\nBUS bit[8] b { BLOCKSIZE(8, 8); ENDIANESS(BIG); };\n" + "CACHE bit[8] c1 { " +
                     CACHE_PARAMETERS + " CONNECT(b); };\nCACHE bit[8] c2 { " + CACHE_PARAMETERS +
                     " CONNECT(c1); };\nCACHE bit[8] c3 { " + CACHE_PARAMETERS + " CONNECT(r); };"),
           false, "", "", true),
    {"a name declared again", resources(PC + "REGISTER bit[8] x;\nMEMORY bit[8] x, y, x { ; };"), false,
     error(4, "Identifier 'x' was declared.") + error(4, "Identifier 'x' was declared.") +
         error(4, "Parametr SIZE is not declared in MEMORY 'x'.") +
         error(4, "Parametr BLOCKSIZE is is not declared in MEMORY 'x'.") +
         error(4, "Parametr FLAGS is not declared in MEMORY 'x'."),
     "", false},
    // No name of the declaration entered the table: the warnings name the
    // first one as written.
    {"every name refused", resources(PC + "REGISTER bit[8] x;\nRAM bit[8] x { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); };"),
     true, error(4, "Identifier 'x' was declared.") + endianess(4, "x") + latency(4, "x"), "", false},
    {"a reversed index range", resources(PC + "MEMORY bit[8] m[4..2] { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); };"), false,
     error(3, "Low index must be lower."), "", false},
    // No memory production recovers: the first syntax error ends the parse.
    {"a parameter of another kind", resources(PC + "RAM bit[8] r { SIZE(1); LINESIZE(2); };\nREGISTER bit[8] pc;"),
     false, "", syntax(3, "unexpected LINESIZE"), false},
    {"an empty parameter outside a MEMORY", resources(PC + "RAM bit[8] r { ; };"), false, "",
     syntax(3, "unexpected ';'"), false},
    {"a declaration without its semicolon", resources(PC + "BUS bit[8] b { BLOCKSIZE(8, 8); }\nREGISTER bit[8] x;"),
     false, "", syntax(4, "unexpected REGISTER, expecting ';'"), false},
    {"a declaration without a width", resources(PC + "CACHE c { };"), false, "",
     syntax(3, "unexpected ID, expecting BIT"), false},
};

TEST(MemoryDiagnostics, Catalogue) {
    for (const Case& c : kCases) expect_diagnostics(c);
}

}  // namespace
