/*
 * Owns the model output stream fw for one run. open_model records the path and, for a regular
 * file, its device and inode. close_model reports a failed write or close. remove_model unlinks
 * the path only if it still names that same file. stop_run chains these to abandon a run.
 * is_input_file compares device and inode so the model never overwrites the input.
 */
#include "model_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "scanner.h"
#include "state.h"

int is_input_file(FILE* input, const char* path) {
    struct stat in, out;
    // When the input is null or either stat fails, the answer is 0, so a path that does not exist
    // yet counts as a different file.
    if (!input || fstat(fileno(input), &in) != 0 || stat(path, &out) != 0) return 0;
    return S_ISREG(in.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

FILE* open_model(const char* path) {
    fw = std::fopen(path, "w");
    if (!fw) return nullptr;
    struct stat st = {};
    model_path = path;
    model_regular = fstat(fileno(fw), &st) == 0 && S_ISREG(st.st_mode);
    model_dev = st.st_dev;
    model_ino = st.st_ino;
    return fw;
}

int close_model() {
    if (!fw) return 0;
    // The error flag is read before fflush and fclose, since the stream cannot be queried once it
    // is closed.
    bool failed = std::ferror(fw) != 0;
    if (std::fflush(fw) != 0) failed = true;
    if (std::fclose(fw) != 0) failed = true;
    fw = nullptr;
    return failed ? -1 : 0;
}

void remove_model() {
    struct stat st;
    if (!model_path || !model_regular) return;
    // Matching device and inode keeps a file that was put under the same path after opening from
    // being unlinked.
    if (stat(model_path, &st) == 0 && st.st_dev == model_dev && st.st_ino == model_ino) unlink(model_path);
    model_path = nullptr;
}

void stop_run(int status) {
    std::fflush(stdout);
    close_model();
    remove_model();
    if (yyin) {
        std::fclose(yyin);
        yyin = nullptr;
    }
    std::exit(status);
}
