/*
 * Keeps the brief-run flag and a list of the benchmarks registered with a fixed iteration count.
 * Setting the flag cuts nothing by itself: CutFixedIterations must run after registration and
 * before the benchmarks do.
 */
#include "bench/brief.h"

#include <algorithm>
#include <vector>

namespace swarm_bench {

namespace {

bool brief = false;

struct Fixed {
    benchmark::internal::Benchmark* benchmark;
    int iterations;
};

// Filled while the benchmarks register, before main.
std::vector<Fixed>& FixedCounts() {
    // Built on first use, so it exists whichever file's static registration comes first.
    static std::vector<Fixed> counts;
    return counts;
}

}  // namespace

bool Brief() { return brief; }

void SetBrief(bool on) { brief = on; }

void RegisterFixedIterations(benchmark::internal::Benchmark* b, int iterations) {
    b->Iterations(iterations);
    FixedCounts().push_back({b, iterations});
}

void CutFixedIterations() {
    // The minimum never raises a count: 200 becomes 3, while 2 stays 2.
    for (const Fixed& f : FixedCounts()) f.benchmark->Iterations(std::min(f.iterations, kBriefIterations));
}

}  // namespace swarm_bench
