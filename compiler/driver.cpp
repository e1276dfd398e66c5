// veskc: compiles one Vesk description into the XML processor model.
#include <cstdio>
#include <exception>

#include "diagnostics.h"
#include "model_file.h"
#include "session.h"
#include "state.h"
#include "zantrum/argpars.h"

namespace {

// Exit statuses; a fatal scanner error ends the run with 2 through stop_run.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;  // usage, files, or errors in the description

// Stops before the compilation: the message with the file name, the input
// closed.
int refuse(const char* format, const char* name, FILE* input) {
    std::fprintf(stderr, format, name);
    if (input) std::fclose(input);
    return EXIT_FAILED;
}

}  // namespace

int main(int argc, char** argv) {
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

    if (!input) return refuse(TXT_NO_INPUT_NAME, "", nullptr);
    FILE* description = std::fopen(input, "r");
    if (!description) return refuse(TXT_CANNOT_OPEN, input, nullptr);
    if (!output) return refuse(TXT_NO_OUTPUT_NAME, "", description);
    if (is_input_file(description, output)) return refuse(TXT_SAME_FILE, output, description);
    if (!open_model(output)) return refuse(TXT_CANNOT_OPEN, output, description);

    session_options options;
    options.warning = warning ? 1 : 0;
    options.stop_ends_process = true;
    int failed = session_compile(description, fw, options);

    bool write_failed = close_model() != 0 && failed == 0;
    if (write_failed) std::fprintf(stderr, TXT_CANNOT_WRITE, output);
    std::fclose(description);

    if (failed != 0 || write_failed) {
        remove_model();
        return EXIT_FAILED;
    }
    return EXIT_OK;
}
