#pragma once
// The brief run (`swarm_bench --brief`, as scripts/test runs it): every benchmark once, with
// a few iterations and a short set-up, only to show that each still runs; its figures mean
// nothing.
#include <benchmark/benchmark.h>

namespace swarm_bench {

bool Brief();
void SetBrief(bool brief);  // the bench's main, before any benchmark runs

// The iterations left to a benchmark registered with FixedIterations in the brief run.
constexpr int kBriefIterations = 3;

// A benchmark's fixed iteration count, cut to kBriefIterations in the brief run:
//   BENCHMARK(BM_X)->Apply(swarm_bench::FixedIterations<200>);
void RegisterFixedIterations(benchmark::internal::Benchmark* b, int iterations);
template <int N>
void FixedIterations(benchmark::internal::Benchmark* b) {
    RegisterFixedIterations(b, N);
}

// Cuts every registered fixed count for the brief run.
void CutFixedIterations();

}  // namespace swarm_bench
