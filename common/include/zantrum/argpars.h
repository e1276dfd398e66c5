#ifndef ZANTRUM_ARGPARS_H
#define ZANTRUM_ARGPARS_H
// Command-line parsers of the tool family, one per command-line form, and the
// usage text of each form.
//
// A parser reads argv with getopt_long and stores each option's value through
// the out-pointers, in the order declared: a pointer into argv (nothing to
// free). Every output is set to null (false for a bool) first, except by
// zantrum_argpars_TP2, which keeps what the caller put there. A later
// occurrence of an option overwrites an earlier one. On -h/--help, an unknown
// or ambiguous option, a missing value, or fewer words than the form's
// minimum (program name included) it throws the form's exception carrying the
// usage text; the outputs keep what was stored until then. getopt_long has
// already written its own diagnostic to stderr for a bad option. Words that
// are no options are ignored. The option-scanning state is getopt_long's own
// and is neither reset nor read: call one parser once per process.
#include "vesk/zantrum_export.h"

// The last usage text formatted by a usage function: null before the first
// call, then a pointer to library-owned storage that grows to hold the whole
// text, whatever the length of the program name. It stays valid until the
// next usage call. Read it; do not write through it or free it.
extern ZANTRUM_EXPORT char* g_buff;

// Usage functions: format the form's template with argv[0] (an empty name when
// argv or argv[0] is null) into g_buff and return g_buff. argc is not used.
ZANTRUM_EXPORT const char* usagePO1(int argc, char** argv);
ZANTRUM_EXPORT const char* usagePI1(int argc, char** argv);
ZANTRUM_EXPORT const char* usageP2(int argc, char** argv);
ZANTRUM_EXPORT const char* usageP2_VESKRTL(int argc, char** argv);
ZANTRUM_EXPORT const char* usageP3(int argc, char** argv);
ZANTRUM_EXPORT const char* usageTPI2(int argc, char** argv);
ZANTRUM_EXPORT const char* usageTP2(int argc, char** argv);
ZANTRUM_EXPORT const char* usageWP3(int argc, char** argv);
ZANTRUM_EXPORT const char* usageP4_VESKRTL(int argc, char** argv);
ZANTRUM_EXPORT const char* usageP3_TORVANIM(int argc, char** argv);
ZANTRUM_EXPORT const char* usage_P3_MELDRAS(int argc, char** argv);
ZANTRUM_EXPORT const char* usageP4_RTLVESK(int argc, char** argv);

// Parsers. The comment names the letters (':' takes a value), the long names
// and the minimum word count. All throw VeskExceptions::general_error except
// zantrum_argpars_P4_MELDRAS, which throws VeskExceptions::iparam_error.

// o: h  --output --help; 3 words.
ZANTRUM_EXPORT void zantrum_argpars_PO1(int argc, char** argv, char** output);
// i: h  --input --help; 3 words.
ZANTRUM_EXPORT void zantrum_argpars_PI1(int argc, char** argv, char** input);
// i: r: h  --vesk-dot --rtl-dot --help; 5 words.
ZANTRUM_EXPORT void zantrum_argpars_P2_VESKRTL(int argc, char** argv, char** veskdot, char** rtldot);
// t: i: o: h  --type --input --output --help; 5 words.
ZANTRUM_EXPORT void zantrum_argpars_P3(int argc, char** argv, char** type, char** input, char** output);
// i: t: g: e: h  --input --temp-directory --rtl-directory --vhdlembedded-directory
// --help; 5 words.
ZANTRUM_EXPORT void zantrum_argpars_P4_VESKRTL(int argc, char** argv, char** input, char** tempdir, char** rtldir,
                                               char** embeddeddir);
// i: o: d: e: h  --input --output --rtl-directory "--output embedded vhdl" --help;
// 6 words.
ZANTRUM_EXPORT void zantrum_argpars_P4_RTLVESK(int argc, char** argv, char** input, char** output, char** rtldir,
                                               char** embedded);
// i: d: e: h  --input --rtl-directory "--output embedded vhdl" --help; 5 words.
ZANTRUM_EXPORT void zantrum_argpars_P3_TORVANIM(int argc, char** argv, char** input, char** rtldir, char** embedded);
// t: i: d: h c  "--type of output [...]" --input --output-directory --help
// --complete-automaton; 5 words. -c takes no value and sets *complete to true.
ZANTRUM_EXPORT void zantrum_argpars_P4_MELDRAS(int argc, char** argv, char** type, char** input, char** outdir,
                                               bool* complete);
// i: o: h  --input --output --help; 5 words.
ZANTRUM_EXPORT void zantrum_argpars_P2(int argc, char** argv, char** input, char** output);
// w i: o: h  --warning --input --output --help; 5 words. -w takes no value and
// stores a non-null marker (an empty text of the library's): test it for null only.
ZANTRUM_EXPORT void zantrum_argpars_WP3(int argc, char** argv, char** warning, char** input, char** output);
// t: i: h  --type --input --help; 5 words.
ZANTRUM_EXPORT void zantrum_argpars_TPI2(int argc, char** argv, char** type, char** input);
// t: i: o: h  --type --input --output --help; 7 words. Leaves the outputs of
// options not given as the caller set them.
ZANTRUM_EXPORT void zantrum_argpars_TP2(int argc, char** argv, char** type, char** input, char** output);

#endif
