// Throughput of the compiler: the scanner alone (token count), scanner plus
// parser (with the tree and the tables built and freed), and the whole
// compilation (final checks and the model written to /dev/null), on one
// generated description or on a description file given on the command line.
//
// For generated descriptions it also prints:
// - veskc itself against a bare flex scan (bench_bare_scan) of the same file,
//   on 1,000,000 register declarations and on 32,000 operations with code
//   sections: the whole compile may take at most 3 times as long as the bare
//   scan, its peak memory may be at most 8 times the input, and 16 times the
//   declarations or operations may take at most 20 times as long;
// - how the compile time scales with the number of resources: a description
//   with 16 times the resource units should take at most 20 times as long;
// - the scanner on a megabyte of unclosed strings and one of unclosed
//   character constants beside a megabyte of ordinary text: each may take at
//   most twice as long.
//
//   bench_veskc [megabytes]      generated description (default 20 MB)
//   bench_veskc -f file.vesk     an existing description
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "description.h"
#include "runs.h"
#include "scanner.h"
#include "session.h"

namespace {

constexpr double DEFAULT_MEGABYTES = 20;
constexpr int ROUNDS = 3;                    // the best of these is reported
constexpr int SCALE_ROUNDS = 5;              // the scale figure takes the best of these
constexpr size_t SCALE_UNITS = 2000;         // resource units of the small description
constexpr size_t SCALE_FACTOR = 16;          // the large one has this many times the units
constexpr double SCALE_LIMIT = 20;           // and may take at most this many times as long
constexpr size_t REGISTER_COUNT = 1000000;   // register declarations against the bare scan
constexpr size_t OPERATION_COUNT = 32000;    // operations against the bare scan
constexpr double SCAN_LIMIT = 3;             // the compile beside the bare scan
constexpr double MEMORY_LIMIT = 8;           // peak memory beside the input
constexpr size_t QUOTE_BYTES = 1024 * 1024;  // each input of the quote figures
constexpr double QUOTE_LIMIT = 2;            // its scan time beside ordinary text

using clock_type = std::chrono::steady_clock;

// A stop during a parse ends that parse, not the benchmark.
const session_options IN_PROCESS;

// The compiler's warnings would fill the figures: they go to /dev/null
// while a measured compile runs.
class QuietDiagnostics {
public:
    QuietDiagnostics() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietDiagnostics() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietDiagnostics(const QuietDiagnostics&) = delete;
    QuietDiagnostics& operator=(const QuietDiagnostics&) = delete;

private:
    int saved_;
};

FILE* open_or_exit(const char* path, const char* mode) {
    FILE* f = std::fopen(path, mode);
    if (f == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", path);
        std::exit(1);
    }
    return f;
}

struct Measure {
    double seconds;
    long tokens;
    int result;
};

Measure scan_only(const std::string& path) {
    FILE* input = open_or_exit(path.c_str(), "r");
    session_begin(input, IN_PROCESS);
    auto start = clock_type::now();
    long tokens = 0;
    while (yylex() != 0) ++tokens;
    std::chrono::duration<double> took = clock_type::now() - start;
    session_end();
    std::fclose(input);
    return {took.count(), tokens, 0};
}

// The parse with the tree built and freed, and the tables with it.
Measure scan_and_parse(const std::string& path) {
    FILE* input = open_or_exit(path.c_str(), "r");
    QuietDiagnostics quiet;
    session_begin(input, IN_PROCESS);
    auto start = clock_type::now();
    int result = session_parse();
    session_end();
    std::chrono::duration<double> took = clock_type::now() - start;
    std::fclose(input);
    return {took.count(), 0, result};
}

// The whole compilation of veskc after its options: the parse, the final
// checks and the "is not used" passes, the model, and the freeing.
Measure compile(const std::string& path) {
    FILE* input = open_or_exit(path.c_str(), "r");
    FILE* model = open_or_exit("/dev/null", "w");
    auto start = clock_type::now();
    int failed = session_compile(input, model, IN_PROCESS);
    std::chrono::duration<double> took = clock_type::now() - start;
    std::fclose(model);
    std::fclose(input);
    return {took.count(), 0, failed};
}

// veskc compiles one description per process: each compile is measured in
// a child of its own, so that it starts from a fresh heap as a real run does
// and not from the pieces an earlier compile of this process left behind.
Measure compile_in_child(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(stdout);
    pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        close(fds[0]);
        QuietDiagnostics quiet;
        Measure m = compile(path);
        _exit(write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m) ? 0 : 1);
    }
    close(fds[1]);
    Measure m{0, 0, 1};
    bool got = read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the measuring child failed\n");
        std::exit(1);
    }
    return m;
}

template <class F>
Measure best_of(F measure, const std::string& path, int rounds = ROUNDS) {
    Measure best = measure(path);
    for (int i = 1; i < rounds; ++i) {
        Measure m = measure(path);
        if (m.seconds < best.seconds) best = m;
    }
    return best;
}

// Compile time of a generated description.
Measure compile_generated(const std::string& text) {
    std::string path = write_text(text);
    Measure m = best_of(compile_in_child, path, SCALE_ROUNDS);
    std::remove(path.c_str());
    return m;
}

struct Scale {
    Measure small, large;
};

Scale measure_scale() {
    return {compile_generated(generate_resources(SCALE_UNITS)),
            compile_generated(generate_resources(SCALE_UNITS * SCALE_FACTOR))};
}

const char* errors_note(const Measure& m) { return m.result == 0 ? "" : "  [errors reported]"; }

void print_scale(const Scale& s) {
    double ratio = s.large.seconds / s.small.seconds;
    std::printf("compile %6zu units  %.3f s%s\n", SCALE_UNITS, s.small.seconds, errors_note(s.small));
    std::printf("compile %6zu units  %.3f s%s\n", SCALE_UNITS * SCALE_FACTOR, s.large.seconds, errors_note(s.large));
    std::printf("scale            %zux the resources took %.1fx the time (limit %.0fx): %s\n", SCALE_FACTOR, ratio,
                SCALE_LIMIT, ratio <= SCALE_LIMIT ? "ok" : "TOO SLOW");
}

// veskc and the bare scan on one file.
struct AgainstScan {
    double input_megabytes;
    long compiler_tokens;  // as the compiler's own scanner counts them
    Run scan, compile;
};

AgainstScan against_scan(const std::string& text) {
    std::string path = write_text(text);
    AgainstScan a{text.size() / (1024.0 * 1024.0), scan_only(path).tokens, best_run({BARE_SCAN_PROGRAM, path.c_str()}),
                  best_run({VESKC_PROGRAM, "-i", path.c_str(), "-o", "/dev/null"})};
    std::remove(path.c_str());
    return a;
}

const char* verdict(double figure, double limit) { return figure <= limit ? "ok" : "OVER THE LIMIT"; }

// The figures of the large description, and its time beside the one with
// 1/16 of its declarations or operations.
void print_against_scan(const char* what, size_t count, const AgainstScan& small, const AgainstScan& large) {
    long tokens = std::strtol(large.scan.output.c_str(), nullptr, 10);
    std::printf("%zu %s (%.1f MB, %ld tokens)\n", count, what, large.input_megabytes, tokens);
    if (tokens != large.compiler_tokens)
        std::printf("  [the compiler's scanner counts %ld tokens]\n", large.compiler_tokens);
    double ratio = large.compile.seconds / large.scan.seconds;
    double memory = large.compile.megabytes / large.input_megabytes;
    double scale = large.compile.seconds / small.compile.seconds;
    std::printf("  bare scan        %.3f s\n", large.scan.seconds);
    std::printf("  whole compile    %.3f s, %.2fx the bare scan (limit %.0fx): %s%s\n", large.compile.seconds, ratio,
                SCAN_LIMIT, verdict(ratio, SCAN_LIMIT), large.compile.status == 0 ? "" : "  [veskc failed]");
    std::printf("  peak memory      %.1f MB, %.2fx the input (limit %.0fx): %s\n", large.compile.megabytes, memory,
                MEMORY_LIMIT, verdict(memory, MEMORY_LIMIT));
    std::printf("  scale            %zux the %s took %.1fx the time (limit %.0fx): %s\n", SCALE_FACTOR, what, scale,
                SCALE_LIMIT, verdict(scale, SCALE_LIMIT));
}

void print_against_scans() {
    std::printf("veskc beside a bare flex scan of the same file (best of %d runs each)\n", PROCESS_ROUNDS);
    print_against_scan("register declarations", REGISTER_COUNT,
                       against_scan(generate_registers(REGISTER_COUNT / SCALE_FACTOR)),
                       against_scan(generate_registers(REGISTER_COUNT)));
    print_against_scan("operations", OPERATION_COUNT, against_scan(generate_operations(OPERATION_COUNT / SCALE_FACTOR)),
                       against_scan(generate_operations(OPERATION_COUNT)));
}

// Scan time of one generated text.
Measure scan_text(const std::string& text) {
    std::string path = write_text(text);
    Measure m = best_of(scan_only, path);
    std::remove(path.c_str());
    return m;
}

void print_quotes() {
    double megabytes = QUOTE_BYTES / (1024.0 * 1024.0);
    Measure ordinary = scan_text(generate_description(QUOTE_BYTES));
    std::printf("scan %.1f MB of ordinary text    %8.1f MB/s  (%.3f s)\n", megabytes, megabytes / ordinary.seconds,
                ordinary.seconds);
    for (char quote : {'"', '\''}) {
        Measure m = scan_text(generate_unclosed_quotes(quote, QUOTE_BYTES));
        double ratio = m.seconds / ordinary.seconds;
        std::printf(
            "scan %.1f MB of %c\\ (never closed) %8.1f MB/s  (%.3f s), %.2fx the ordinary time (limit %.0fx): %s\n",
            megabytes, quote, megabytes / m.seconds, m.seconds, ratio, QUOTE_LIMIT,
            ratio <= QUOTE_LIMIT ? "ok" : "TOO SLOW");
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool generated = !(argc == 3 && std::strcmp(argv[1], "-f") == 0);
    // Measured first, while this process has not yet compiled anything that
    // the measuring children would inherit.
    Scale scale = generated ? measure_scale() : Scale{};
    std::string path = generated ? write_text(generate_description(static_cast<size_t>(
                                       (argc > 1 ? std::atof(argv[1]) : DEFAULT_MEGABYTES) * 1024 * 1024)))
                                 : argv[2];

    Measure scan = best_of(scan_only, path);
    Measure parse = best_of(scan_and_parse, path);
    Measure whole = best_of(compile_in_child, path);
    struct stat info;
    double megabytes = stat(path.c_str(), &info) == 0 ? info.st_size / (1024.0 * 1024.0) : 0;
    std::printf("input            %s (%.1f MB)\n", generated ? "generated" : path.c_str(), megabytes);
    std::printf("tokens           %ld\n", scan.tokens);
    std::printf("scan only        %8.1f MB/s  (%.3f s)\n", megabytes / scan.seconds, scan.seconds);
    std::printf("scan and parse   %8.1f MB/s  (%.3f s)%s\n", megabytes / parse.seconds, parse.seconds,
                parse.result == 0 ? "" : "  [the parse reported a syntax error]");
    std::printf("whole compile    %8.1f MB/s  (%.3f s)%s\n", megabytes / whole.seconds, whole.seconds,
                whole.result == 0 ? "" : "  [errors were reported]");
    if (generated) {
        std::remove(path.c_str());
        print_scale(scale);
        print_against_scans();
        print_quotes();
    }
    return 0;
}
