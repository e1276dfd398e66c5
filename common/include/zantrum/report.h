#ifndef ZANTRUM_REPORT_H
#define ZANTRUM_REPORT_H
// The tool status report: one line
//   <ZANTOUT><ZANTSTATE>state</ZANTSTATE>{<ZANTSTATEPARAM>line</ZANTSTATEPARAM>}</ZANTOUT>
// built from a tool's collected message text. The state is WARNING when the text
// holds the warning pattern, else ERROR when it holds the error pattern, else OK.
// Each line holding the chosen pattern reports, once, the rest of that line from
// the character after the one that follows the pattern (usually a blank).
// Nothing is escaped. A null or empty pattern matches nothing.
#include <cstddef>
#include <exception>

#include "vesk/zantrum_export.h"

class ZANTRUM_EXPORT Zantrum {
public:
    // Keeps its own copies of the non-null patterns.
    Zantrum(const char* warning, const char* error);
    ~Zantrum();
    Zantrum(const Zantrum&) = delete;
    Zantrum& operator=(const Zantrum&) = delete;

    // Writes the report of text (null: the OK report) and its terminator into
    // out, which must have room for the whole of it. False only for a null out.
    bool packreport(const char* text, char* out);
    // The same, writing at most capacity bytes: false, with out left empty when
    // capacity allows, if out is null or the report and its terminator do not fit.
    bool packreport(const char* text, char* out, std::size_t capacity);

private:
    char* m_warning;  // own heap copy, or null
    char* m_error;    // own heap copy, or null
};

// The process-wide report object, null when none is set. It owns the object.
extern ZANTRUM_EXPORT Zantrum* g_zantrum;

// Makes the process-wide report object (deleting one that an earlier call set)
// and returns it; the pointer stays valid until the next zantrum_init or
// zantrum_deinit.
ZANTRUM_EXPORT Zantrum* zantrum_init(const char* warning, const char* error);
// Deletes the process-wide object, if any, and leaves none set.
ZANTRUM_EXPORT void zantrum_deinit();
// The process-wide object; throws VeskExceptions::general_error when none is set.
ZANTRUM_EXPORT Zantrum* zantrum_getobj();

// zantrum_getobj()->packreport(text, out[, capacity]).
ZANTRUM_EXPORT bool zantrum_pack_err(const char* text, char* out);
ZANTRUM_EXPORT bool zantrum_pack_err(const char* text, char* out, std::size_t capacity);
// The OK report without lines: zantrum_getobj()->packreport(nullptr, out[, capacity]).
ZANTRUM_EXPORT bool zantrum_pack_ok(char* out);
ZANTRUM_EXPORT bool zantrum_pack_ok(char* out, std::size_t capacity);

// Writes the report of "ZANTOUTERROR: " + e.what() with the patterns "WARNING"
// and "ZANTOUTERROR:", and a line feed, to standard output, and flushes it.
// Uses a report object of its own; afterwards none is set.
ZANTRUM_EXPORT void zantrum_zant_errhandling(std::exception& e);

#endif
