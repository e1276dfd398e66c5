// The tool status report: the report object, the process-wide instance and
// the error-handling shortcut.
#include "zantrum/report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vesk/vesk_assert.h"
#include "zantrum/exceptions.h"

// Set by zantrum_init and null after zantrum_deinit; zantrum_getobj throws general_error while it
// is null.
Zantrum* g_zantrum = nullptr;

namespace {

// A report reads kOpen, kStateOpen, one state word, kStateClose, then one kParamOpen and
// kParamClose pair per reported line, then kClose.
const char* const kOpen = "<ZANTOUT>";
const char* const kClose = "</ZANTOUT>";
const char* const kStateOpen = "<ZANTSTATE>";
const char* const kStateClose = "</ZANTSTATE>";
const char* const kParamOpen = "<ZANTSTATEPARAM>";
const char* const kParamClose = "</ZANTSTATEPARAM>";
const char* const kOk = "OK";
const char* const kWarning = "WARNING";
const char* const kError = "ERROR";

const char* const kNotInitialized = "the zantrola library was not initialized! Call first function of zantrola_init!\n";

// What zantrum_zant_errhandling reports with.
const char* const kHandlerWarning = "WARNING";
// kHandlerPrefix begins with this error pattern, so a message built on it reports ERROR unless it
// also holds "WARNING", which is tried first. For the message "ZANTOUTERROR: no file", the space
// is skipped as the separator and the parameter is "no file".
const char* const kHandlerError = "ZANTOUTERROR:";
const char* const kHandlerPrefix = "ZANTOUTERROR: ";

// A null pattern stays null, and contains then never matches it.
char* copy_of(const char* text) {
    if (text == nullptr) return nullptr;
    std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// An empty pattern would be found everywhere, also at the end of the text, and
// the line search would never move on.
bool usable(const char* pattern) { return pattern != nullptr && *pattern != '\0'; }

bool contains(const char* text, const char* pattern) {
    return text != nullptr && usable(pattern) && std::strstr(text, pattern) != nullptr;
}

// The warning pattern is tried before the error pattern; with a null text, or when neither pattern
// is found, the state is OK and no parameters follow.
std::string build_report(const char* warning, const char* error, const char* text) {
    std::string report = std::string(kOpen) + kStateOpen;
    const char* pattern = nullptr;
    if (contains(text, warning)) {
        report += kWarning;
        pattern = warning;
    } else if (contains(text, error)) {
        report += kError;
        pattern = error;
    } else {
        report += kOk;
    }
    report += kStateClose;
    if (pattern != nullptr) {
        const std::size_t length = std::strlen(pattern);
        const char* rest = text;
        while (const char* hit = std::strstr(rest, pattern)) {
            const char* from = hit + length;
            // Exactly one character is skipped, whatever it is, but never the terminator.
            if (*from != '\0') ++from;  // the separator behind the pattern
            const char* to = std::strchr(from, '\n');
            if (to == nullptr) to = from + std::strlen(from);
            report += kParamOpen;
            report.append(from, to);
            report += kParamClose;
            // The search goes on from the line feed, so further hits on the same line stay part of
            // this parameter.
            rest = to;
        }
    }
    report += kClose;
    return report;
}

// Room for the report of text and its terminator: every reported line ends at
// a distinct line feed of the text or at its end, and holds only text characters.
std::size_t report_capacity(const std::string& text) {
    std::size_t lines = std::count(text.begin(), text.end(), '\n') + 1;
    // kWarning is the longest of the three state words, so it bounds each of them.
    std::size_t fixed = std::strlen(kOpen) + std::strlen(kStateOpen) + std::strlen(kWarning) +
                        std::strlen(kStateClose) + std::strlen(kClose);
    return fixed + lines * (std::strlen(kParamOpen) + std::strlen(kParamClose)) + text.size() + 1;
}

}  // namespace

// A throw from the second copy does not run the destructor, so the catch frees the first copy
// here.
Zantrum::Zantrum(const char* warning, const char* error) : m_warning(copy_of(warning)) {
    try {
        m_error = copy_of(error);
    } catch (...) {
        delete[] m_warning;
        throw;
    }
}

Zantrum::~Zantrum() {
    delete[] m_warning;
    delete[] m_error;
}

// out must have room for the whole report and its terminator.
bool Zantrum::packreport(const char* text, char* out) {
    if (out == nullptr) return false;
    std::string report = build_report(m_warning, m_error, text);
    std::memcpy(out, report.c_str(), report.size() + 1);
    return true;
}

bool Zantrum::packreport(const char* text, char* out, std::size_t capacity) {
    if (out == nullptr) return false;
    std::string report = build_report(m_warning, m_error, text);
    // The capacity must exceed the report size by one for the terminator; on failure out is left
    // as an empty text, unless capacity is zero.
    if (report.size() >= capacity) {
        if (capacity > 0) out[0] = '\0';
        return false;
    }
    std::memcpy(out, report.c_str(), report.size() + 1);
    return true;
}

Zantrum* zantrum_init(const char* warning, const char* error) {
    // The new object is built before the old one is deleted, so a failed construction leaves
    // g_zantrum unchanged.
    Zantrum* object = new Zantrum(warning, error);
    delete g_zantrum;
    g_zantrum = object;
    return object;
}

void zantrum_deinit() {
    delete g_zantrum;
    g_zantrum = nullptr;
}

Zantrum* zantrum_getobj() {
    if (g_zantrum == nullptr) throw VeskExceptions::general_error(kNotInitialized);
    return g_zantrum;
}

bool zantrum_pack_err(const char* text, char* out) { return zantrum_getobj()->packreport(text, out); }

bool zantrum_pack_err(const char* text, char* out, std::size_t capacity) {
    return zantrum_getobj()->packreport(text, out, capacity);
}

bool zantrum_pack_ok(char* out) { return zantrum_getobj()->packreport(nullptr, out); }

bool zantrum_pack_ok(char* out, std::size_t capacity) { return zantrum_getobj()->packreport(nullptr, out, capacity); }

void zantrum_zant_errhandling(std::exception& e) {
    std::string message = std::string(kHandlerPrefix) + e.what();
    // Replaces any object set earlier with one holding the handler patterns and deinitializes it
    // afterwards, so g_zantrum is null when this returns.
    zantrum_init(kHandlerWarning, kHandlerError);
    // Sized by report_capacity for any report of message; the assert checks that the bounded pack
    // succeeded.
    std::vector<char> report(report_capacity(message));
    bool packed = zantrum_pack_err(message.c_str(), report.data(), report.size());
    zantrum_deinit();
    VESK_ASSERT("zantrum", packed);
    std::fputs(report.data(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
