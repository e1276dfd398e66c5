#ifndef VESKC_TEST_GRAMMAR_INPROCESS_H
#define VESKC_TEST_GRAMMAR_INPROCESS_H
// One in-process parse of a text with fresh compiler state, its streams
// captured; the tree and the tables stay until the parse object goes.
#include <string>

#include "diagnostics_capture.h"
#include "scanner_input.h"
#include "session.h"
#include "state.h"

enum class Entry { Description, Probe };

class Parse {
public:
    Parse(const std::string& text, Entry entry = Entry::Description, int warning = 0) : input_(text, warning) {
        out = captured(stdout, [&] {
            err = captured_stderr([&] { result = entry == Entry::Probe ? session_probe() : session_parse(); });
        });
    }
    Parse(const Parse&) = delete;
    Parse& operator=(const Parse&) = delete;

    int result = -1;
    std::string out;  // syntax errors
    std::string err;  // diagnostics

private:
    ScanInput input_;  // the session, until the parse object goes
};

#endif
