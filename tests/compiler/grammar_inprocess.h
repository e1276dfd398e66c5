#ifndef VESKC_TEST_GRAMMAR_INPROCESS_H
#define VESKC_TEST_GRAMMAR_INPROCESS_H
// One in-process parse of a text with fresh compiler state, its streams
// captured; the tree and the tables stay until the parse object goes.
#include <string>

#include "diagnostics_capture.h"
#include "grammar.h"
#include "scanner_input.h"
#include "state.h"
#include "tokens.h"
#include "tree.h"

enum class Entry { Description, Probe };

class Parse {
public:
    Parse(const std::string& text, Entry entry = Entry::Description, int warning = 0) {
        errors = 0;
        _warning = warning;
        forget_instance_id();
        init();
        stop_in_process = 1;
        yylineno = 1;
        ScanInput input(text);
        out = captured(stdout, [&] {
            err = captured_stderr([&] { result = entry == Entry::Probe ? parse_probe() : yyparse(); });
        });
    }
    ~Parse() {
        free_tables();
        delete_tree();
        forget_instance_id();
    }
    Parse(const Parse&) = delete;
    Parse& operator=(const Parse&) = delete;

    int result = -1;
    std::string out;  // syntax errors
    std::string err;  // diagnostics
};

#endif
