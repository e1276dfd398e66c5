// The compile time of a pipeline with many states and an operation placed in
// each of them (OPERATION ... IN pipe.state), veskc run as a process: 4,000
// states and ten times as many, which may take at most ten times as long.
//
//   bench_pipeline_states
#include <cstdio>
#include <string>

#include "description.h"
#include "runs.h"

namespace {

constexpr size_t SMALL_STATES = 4000;
constexpr size_t FACTOR = 10;
constexpr double LIMIT = 10;  // the large one beside the small one

Run compile_states(size_t states) {
    std::string path = write_text(generate_pipeline_states(states));
    Run run = best_run({VESKC_PROGRAM, "-i", path.c_str(), "-o", "/dev/null"});
    std::remove(path.c_str());
    return run;
}

void print(size_t states, const Run& run) {
    std::printf("compile %6zu states  %.3f s%s\n", states, run.seconds, run.status == 0 ? "" : "  [veskc failed]");
}

}  // namespace

int main() {
    Run small = compile_states(SMALL_STATES);
    Run large = compile_states(SMALL_STATES * FACTOR);
    std::printf("veskc on one pipeline of many states (best of %d runs each)\n", PROCESS_ROUNDS);
    print(SMALL_STATES, small);
    print(SMALL_STATES * FACTOR, large);
    double ratio = large.seconds / small.seconds;
    std::printf("scale           %zux the states took %.1fx the time (limit %.0fx): %s\n", FACTOR, ratio, LIMIT,
                ratio <= LIMIT ? "ok" : "TOO SLOW");
    return 0;
}
