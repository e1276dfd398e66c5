#ifndef VESKC_BENCH_DESCRIPTION_H
#define VESKC_BENCH_DESCRIPTION_H
// Large descriptions for measuring the compiler's front end: every part of
// the language the grammar accepts, repeated until the text has the asked size.
#include <cstddef>
#include <string>

// A valid description of at least `bytes` bytes.
std::string generate_description(size_t bytes);

#endif
