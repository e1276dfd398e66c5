#ifndef ORTAVEL_ORTAVEL_H
#define ORTAVEL_ORTAVEL_H
// The one scanner of a generated disassembler's process and its output.
// Errors are thrown as ObjectFile::general_error; the object file library's
// own exceptions reach the caller unchanged.
#include <cstdio>
#include <memory>

#include "ortavel/scanner.h"
#include "vesk/ortavel_export.h"

// The disassembly output: null (none), the standard output, or a file that
// ortavel_init opened.
extern ORTAVEL_EXPORT FILE* g_output;
// Made by ortavel_init; null before it and after ortavel_deinit.
extern ORTAVEL_EXPORT CScanner* g_scanner;
// The text of the error the library threw last: at least 256 bytes, more
// when a text (with a long file name) needs them, never null.
extern ORTAVEL_EXPORT char* g_buff;

// Opens the output ("stdout", a path to create, or null to keep g_output),
// then makes the scanner and loads the input into it. An output path that
// names the input file (another name of it, a link included) is refused
// before anything is opened. A new output closes the
// output file an earlier call opened; a new scanner replaces the earlier one.
// When the load fails, g_scanner stays as it was and the output stays open.
ORTAVEL_EXPORT CScanner* ortavel_init(const char* input, const char* output);
// The same with the input loaded already (the scanner takes the file), so
// that a caller that has read it does not read it again.
ORTAVEL_EXPORT CScanner* ortavel_init(const char* input, std::unique_ptr<ObjectFile::CObjectFile> loaded,
                                      const char* output);
// Deletes the scanner and closes the output file ortavel_init opened (never
// the standard output); g_output is null afterwards. Harmless when repeated.
ORTAVEL_EXPORT void ortavel_deinit();
ORTAVEL_EXPORT FILE* ortavel_get_output();
// The scanner's data address; 0 without a scanner.
ORTAVEL_EXPORT int ortavel_dataddr();
// The scanner's next character code, -1 at the end; throws when ortavel_init
// has made no scanner.
ORTAVEL_EXPORT int ortavel_dsmyylex();
// Up to count of the scanner's next character codes into bits, as far as the
// current section goes (CScanner::Read), so that a caller that wants many
// need not call for each; returns how many. Throws as ortavel_dsmyylex does.
ORTAVEL_EXPORT int ortavel_dsmyyread(char* bits, int count);

#endif
