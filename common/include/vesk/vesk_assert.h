#ifndef VESK_ASSERT_H
#define VESK_ASSERT_H
// An internal consistency check that stays in every build type (unlike assert,
// which NDEBUG removes) and names the component and the failed condition.
#include <cstdio>
#include <cstdlib>

#define VESK_ASSERT(source, cond)                                                                               \
    do {                                                                                                        \
        if (!(cond)) {                                                                                          \
            std::fprintf(stderr, "%s: internal check failed: %s (%s:%d)\n", source, #cond, __FILE__, __LINE__); \
            std::abort();                                                                                       \
        }                                                                                                       \
    } while (0)

#endif
