// Measures our MD5, CRC-32 and CRC-64 against OpenSSL, zlib and isa-l over one
// 256 MiB buffer. In every round each engine runs right next to its reference,
// the two taking turns at going first, so that a busy moment of the machine
// hits both; a ratio is the median over the rounds of ours / reference, and a
// throughput the median of an engine's runs. The last four lines give the
// ratios.
#include <benchmark/benchmark.h>
#include <isa-l/crc.h>
#include <isa-l/crc64.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"

namespace {

constexpr size_t kBufferSize = size_t(256) << 20;
constexpr int kRounds = 11;

struct Engine {
    std::string name;
    int passes;  // over the buffer per run, so that a run lasts long enough to time
    std::function<uint64_t(const uint8_t*, size_t)> digest;
};

struct Comparison {
    const char* label;
    Engine ours;
    Engine reference;
};

uint64_t First8(const uint8_t* digest) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v = v << 8 | digest[i];
    }
    return v;
}

uint64_t OurMd5(const uint8_t* p, size_t n) {
    CMD5Crypt md5;
    uint8_t digest[16];
    md5.Init();
    md5.Update(p, static_cast<uint32_t>(n));
    md5.Final(digest);
    return First8(digest);
}

uint64_t OpenSslMd5(const uint8_t* p, size_t n) {
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(p, n, digest, &size, EVP_md5(), nullptr);
    return First8(digest);
}

uint64_t OurCrc32(const uint8_t* p, size_t n) {
    return Crc32Update(p, static_cast<uint32_t>(n), 0);
}

uint64_t OurCrc64(const uint8_t* p, size_t n) {
    return Crc64Update(p, n, 0);
}

std::vector<Comparison> Comparisons() {
    return {
        {"md5 vs openssl", {"md5/ours", 1, OurMd5}, {"md5/openssl", 1, OpenSslMd5}},
        {"crc32 vs isa-l", {"crc32/ours", 16, OurCrc32},
         {"crc32/isa-l", 16, [](const uint8_t* p, size_t n) { return uint64_t(crc32_gzip_refl(0, p, n)); }}},
        {"crc32 vs zlib", {"crc32/ours", 16, OurCrc32},
         {"crc32/zlib", 3, [](const uint8_t* p, size_t n) { return uint64_t(crc32_z(0, p, n)); }}},
        // Our CRC-64 starts from zero and is not inverted; isa-l's inverts on
        // the way in and out.
        {"crc64 vs isa-l", {"crc64/ours", 16, OurCrc64},
         {"crc64/isa-l", 16, [](const uint8_t* p, size_t n) { return ~crc64_iso_refl(~uint64_t(0), p, n); }}},
    };
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Records the throughput of every run while the console shows them.
class Collector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved run reads cleanly.
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double bytes = double(run.iterations) * double(kBufferSize);
            m_gbps[run.run_name.function_name] = bytes / run.real_accumulated_time / 1e9;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Gbps(const std::string& runName) const { return m_gbps.at(runName); }

private:
    std::map<std::string, double> m_gbps;
};

std::string RunName(const Comparison& c, const Engine& e, int round) {
    // Ours takes part in two comparisons; the reference's name tells them apart.
    const std::string against = &e == &c.ours ? "/vs-" + c.reference.name.substr(c.reference.name.find('/') + 1) : "";
    return e.name + against + "/round" + std::to_string(round);
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<uint8_t, decltype(&std::free)> buffer(static_cast<uint8_t*>(std::aligned_alloc(64, kBufferSize)),
                                                          &std::free);
    uint64_t x = 0x9E3779B97F4A7C15;
    for (size_t i = 0; i < kBufferSize; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::memcpy(buffer.get() + i, &x, 8);
    }
    const uint8_t* data = buffer.get();

    // Same answers first: the comparison is only fair if the work is the same.
    const std::vector<Comparison> comparisons = Comparisons();
    for (const Comparison& c : comparisons) {
        const uint64_t ours = c.ours.digest(data, kBufferSize);
        const uint64_t theirs = c.reference.digest(data, kBufferSize);
        if (ours != theirs) {
            std::fprintf(stderr, "%s: results differ (%llx, %llx)\n", c.label, (unsigned long long)ours,
                         (unsigned long long)theirs);
            return 1;
        }
    }

    for (int round = 0; round < kRounds; ++round) {
        for (const Comparison& c : comparisons) {
            const Engine* pair[2] = {&c.ours, &c.reference};
            if (round % 2) {
                std::swap(pair[0], pair[1]);
            }
            for (const Engine* e : pair) {
                benchmark::RegisterBenchmark(RunName(c, *e, round).c_str(),
                                             [e, data](benchmark::State& state) {
                                                 for (auto _ : state) {
                                                     benchmark::DoNotOptimize(e->digest(data, kBufferSize));
                                                 }
                                                 state.SetBytesProcessed(int64_t(state.iterations()) * kBufferSize);
                                             })
                    ->Iterations(e->passes)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::map<std::string, std::vector<double>> throughput;
    std::vector<std::string> order;
    std::vector<double> ratios[4];
    for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < comparisons.size(); ++i) {
            const Comparison& c = comparisons[i];
            const double ours = collector.Gbps(RunName(c, c.ours, round));
            const double theirs = collector.Gbps(RunName(c, c.reference, round));
            ratios[i].push_back(ours / theirs);
            for (const auto& [name, gbps] : {std::pair{c.ours.name, ours}, std::pair{c.reference.name, theirs}}) {
                if (throughput[name].empty() && round == 0) {
                    order.push_back(name);
                }
                throughput[name].push_back(gbps);
            }
        }
    }

    std::printf("\nmedian throughput over %d rounds of %zu MiB, GB/s:\n", kRounds, kBufferSize >> 20);
    for (const std::string& name : order) {
        std::printf("  %-12s %7.2f\n", name.c_str(), Median(throughput[name]));
    }
    std::printf("\n");
    for (size_t i = 0; i < comparisons.size(); ++i) {
        std::printf("%s: %.2f\n", comparisons[i].label, Median(ratios[i]));
    }
    return 0;
}
