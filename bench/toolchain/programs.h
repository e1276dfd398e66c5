#ifndef BENCH_TOOLCHAIN_PROGRAMS_H
#define BENCH_TOOLCHAIN_PROGRAMS_H
// Programs of the same shape and length for each instruction set: ALU
// operations, immediates, loads and stores, branches to the next label and
// back to the block's own, jumps, with a label every 16 lines. Where the
// generated assembler and GNU as want different section directives, each
// gets its own file of the same statements.
#include <string>

namespace bench {

// The load/store example, and x86-64 of the same mix for GNU as in both of
// its syntaxes (AT&T, its default, on 16-bit registers as the example has).
void WriteLoadStore(const std::string& path, long lines);
void WriteX86Intel(const std::string& path, long lines);
void WriteX86Att(const std::string& path, long lines);
// The RV32I subset (which has no conditional branch nor jal: register
// operations and the indirect jump stand in their places), for the
// generated assembler and for GNU as. Nothing in it refers to a label, so
// it can go without them: the label lines are left out.
void WriteRv32i(const std::string& path, long lines, bool gnu, bool labels);
// The AVR subset, for the generated assembler and for GNU as.
void WriteAvr(const std::string& path, long lines, bool gnu);
// The Z80 subset, for the generated assembler and for GNU as.
void WriteZ80(const std::string& path, long lines, bool gnu);

}  // namespace bench

#endif
