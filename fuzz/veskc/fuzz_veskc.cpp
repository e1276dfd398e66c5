// Scans and parses arbitrary bytes in-process, with the compiler state reset
// before and freed after every parse: once as a description, once through
// the probe entry that reaches C code and constant expressions.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "grammar.h"
#include "scanner.h"
#include "state.h"
#include "tokens.h"
#include "tree.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Syntax errors go to stdout: thousands of runs would only fill the log.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    // The stop after a division by zero must end the parse, not the fuzzer.
    stop_in_process = 1;
    return 0;
}

namespace {

void parse_once(const uint8_t* data, size_t size, int (*parse)()) {
    // An empty buffer cannot be opened as a stream; /dev/null reads as empty.
    yyin = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "r") : std::fopen("/dev/null", "r");
    if (yyin == nullptr) return;
    errors = 0;
    _warning = 1;
    yylineno = 1;
    init();
    scanInit("");
    parse();
    free_tables();
    delete_tree();
    forget_instance_id();
    std::fclose(yyin);
    yyin = nullptr;
    scanClean();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    parse_once(data, size, yyparse);
    parse_once(data, size, parse_probe);
    return 0;
}
