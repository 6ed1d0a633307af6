// XmlDocument::Parse beside pugixml and tinyxml2 building their trees from the
// same bytes: a generated data document of about 1 MB, shaped like the game's
// scene and creature files (many elements with a few attributes each).
#include <cstdint>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <tinyxml2.h>
#include <pugixml.hpp>

#include "engine/xml/memory_stream.h"
#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_document.h"

namespace {

// The text is generated on the first call and kept, so the parsers read the same bytes and
// generation stays outside the timed loops.
const std::string& DataDocument() {
    static const std::string text = [] {
        std::string s =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- generated scene -->\r\n<Scene "
            "Name=\"level\">\r\n";
        char line[256];
        uint32_t seed = 12345;
        // A linear congruential generator that wraps modulo 2^32 and returns bits 16 to 30, a
        // value from 0 to 32767. The fixed seed makes the sequence repeat in each run; the first
        // draw is 21468.
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7FFF;
        };
        // The size is tested only between groups, so the last Node is always complete and the text
        // runs past 1000000 bytes by less than one group and the closing tag.
        for (int group = 0; s.size() < 1000000; ++group) {
            std::snprintf(line, sizeof line, "\t<Node Name=\"group%d\" Xpos=\"%d.5\" Ypos=\"-%d\">\r\n",
                          group, next() % 800, next() % 600);
            s += line;
            for (int i = 0; i < 12; ++i) {
                // Each of the twelve children is one of three kinds. Only Text has character
                // content, with an entity in it; the other two are empty elements that carry
                // attributes alone.
                switch (next() % 3) {
                    case 0:
                        std::snprintf(
                            line, sizeof line,
                            "\t\t<Image Name=\"img%d\" Xpos=\"%d\" Ypos=\"%d\" File=\"sprites/m%02u.png\" "
                            "Alpha=\"0.75\"/>\r\n",
                            i, next() % 1024, next() % 768, next() % 40);
                        break;
                    case 1:
                        std::snprintf(
                            line, sizeof line,
                            "\t\t<Creature Name=\"Flyer%u\" Class=\"Monster\" Life=\"%u\" Speed=\"%u.25\" "
                            "OnDie=\"Boom\"/>\r\n",
                            next() % 100, next() % 500, next() % 9);
                        break;
                    default:
                        std::snprintf(
                            line, sizeof line,
                            "\t\t<Text Name=\"label%d\" Font=\"main\" Color=\"#FF%04X\">Score &amp; "
                            "bonus</Text>\r\n",
                            i, next());
                        break;
                }
                s += line;
            }
            s += "\t</Node>\r\n";
        }
        s += "</Scene>\r\n";
        return s;
    }();
    return text;
}

// Stream, reader and document are made anew in each iteration, so the time covers building the
// tree and destroying it. DoNotOptimize keeps the compiler from dropping a result nobody reads.
void BM_TorvaneParse(benchmark::State& state) {
    const std::string& text = DataDocument();
    for (auto _ : state) {
        torvane::MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()),
                                     static_cast<uint32_t>(text.size()));
        torvane::Utf8Reader reader(stream);
        torvane::XmlDocument doc;
        if (!doc.Parse(reader)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.GetRoot());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_Pugixml(benchmark::State& state) {
    const std::string& text = DataDocument();
    for (auto _ : state) {
        pugi::xml_document doc;
        // load_buffer parses a private copy and leaves the shared text unchanged for the next
        // iteration; the copy is part of the measured time.
        if (!doc.load_buffer(text.data(), text.size())) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_Tinyxml2(benchmark::State& state) {
    const std::string& text = DataDocument();
    for (auto _ : state) {
        tinyxml2::XMLDocument doc;
        // Parse also copies its input before working on it, so all three benchmarks can read the
        // one constant string.
        if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK(BM_TorvaneParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tinyxml2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
