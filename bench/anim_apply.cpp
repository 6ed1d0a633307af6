// Time to apply an animation of 32 fixed tracks of 8 keys each to a node, per
// frame, beside the floor of evaluating the same cubic segments in doubles
// with the key search inlined.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/xml/memory_stream.h"
#include "engine/xml/xml_document.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene_keys.h"

using namespace torvane;

namespace {

// Both benchmarks report kTracks items per iteration, so their items per second compare track for
// track.
constexpr int kTracks = 32;
constexpr int kKeys = 8;

// Stands in for the node: every lookup returns the sink itself, so all the tracks write to one
// object, and summing the raw values gives each write a result that is used.
class Sink : public PropertyObject {
public:
    PropertyObject* FindChild(const WString&, bool) override { return this; }
    bool SetFixed(const WString&, Fixed value) override {
        sum += value.raw;
        return true;
    }
    int64_t sum = 0;
};

std::string AnimationText() {
    std::string text = "<anim><fixed_type>";
    for (int t = 0; t < kTracks; ++t) {
        text += "<PrimitiveAnimation Param=\"Xpos\"><Envelope PostBehave=\"REPEAT\"><Keys>";
        for (int k = 0; k < kKeys; ++k) {
            text += "<Key Time=\"" + std::to_string(k) + "\" Value=\"" + std::to_string(k * t) +
                    "\" Linear=\"1.5\" Quadratic=\"-0.25\" Cubic=\"0.125\"/>";
        }
        text += "</Keys></Envelope></PrimitiveAnimation>";
    }
    return text + "</fixed_type></anim>";
}

void AnimationSetTime(benchmark::State& state) {
    SceneKeys keys;
    std::string text = AnimationText();
    MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    Utf8Reader reader(stream);
    XmlDocument document;
    document.Parse(reader);
    Animation animation;
    animation.Load(*document.GetRoot());
    Sink sink;
    animation.Bind(&sink, false);
    Fixed t;
    const Fixed frame = Fixed(0.016);
    for (auto _ : state) {
        // Time runs on past the last key at 7, and the REPEAT behaviour in the text keeps the
        // envelopes cycling, so later iterations still evaluate segments.
        animation.SetTime(t);
        t += frame;
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kTracks);
}
BENCHMARK(AnimationSetTime);

void PlainCubicFloor(benchmark::State& state) {
    struct Key {
        double time, value, linear, quadratic, cubic;
    };
    std::vector<std::vector<Key>> tracks(kTracks);
    for (int t = 0; t < kTracks; ++t) {
        for (int k = 0; k < kKeys; ++k) tracks[t].push_back({double(k), double(k * t), 1.5, -0.25, 0.125});
    }
    double sum = 0, t = 0;
    const double span = kKeys - 1;
    for (auto _ : state) {
        // Takes off the whole passes over the span of 7: t = 15 holds two of them, which leaves 1.
        // The cast truncates, which suits a t that starts at 0 and only grows.
        double wrapped = t - span * static_cast<long>(t / span);
        for (const auto& keys : tracks) {
            // The search stops at the last key but one, since a segment needs a key after it. At
            // 2.5 it settles on k = 2 with d = 0.5, which adds 0.703125 to that key's value; at
            // exactly 3 it stays on k = 2 with d = 1.
            size_t k = 0;
            while (k + 2 < keys.size() && wrapped > keys[k + 1].time) ++k;
            double d = wrapped - keys[k].time;
            sum += keys[k].value + d * (keys[k].linear + d * (keys[k].quadratic + d * keys[k].cubic));
        }
        t += 0.016;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kTracks);
}
BENCHMARK(PlainCubicFloor);

}  // namespace

BENCHMARK_MAIN();
