// Throughput of the front end: the scanner alone (token count) and scanner
// plus parser (with the tree built and freed), on one generated description
// or on a description file given on the command line.
//
//   bench_veskc [megabytes]      generated description (default 20 MB)
//   bench_veskc -f file.vesk     an existing description
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "description.h"
#include "grammar.h"
#include "scanner.h"
#include "state.h"
#include "tokens.h"
#include "tree.h"

namespace {

constexpr double DEFAULT_MEGABYTES = 20;
constexpr int ROUNDS = 3;  // the best of these is reported

using clock_type = std::chrono::steady_clock;

// Opens the description as yyin with fresh compiler and scanner state.
void begin(const std::string& path)
{
    yyin = std::fopen(path.c_str(), "r");
    if (yyin == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        std::exit(1);
    }
    errors = 0;
    yylineno = 1;
    init();
    scanInit(path.c_str());
}

void end()
{
    free_tables();
    delete_tree();
    forget_instance_id();
    std::fclose(yyin);
    yyin = nullptr;
    scanClean();
}

struct Measure {
    double seconds;
    long tokens;
    int result;
};

Measure scan_only(const std::string& path)
{
    begin(path);
    auto start = clock_type::now();
    long tokens = 0;
    while (yylex() != 0)
        ++tokens;
    std::chrono::duration<double> took = clock_type::now() - start;
    end();
    return {took.count(), tokens, 0};
}

Measure scan_and_parse(const std::string& path)
{
    begin(path);
    auto start = clock_type::now();
    int result = yyparse();
    delete_tree();
    std::chrono::duration<double> took = clock_type::now() - start;
    end();
    return {took.count(), 0, result};
}

template <class F>
Measure best_of(F measure, const std::string& path)
{
    Measure best = measure(path);
    for (int i = 1; i < ROUNDS; ++i) {
        Measure m = measure(path);
        if (m.seconds < best.seconds)
            best = m;
    }
    return best;
}

std::string write_generated(double megabytes)
{
    std::string text = generate_description(static_cast<size_t>(megabytes * 1024 * 1024));
    char path[] = "/tmp/bench_veskc_XXXXXX";
    int fd = mkstemp(path);
    FILE* f = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path);
        std::exit(1);
    }
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    bool generated = !(argc == 3 && std::strcmp(argv[1], "-f") == 0);
    std::string path = generated ? write_generated(argc > 1 ? std::atof(argv[1]) : DEFAULT_MEGABYTES) : argv[2];

    // Syntax errors, if any, go to stdout: keep the figures readable.
    stop_in_process = 1;
    Measure scan = best_of(scan_only, path);
    Measure parse = best_of(scan_and_parse, path);
    struct stat info;
    double megabytes = stat(path.c_str(), &info) == 0 ? info.st_size / (1024.0 * 1024.0) : 0;
    std::printf("input            %s (%.1f MB)\n", generated ? "generated" : path.c_str(), megabytes);
    std::printf("tokens           %ld\n", scan.tokens);
    std::printf("scan only        %8.1f MB/s  (%.3f s)\n", megabytes / scan.seconds, scan.seconds);
    std::printf("scan and parse   %8.1f MB/s  (%.3f s)%s\n", megabytes / parse.seconds, parse.seconds,
                parse.result == 0 ? "" : "  [the parse reported a syntax error]");
    if (generated)
        std::remove(path.c_str());
    return 0;
}
