#ifndef BENCH_TOOLCHAIN_PROGRAMS_H
#define BENCH_TOOLCHAIN_PROGRAMS_H
// Two programs of the same shape and length: one for the load/store example,
// one in x86-64 for GNU as. ALU operations, immediates, loads and stores,
// branches to the next label and jumps back to labels near the start, with a
// label every 16 lines.
#include <string>

namespace bench {

void WriteLoadStore(const std::string& path, long lines);
void WriteX86(const std::string& path, long lines);

}  // namespace bench

#endif
