#ifndef VESKC_BENCH_DESCRIPTION_H
#define VESKC_BENCH_DESCRIPTION_H
// Large descriptions for measuring the compiler: every part of the language
// the grammar accepts, repeated until the text has the asked size, the
// resource section the asked number of units or the description the asked
// number of operations.
#include <cstddef>
#include <string>

// A valid description of at least `bytes` bytes: a start section, include
// lines for about half of it, and a resource section for the rest, with main
// as beside the units below.
std::string generate_description(size_t bytes);

// A valid description whose resource section holds `units` units, each with
// registers, pins, a control register, LC resources, an alias resource, a
// pipeline declaration of two pipelines, a RAM, a MEMORY, a BUS, a CACHE and
// a memory map; beside them one program counter, the VHDL names and the
// default map with a page for every unit, and a main whose CODINGROOT
// decodes from that map once for every unit.
std::string generate_resources(size_t units);

// A valid description whose resource section holds `registers` register
// declarations of one name each, beside the program counter, main and reset.
std::string generate_registers(size_t registers);

// A valid description of `operations` operations of every code-section kind,
// each with instances under alias names and operation-level SWITCH and IF,
// one group of them all, and main and reset.
std::string generate_operations(size_t operations);

// A valid description with one pipeline of `states` states and, for every
// state, an operation placed in it (OPERATION ... IN pipe.state), beside the
// program counter, main and reset.
std::string generate_pipeline_states(size_t states);

// `bytes` bytes of the pairs quote-backslash: every quote opens a string
// (quote '"') or a character constant (quote '\'') that never closes.
std::string generate_unclosed_quotes(char quote, size_t bytes);

#endif
