// Time of one simulation frame per living particle, for systems of 100 to
// 10000 particles, beside the frame budget at 60 frames per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/shared_buffer.h"
#include "engine/particles/particle_system.h"

namespace {

torvane::SharedBuffer Fountain(int64_t particles) {
    // Every particle lives one second, so a system emitting n per second
    // holds about n of them; gravity and both accelerations are at work.
    std::string xml =
        "<?xml version=\"1.0\"?><fountain emission=\"" + std::to_string(particles) +
        "\" lifetime=\"-1\"><particle_lifetime base=\"1\" spread=\"0\"/>"
        "<speed base=\"120\" spread=\"40\"/><gravity x=\"0\" y=\"98\"/>"
        "<acceleration><radial base=\"0.5\" spread=\"0.5\"/><tangential base=\"1\" spread=\"1\"/>"
        "</acceleration><alpha><start base=\"1\"/><end base=\"0\"/></alpha>"
        "<spin><start base=\"0\" spread=\"3\"/><end base=\"6\" spread=\"3\"/></spin>"
        "<animation><frames count=\"4\" spread=\"2\"/><speed value=\"8\" spread=\"2\"/></animation>"
        "</fountain>";
    auto bytes = std::make_unique<uint8_t[]>(xml.size());
    std::memcpy(bytes.get(), xml.data(), xml.size());
    torvane::SharedBuffer buffer;
    buffer.Reset(std::move(bytes), static_cast<uint32_t>(xml.size()));
    return buffer;
}

void BM_ParticleFrame(benchmark::State& state) {
    torvane::SeedRandom(1);
    torvane::ParticleSystem system(Fountain(state.range(0)), torvane::FixedVector(), nullptr);
    const torvane::Fixed dt = torvane::Fixed::FromRaw(1092);  // 1/60 s
    for (int i = 0; i < 120; ++i) system.Update(dt);
    for (auto _ : state) system.Update(dt);
    state.counters["particles"] = system.GetParticleCount();
    state.SetItemsProcessed(state.iterations() * system.GetParticleCount());
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The limit: one frame at 60 frames per second.
void BM_FrameBudget(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(1.0 / 60.0);
}
BENCHMARK(BM_FrameBudget)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
