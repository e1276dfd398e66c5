#ifndef VESKC_TEST_DIAGNOSTICS_CAPTURE_H
#define VESKC_TEST_DIAGNOSTICS_CAPTURE_H
// What a piece of compiler code writes to a standard stream, captured by
// pointing the stream's descriptor at a temporary file for the call.
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

template <class F>
std::string captured(FILE* stream, F&& call) {
    std::fflush(stream);
    FILE* tmp = std::tmpfile();
    if (!tmp) throw std::runtime_error("tmpfile failed");
    int fd = fileno(stream);
    int saved = dup(fd);
    dup2(fileno(tmp), fd);
    call();
    std::fflush(stream);
    dup2(saved, fd);
    close(saved);
    std::string text;
    std::rewind(tmp);
    for (int c; (c = std::fgetc(tmp)) != EOF;) text += static_cast<char>(c);
    std::fclose(tmp);
    return text;
}

template <class F>
std::string captured_stderr(F&& call) {
    return captured(stderr, call);
}

#endif
