// Costs of what every server reply goes through: request signatures (MD5 of short texts)
// and the text-to-number coercions applied to its fields.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/crypto/Md5.h"

namespace vyx::bench::core_bench_cpp {

void Md5OfShortText(benchmark::State& state) {
    const std::string input(static_cast<std::size_t>(state.range(0)), 'k');
    for (auto _ : state) benchmark::DoNotOptimize(crypto::md5Hex(input));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(Md5OfShortText)->Arg(16)->Arg(32)->Arg(64);

// Field values as the server sends them: ids, counts, flags, amounts, and the odd bad one.
const std::vector<std::string> kServerValues = {
    "1024", "0", "1", "-1", "87654321", "  42", "12.50", "0.01", "3.1415926",
    "true", "yes", "", "(null)", "9999999999999999999999", "1e3",
};

template <class Coercion>
void runOverServerValues(benchmark::State& state, Coercion coercion) {
    for (auto _ : state) {
        for (const auto& value : kServerValues) benchmark::DoNotOptimize(coercion(value));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kServerValues.size()));
}

void IntegerValue(benchmark::State& state) { runOverServerValues(state, core::text::integerValue); }
BENCHMARK(IntegerValue);

void DoubleValue(benchmark::State& state) { runOverServerValues(state, core::text::doubleValue); }
BENCHMARK(DoubleValue);

void BoolValue(benchmark::State& state) { runOverServerValues(state, core::text::boolValue); }
BENCHMARK(BoolValue);

}  // namespace vyx::bench::core_bench_cpp
