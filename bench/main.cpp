// The bench's own main: Google Benchmark's, plus `--brief` (see brief.h), and an exit code
// that fails when a benchmark reports an error (SkipWithError), which the library's own
// main lets pass with 0.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/brief.h"

namespace {

// The library still writes CSV, but marks its reporter as going.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::unique_ptr<benchmark::BenchmarkReporter> MakeCsvReporter() { return std::make_unique<benchmark::CSVReporter>(); }
#pragma GCC diagnostic pop

// Shows the runs as the chosen format does and keeps the ones that reported an error.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(const std::string& format) {
        if (format == "json") shown_ = std::make_unique<benchmark::JSONReporter>();
        else if (format == "csv") shown_ = MakeCsvReporter();
        else
            shown_ = std::make_unique<benchmark::ConsoleReporter>(
                isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
    }

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) errors_.push_back(run.benchmark_name() + ": " + run.error_message);
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::vector<std::string> errors_;
};

}  // namespace

int main(int argc, char** argv) {
    bool brief = false;
    std::string format = "console";
    std::vector<char*> args{argv[0]};
    // Set up first, so that a --benchmark_min_time given on the command line still wins.
    static char briefMinTime[] = "--benchmark_min_time=0.001";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--brief") == 0) {
            brief = true;
            continue;
        }
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0) format = argv[i] + 19;
        args.push_back(argv[i]);
    }
    if (brief) args.insert(args.begin() + 1, briefMinTime);
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    swarm_bench::SetBrief(brief);
    if (brief) swarm_bench::CutFixedIterations();

    ErrorCountingReporter reporter(format);
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.errors().empty()) {
        std::fprintf(stderr, "swarm_bench: %zu benchmark(s) reported an error:\n", reporter.errors().size());
        for (const std::string& e : reporter.errors()) std::fprintf(stderr, "  %s\n", e.c_str());
        return 1;
    }
    if (ran == 0) {
        std::fprintf(stderr, "swarm_bench: no benchmark ran\n");
        return 1;
    }
    return 0;
}
