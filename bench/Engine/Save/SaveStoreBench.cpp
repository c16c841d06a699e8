// Committed write latency of the save store on a real file. Reports the median of single
// writes as well as the mean, since the log's periodic checkpoint adds rare slow writes.
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Times writes one by one against a store opened on a temporary file. Each benchmark hands a write
// callback to MeasureWrites, which keeps a BenchFile alive for the whole run, clocks each call
// itself and reports the median and 99th percentile beside the library's mean. The callbacks name
// no store object, so the BenchFile must be opened before the first write.
class BenchFile {
public:
    BenchFile() : _dir(fs::temp_directory_path() / ("feather-save-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(_dir);
        engine::SaveStore::Open(_dir / "save.db");
    }
    ~BenchFile() {
        engine::SaveStore::Close();
        // The error code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

private:
    fs::path _dir;
};

void MeasureWrites(benchmark::State& state, const std::function<bool(int)>& write) {
    engine::Log::SetConsoleEnabled(false);
    BenchFile file;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Keys repeat: the 513th call passes 0 again, so from there on writes replace existing
        // entries instead of adding new ones.
        const bool ok = write(i++ % 512);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!ok) state.SkipWithError("write failed");
    }
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // This reorders the samples again, so the median has to be read first. With 200 samples the
    // index is 198.
    std::nth_element(micros.begin(), micros.begin() + micros.size() * 99 / 100, micros.end());
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_SaveStoreTypedWrite(benchmark::State& state) {
    MeasureWrites(state, [](int i) { return engine::SaveStore::SetInt("Mini_game_" + std::to_string(i) + "_win_count", i); });
}
BENCHMARK(BM_SaveStoreTypedWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreRecordWrite1KB(benchmark::State& state) {
    const nlohmann::json record = {{"_coin", 1234}, {"fill", std::string(1000, 'x')}};
    MeasureWrites(state, [&record](int i) { return engine::SaveStore::SetRecord("CustomData_" + std::to_string(i), record); });
}
BENCHMARK(BM_SaveStoreRecordWrite1KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
