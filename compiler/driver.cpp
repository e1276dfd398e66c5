// veskc: compiles one Vesk description into the XML processor model.
#include <cstdio>
#include <exception>

#include "diagnostics.h"
#include "grammar.h"
#include "model_file.h"
#include "phases.h"
#include "scanner.h"
#include "state.h"
#include "tree.h"
#include "zantrum/argpars.h"

namespace {

// Exit statuses; a fatal scanner error ends the run with 2 through stop_run.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;  // usage, files, or errors in the description

// Stops before the parse: the message with the file name, the input closed.
int refuse(const char* format, const char* name) {
    std::fprintf(stderr, format, name);
    if (yyin) std::fclose(yyin);
    yyin = nullptr;
    return EXIT_FAILED;
}

}  // namespace

int main(int argc, char** argv) {
    errors = 0;
    char* warning = nullptr;
    char* input = nullptr;
    char* output = nullptr;
    try {
        zantrum_argpars_WP3(argc, argv, &warning, &input, &output);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        std::fflush(stdout);
        return EXIT_FAILED;
    }

    if (!input) return refuse(TXT_NO_INPUT_NAME, "");
    yyin = std::fopen(input, "r");
    if (!yyin) return refuse(TXT_CANNOT_OPEN, input);
    if (!output) return refuse(TXT_NO_OUTPUT_NAME, "");
    if (is_input_file(output)) return refuse(TXT_SAME_FILE, output);
    if (open_model(output) != 0) return refuse(TXT_CANNOT_OPEN, output);

    _warning = warning ? 1 : 0;
    scanInit(input);
    init();
    yyparse();
    if (errors == 0) run_after_parse();

    free_tables();
    delete_tree();
    bool write_failed = close_model() != 0 && errors == 0;
    if (write_failed) std::fprintf(stderr, TXT_CANNOT_WRITE, output);
    std::fclose(yyin);
    yyin = nullptr;
    scanClean();

    if (errors != 0 || write_failed) {
        remove_model();
        return EXIT_FAILED;
    }
    return EXIT_OK;
}
