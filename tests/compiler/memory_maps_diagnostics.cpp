// The diagnostics of MEMORY_MAP declarations as veskc reports them: the
// ranges and pages of a map, its buses and sources, the brackets and the end
// checks against the source's size, and the final checks of the default map
// and the mapped RAM.
#include <gtest/gtest.h>

#include <string>

#include "veskc_run.h"

namespace {

using Case = DiagnosticCase;

const std::string PC = "PC REGISTER bit[16] pc;\n";  // line 2 of resources()
// Storage with every parameter given, so that no default warning shows.
const std::string RAM = "RAM bit[8] ram { SIZE(256); FLAGS(R, W); BLOCKSIZE(8, 8); ENDIANESS(BIG); LATENCY(1, 1); };\n";
// A RAM of four banks of SIZE 256, so a map entry that covers it spans 256 × 4 = 1024 addresses,
// RANGE(0, 1023). It needs two bank bits, (9..8), in the first bracket, ahead of the eight address
// bits (7..0). The inline RAM with bank[8] shows the limit: the same two bank bits give only 4
// indexes for 8 banks, which is "Small range of indexs."
const std::string BANK =
    "RAM bit[8] bank[4] { SIZE(256); FLAGS(R); BLOCKSIZE(8, 8); ENDIANESS(BIG); LATENCY(1, 1); };\n";

// A whole output line with its newline, so it is joined directly to the other expected texts. It
// comes before UNUSED_MAIN_AND_RESET in every case that expects it. The messages below are bare
// texts that error() and warning() wrap with a line number.
const std::string UNUSED_DEFAULT_MAP = "Warning: MEMORY_MAP 'defaultmap' is not used.\n";
// Compares the number of addresses in RANGE, high − low + 1, with the source's SIZE, times its
// banks for a banked source. RANGE(0, 254) gives 255 against SIZE 256 and is rejected. A banked
// source mapped through one bracket also fails here, next to "Source must be banked.", both on the
// same line.
const std::string NOT_SAME_SIZE = "Memory map RANGE is not same as SIZE of mapped source.";
// Reported when the bracket bits give fewer indexes than the RANGE has addresses. For example,
// ram[(6..0)] is 7 bits, so 128 indexes, against the 256 addresses of RANGE(0, 255).
const std::string SMALL_RANGE = "Small range of address indexes for maping address range.";
// Raised separately for each negative value: RANGE bounds, PAGE numbers, the bounds of either
// bracket, and the low end of a source's index range. In "huge" that low end is −2147483648.
// RANGE(0, -1) also draws "Low address index must be lower." on the same line.
const std::string NEGATIVE = "Negative index is not allowed.";
// Used as its text stands for a bracket whose first bound is not above its second. This includes
// an equal pair such as (8..8), and a reversed second bracket after the bank bits.
const std::string REVERSED = "Low index must be higher.";
// Only ever expected through warning(). The map is still accepted when the bracket bits go past
// 64, as with (60..0) or (70..0). In the "outlives" case the warning shows up on the entry after
// the one that overflowed.
const std::string OVERFLOW = "Overflow in resource specification range.";
// The bits of both brackets count together against the bus width. With the 8-bit bus "narrow",
// ram[(8..0)] (9 bits) fails and ram[(7..0)] passes. bank[(9..8)][(7..0)] (10 bits) fails as well.
const std::string WIDER_THAN_BUS = "Resource index in MEMORY_MAP is bigger as bus width.";

// Each entry is either a braced DiagnosticCase or one built by parsed(). Each one has its own full
// description built by resources(), so its expected lines depend only on its own text. Where a
// case expects several diagnostics, they are concatenated in the order the compiler emits them,
// including two on the same line.
const Case kCases[] = {
    // The map is registered as defaultmap: the final check finds it, and the
    // warnings name it.
    parsed("a RAM of 256 mapped whole", resources(PC + RAM + "MEMORY_MAP { RANGE(0, 255) -> ram[(7..0)]; };"), true, "",
           UNUSED_DEFAULT_MAP + UNUSED_MAIN_AND_RESET, true),
    // 50 is reported at the line of the RANGE, 51 where the checks run.
    {"a RAM of 256: rejected maps",
     resources(PC + RAM + "MEMORY_MAP m1 {\nRANGE(0, 254)\n-> ram[(7..0)]; };\n" +
               "MEMORY_MAP m2 { RANGE(1, 256) -> ram[(7..0)]; };\nMEMORY_MAP m3 { RANGE(0, 255) -> ram[(6..0)]\n; };"),
     false, error(5, NOT_SAME_SIZE) + error(7, "First low address index must be 0.") + error(9, SMALL_RANGE), "",
     false},
    {"ranges without a page rise; a paged one is not compared",
     resources(PC + RAM + "MEMORY_MAP m1 { RANGE(0, 255) -> ram[(7..0)];\nRANGE(200, 455) -> ram[(7..0)]; };\n" +
               "MEMORY_MAP m2 { RANGE(0, 255) -> ram[(7..0)]; RANGE(256, 511) -> ram[(7..0)]; };\n" +
               "MEMORY_MAP m3 { RANGE(0, 255) -> ram[(7..0)]; RANGE(100, 355), PAGE(1) -> ram[(7..0)]; };"),
     false, error(5, "Low address index must be higher then last Hight index."), "", false},
    {"a page once per map",
     resources(PC + RAM + "MEMORY_MAP m1 { RANGE(0, 255), PAGE(2) -> ram[(7..0)];\n" +
               "RANGE(0, 255), PAGE(2) -> ram[(7..0)]; RANGE(0, 255), PAGE(3) -> ram[(7..0)]; };\n" +
               "MEMORY_MAP m2 { RANGE(0, 255), PAGE(2) -> ram[(7..0)]; };"),
     false, error(5, "PAGE '2' was used."), "", false},
    {"a source without SIZE is not checked against its size",
     resources(PC + "MEMORY bit[8] m { FLAGS(R); BLOCKSIZE(8, 8); };\n" +
               "MEMORY_MAP { RANGE(0, 10) -> m[(1..0)]; RANGE(11, 12) -> m[(3..2)][(1..0)]; };"),
     false, error(3, "Parametr SIZE is not declared in MEMORY 'm'."), "", false},
    parsed("a banked RAM: SIZE x banks addresses, the bank bits first",
           resources(PC + BANK + "MEMORY_MAP { RANGE(0, 1023) -> bank[(9..8)][(7..0)]; };"), true, "",
           UNUSED_DEFAULT_MAP + UNUSED_MAIN_AND_RESET, true),
    parsed("a banked RAM whose bank bits overlap the address bits",
           resources(PC + BANK + "MEMORY_MAP { RANGE(0, 1023) -> bank[(1..0)][(7..0)]; };"), true,
           warning(4, "Not whole resource is indexed."), UNUSED_DEFAULT_MAP + UNUSED_MAIN_AND_RESET, true),
    {"a banked RAM with one bracket", resources(PC + BANK + "MEMORY_MAP { RANGE(0, 1023) -> bank[(7..0)]; };"), false,
     error(4, "Source must be banked.") + error(4, NOT_SAME_SIZE), "", false},
    // A power of two beyond 64 bits takes the warning path, not 51.
    parsed("address bits beyond 64 bits",
           resources(PC + RAM + BANK + "MEMORY_MAP { RANGE(0, 1023) -> bank[(9..8)][(60..0)];\n" +
                     "RANGE(1024, 1279) -> ram[(70..0)]; };"),
           true, warning(5, OVERFLOW) + warning(6, OVERFLOW), UNUSED_DEFAULT_MAP + UNUSED_MAIN_AND_RESET, true),
    {"too few bank bits for the banks",
     resources(PC + "RAM bit[8] bank[8] { SIZE(256); FLAGS(R); BLOCKSIZE(8, 8); ENDIANESS(BIG); LATENCY(1, 1); };\n" +
               "MEMORY_MAP { RANGE(0, 1023) -> bank[(9..8)][(7..0)]; };"),
     false, error(4, "Small range of indexs."), "", false},
    // Without an index of its own the source takes the bank count of the
    // source before it.
    {"two brackets for a source without an index",
     resources(PC + BANK + RAM +
               "MEMORY_MAP { RANGE(0, 1023) -> bank[(9..8)][(7..0)]; RANGE(1024, 2047) -> ram[(9..8)][(7..0)]; };"),
     false, error(5, "Source is not for banked."), "", false},
    // An entry whose end checks were skipped leaves the overflow of its
    // bank bits to the next one.
    {"an overflow outlives skipped end checks",
     resources(PC + BANK + RAM + "MEMORY_MAP { RANGE(0, 1023) -> bank[(70..0)][(7..0)];\n" +
               "RANGE(1024, 1279) -> ram[(6..0)]; };"),
     true, error(5, "Small range of indexs.") + warning(6, OVERFLOW), "", false},
    {"buses: declared, a BUS, and as wide as the bracket bits",
     resources(PC + RAM + BANK + "BUS bit[8] narrow { BLOCKSIZE(8, 8); ENDIANESS(BIG); };\n" +
               "CACHE bit[8] c { SIZE(4); FLAGS(R); BLOCKSIZE(8, 8); WRITEBUFSIZE(1); ENDIANESS(BIG); LATENCY(1, 1);"
               " LINESIZE(2); NUM_WAYS(2); RPL_POLICY(LRU); WA_POLICY(NEVER); WB_POLICY(ALWAYS); };\n" +
               "MEMORY_MAP m {\nBUS(c), RANGE(0, 255) -> ram[(8..0)];\nBUS(nobus), RANGE(256, 511) -> ram[(8..0)];\n" +
               "BUS(narrow), RANGE(512, 767) -> ram[(8..0)];\nBUS(narrow), RANGE(768, 1023) -> ram[(7..0)];\n" +
               "BUS(narrow), RANGE(1024, 2047) -> bank[(9..8)][(7..0)]; };"),
     false,
     error(8, "Type of source 'c' is not allowed.") + error(9, "Source for connecting bus 'nobus' must be declared.") +
         error(10, WIDER_THAN_BUS) + error(12, WIDER_THAN_BUS),
     "", false},
    {"sources: declared, MEMORY, CACHE or RAM, a multiple of the smallest width",
     resources(PC + RAM +
               "RAM bit[12] wide { SIZE(256); FLAGS(R); BLOCKSIZE(12, 12); ENDIANESS(BIG); LATENCY(1, 1); };\n" +
               "BUS bit[8] sysbus { BLOCKSIZE(8, 8); ENDIANESS(BIG); };\n" +
               "MEMORY_MAP m {\nRANGE(0, 255) -> nothing[(7..0)];\nRANGE(256, 511) -> pc[(7..0)];\n" +
               "RANGE(512, 767) -> wide[(7..0)];\nRANGE(768, 1023) -> sysbus[(7..0)]; };"),
     false,
     error(7, "Source for maping 'nothing' wasn't declared.") + error(8, "Type of source 'pc' is not allowed.") +
         error(9, "SIZE of source 'wide' must be multiple of '8'.") +
         error(10, "Type of source 'sysbus' is not allowed."),
     "", false},
    // Below no storage of a width above 0, only a width of 0 is a multiple.
    {"a smallest width of 0",
     resources(PC + "RAM bit[0] z { SIZE(2); FLAGS(R); BLOCKSIZE(0, 1); ENDIANESS(BIG); LATENCY(1, 1); };\n" + RAM +
               "MEMORY_MAP m { RANGE(0, 1) -> z[(1..0)]; RANGE(2, 257) -> ram[(7..0)]; };"),
     false, error(5, "SIZE of source 'ram' must be multiple of '0'."), "", false},
    {"negative addresses, pages and bounds",
     resources(PC + RAM + "MEMORY_MAP m {\nRANGE(0, -1) -> ram[(7..0)];\nRANGE(-1, 255) -> ram[(7..0)];\n" +
               "RANGE(0, 255), PAGE(-3) -> ram[(7..0)];\nRANGE(256, 511) -> ram[(7..-1)];\n" +
               "RANGE(512, 767) -> ram[(-1..0)];\nRANGE(768, 1023) -> ram[(9..8)][(-2..0)]; };"),
     false,
     error(5, NEGATIVE) + error(5, "Low address index must be lower.") + error(6, NEGATIVE) + error(7, NEGATIVE) +
         error(8, NEGATIVE) + error(9, NEGATIVE) + error(10, NEGATIVE),
     "", false},
    {"reversed brackets",
     resources(PC + RAM + BANK +
               "MEMORY_MAP m {\nRANGE(0, 255) -> ram[(0..7)];\nRANGE(256, 511) -> ram[(8..8)];\n"
               "RANGE(512, 1535) -> bank[(9..8)][(0..7)]; };"),
     false, error(6, REVERSED) + error(7, REVERSED) + error(8, REVERSED), "", false},
    {"a memory with a reversed index range silences every later map",
     resources(PC + "MEMORY bit[8] m[4..2] { SIZE(1); FLAGS(R); BLOCKSIZE(8, 8); };\n" + RAM +
               "MEMORY_MAP { RANGE(0, 10) -> ram[(7..0)]; };"),
     false, error(3, "Low index must be lower."), "", false},
    // The extremes of 32-bit values leave the arithmetic inside 64 bits.
    {"the largest SIZE and bank count",
     resources(PC +
               "RAM bit[8] huge[-2147483648..2147483647] { SIZE(2147483647); FLAGS(R); BLOCKSIZE(8, 8);"
               " ENDIANESS(BIG); LATENCY(1, 1); };\n" +
               "MEMORY_MAP { RANGE(0, 2147483647) -> huge[(31..0)][(31..0)]; };\n" +
               "MEMORY_MAP m { RANGE(0, 2147483646) -> huge[(31..0)]; };"),
     false, error(3, NEGATIVE) + error(4, NOT_SAME_SIZE) + error(5, "Source must be banked."), "", false},
    {"two unnamed maps are both checked",
     resources(PC + RAM +
               "MEMORY_MAP { RANGE(0, 255) -> ram[(7..0)]; };\nMEMORY_MAP { RANGE(1, 256) -> ram[(7..0)]; };"),
     false, error(5, "Identifier 'defaultmap' was declared.") + error(5, "First low address index must be 0."), "",
     false},
    {"a map name already declared",
     resources(PC + RAM + "MEMORY_MAP ram { RANGE(0, 255) -> ram[(7..0)]; };\nREGISTER bit[8] defaultmap;\n" +
               "MEMORY_MAP { RANGE(0, 255) -> ram[(7..0)]; };"),
     false, error(4, "Identifier 'ram' was declared.") + error(6, "Identifier 'defaultmap' was declared."), "", false},
    parsed("a map named defaultmap is the default map",
           resources(PC + RAM + "MEMORY_MAP defaultmap { RANGE(0, 255) -> ram[(7..0)]; };"), true, "",
           UNUSED_DEFAULT_MAP + UNUSED_MAIN_AND_RESET, true),
    // The final checks: the line of 59 is the one the input ends on, after
    // main and reset.
    parsed("maps without the default map", resources(PC + RAM + "MEMORY_MAP main { RANGE(0, 255) -> ram[(7..0)]; };"),
           false, "", "Error: line :8, Identifier 'defaultmap' for mapping memory is not declared.\n", false),
    parsed("defaultmap names something else", resources(PC + "REGISTER bit[8] defaultmap;"), false, "",
           "Error: Identifier 'defaultmap' must be used only for mapping memory\n", false),
    parsed("no RAM mapped",
           resources(PC + "MEMORY bit[8] rom { SIZE(256); FLAGS(R); BLOCKSIZE(8, 8); };\n" + RAM +
                     "MEMORY_MAP { RANGE(0, 255) -> rom[(7..0)]; };"),
           true, "", NO_RAM_MAPPED + UNUSED_DEFAULT_MAP + "Warning: RAM 'ram' is not used.\n" + UNUSED_MAIN_AND_RESET,
           true),
};

// A single test walks the whole table. A new MEMORY_MAP diagnostic needs only a new entry in
// kCases, not a new TEST.
TEST(MemoryMapDiagnostics, Catalogue) {
    // expect_diagnostics runs one case at a time in table order, so a case's name is what
    // identifies it among the others.
    for (const Case& c : kCases) expect_diagnostics(c);
}

}  // namespace
