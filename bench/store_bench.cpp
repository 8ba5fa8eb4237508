// The game thread's cost of the store. ReadInt is judged against a bare hash-map lookup of the same keys
// with their strings built beforehand; writes against doing nothing at all, since the disk work is not
// the game thread's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"

namespace {

// A realistic store: every game key but the map pages, each with a value.
std::vector<std::string_view> realisticKeys() {
    std::vector<std::string_view> all;
    for (std::string_view key : rd::keys::All)
        if (key.substr(0, 5) != "Level") all.push_back(key);
    return all;
}

void BM_ReadInt(benchmark::State& state) {
    const auto keys = realisticKeys();
    rd::PrefStore store(rd::PrefStoreOptions{});
    for (size_t i = 0; i < keys.size(); ++i) store.WriteInt(keys[i], static_cast<int32_t>(i));
    for (auto _ : state)
        for (std::string_view key : keys) benchmark::DoNotOptimize(store.ReadInt(key));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

void BM_HashMapLookup(benchmark::State& state) {
    const auto keys = realisticKeys();
    std::unordered_map<std::string, int32_t> map;
    std::vector<std::string> built;
    for (size_t i = 0; i < keys.size(); ++i) {
        map.emplace(std::string(keys[i]), static_cast<int32_t>(i));
        built.emplace_back(keys[i]);
    }
    for (auto _ : state)
        for (const std::string& key : built) {
            auto it = map.find(key);
            benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("rd_store_bench_" + std::to_string(::getpid())) /
           "progress.store";
}

void BM_WriteInt(benchmark::State& state) {
    const auto keys = realisticKeys();
    rd::PrefStore store(rd::PrefStoreOptions{benchFile(), {}});
    for (std::string_view key : keys) store.WriteInt(key, 1);
    int32_t value = 0;
    for (auto _ : state) store.WriteInt(rd::keys::RingSaveOld, ++value);
    store.flush();
    store.waitIdle();
}

void BM_WriteIntAndFlush(benchmark::State& state) {
    const auto keys = realisticKeys();
    rd::PrefStore store(rd::PrefStoreOptions{benchFile(), {}});
    for (std::string_view key : keys) store.WriteInt(key, 1);
    int32_t value = 0;
    for (auto _ : state) {
        store.WriteInt(rd::keys::RingSaveOld, ++value);
        store.flush();
    }
    store.waitIdle();
    state.counters["files"] = static_cast<double>(store.filesWritten());
}

BENCHMARK(BM_ReadInt);
BENCHMARK(BM_HashMapLookup);
BENCHMARK(BM_WriteInt);
BENCHMARK(BM_WriteIntAndFlush);

// Keeps the per-run real times so the ratio can be printed after the usual table.
// Plain text: the default options colour every line, and scripts that read the lines would have to strip it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) m_nanos[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    double nanos(const std::string& name) const {
        auto it = m_nanos.find(name);
        return it == m_nanos.end() ? 0.0 : it->second;
    }

private:
    std::unordered_map<std::string, double> m_nanos;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(benchFile().parent_path());

    const double store = reporter.nanos("BM_ReadInt");
    const double bare = reporter.nanos("BM_HashMapLookup");
    if (store > 0 && bare > 0) std::printf("ReadInt / hash-map lookup ratio: %.2f\n", store / bare);
    return 0;
}
