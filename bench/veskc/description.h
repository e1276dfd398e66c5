#ifndef VESKC_BENCH_DESCRIPTION_H
#define VESKC_BENCH_DESCRIPTION_H
// Large descriptions for measuring the compiler: every part of the language
// the grammar accepts, repeated until the text has the asked size or the
// resource section the asked number of units.
#include <cstddef>
#include <string>

// A valid description of at least `bytes` bytes: a start section, include
// lines for about half of it, and a resource section for the rest.
std::string generate_description(size_t bytes);

// A valid description whose resource section holds `units` units, each with
// registers, pins, a control register, LC resources, an alias resource and a
// pipeline declaration of two pipelines; beside them one program counter and
// the VHDL names.
std::string generate_resources(size_t units);

// `bytes` bytes of the pairs quote-backslash: every quote opens a string
// (quote '"') or a character constant (quote '\'') that never closes.
std::string generate_unclosed_quotes(char quote, size_t bytes);

#endif
