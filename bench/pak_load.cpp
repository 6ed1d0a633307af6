// Loading a compressed archive of about 50 MB in a few thousand entries, beside
// zlib inflating the same stream into one buffer (the limit Load can approach).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/wstring.h"
#include "engine/files/pak_archive.h"
#include "engine/files/pak_format.h"
#include "tools/pak/pak_writer.h"

namespace {

constexpr size_t kEntries = 3000;

// Text made of words, numbers and markup, so that it deflates about as well as
// the game's XML and scene files, with a share of barely compressible bytes
// standing in for image data.
std::vector<uint8_t> EntryContents(uint32_t& seed, size_t size) {
    static const char* const kWords[] = {"<Node ", "Name=\"",  "Xpos=\"",  "Ypos=\"",    "Image",
                                         "menu/",  "level/",   "button",   "_highlight", "\"/>\n",
                                         "\t",     "Alpha=\"", "Scale=\"", "anim"};
    std::vector<uint8_t> bytes;
    bytes.reserve(size + 16);
    bool noisy = false;
    while (bytes.size() < size) {
        seed = seed * 1103515245u + 12345u;
        uint32_t pick = seed >> 16;
        if (!noisy && pick % 97 == 0) {
            noisy = true;
        } else if (noisy && pick % 4 == 0) {
            noisy = false;
        }
        if (noisy) {
            for (int i = 0; i < 16; ++i)
                bytes.push_back(static_cast<uint8_t>((seed = seed * 69069u + 1) >> 24));
        } else if (pick % 3 == 0) {
            std::string number = std::to_string(pick % 1000) + "." + std::to_string(pick % 7);
            bytes.insert(bytes.end(), number.begin(), number.end());
        } else {
            const char* word = kWords[pick % (sizeof kWords / sizeof kWords[0])];
            bytes.insert(bytes.end(), word, word + std::char_traits<char>::length(word));
        }
    }
    bytes.resize(size);
    return bytes;
}

struct Fixture {
    std::string path;
    std::vector<uint8_t> archive;
    std::vector<uint8_t> stream;  // the entries' pieces, back to back: one zlib stream
    uint64_t unpacked = 0;

    Fixture() {
        vendrask::pak::PakWriter writer;
        uint32_t seed = 12345;
        for (size_t i = 0; i < kEntries; ++i) {
            size_t size = 2000 + (seed >> 8) % 80000;
            std::vector<uint8_t> contents = EntryContents(seed, size);
            unpacked += contents.size();
            writer.Add("data/entry_" + std::to_string(i) + ".xml", std::move(contents));
        }
        std::string error;
        if (!writer.Build(true, &archive, &error)) std::abort();
        // The pieces follow the directory and names, in directory order.
        uint32_t first_offset =
            torvane::PakRecord::Decode(archive.data() + torvane::kPakHeaderSize).data_offset;
        stream.assign(archive.begin() + first_offset, archive.end());
        char name[] = "/tmp/vendrask_pak_load_XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0 || write(fd, archive.data(), archive.size()) != static_cast<ssize_t>(archive.size()))
            std::abort();
        close(fd);
        path = name;
    }
    ~Fixture() { unlink(path.c_str()); }
};

const Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state, const Fixture& fixture) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.unpacked));
    state.counters["compressed_MB"] = double(fixture.stream.size()) / 1e6;
    state.counters["unpacked_MB"] = double(fixture.unpacked) / 1e6;
}

void BM_PakArchiveLoad(benchmark::State& state) {
    const Fixture& fixture = TheFixture();
    torvane::WString path(fixture.path.c_str());
    for (auto _ : state) {
        auto archive = std::make_unique<torvane::PakArchive>(path);
        if (!archive->Load()) state.SkipWithError("Load failed");
        state.PauseTiming();
        archive.reset();
        state.ResumeTiming();
    }
    Report(state, fixture);
}
BENCHMARK(BM_PakArchiveLoad)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ZlibInflateOneBuffer(benchmark::State& state) {
    const Fixture& fixture = TheFixture();
    std::vector<uint8_t> out(fixture.unpacked);
    for (auto _ : state) {
        z_stream stream{};
        inflateInit(&stream);
        stream.next_in = const_cast<Bytef*>(fixture.stream.data());
        stream.avail_in = static_cast<uInt>(fixture.stream.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        if (inflate(&stream, Z_FINISH) != Z_STREAM_END || stream.total_out != fixture.unpacked)
            state.SkipWithError("inflate failed");
        inflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, fixture);
}
BENCHMARK(BM_ZlibInflateOneBuffer)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same stream inflated piece by piece from memory into a block per entry, as
// Load does but without the file: what the cut into pieces costs by itself (zlib
// keeps its window up to date after every call and reaches back through it).
void BM_ZlibInflatePieces(benchmark::State& state) {
    const Fixture& fixture = TheFixture();
    const uint8_t* archive = fixture.archive.data();
    uint32_t count = torvane::PakHeader::Decode(archive).count;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    for (auto _ : state) {
        z_stream stream{};
        inflateInit(&stream);
        for (uint32_t i = 0; i < count; ++i) {
            auto record =
                torvane::PakRecord::Decode(archive + torvane::kPakHeaderSize + i * torvane::kPakRecordSize);
            blocks.emplace_back(new uint8_t[record.unpacked_size]);
            stream.next_in = const_cast<Bytef*>(archive + record.data_offset);
            stream.avail_in = record.stored_size;
            stream.next_out = blocks.back().get();
            stream.avail_out = record.unpacked_size;
            int result = inflate(&stream, Z_SYNC_FLUSH);
            if ((result != Z_OK && result != Z_STREAM_END) || stream.avail_out != 0)
                state.SkipWithError("inflate failed");
        }
        inflateEnd(&stream);
        state.PauseTiming();
        blocks.clear();
        state.ResumeTiming();
    }
    Report(state, fixture);
}
BENCHMARK(BM_ZlibInflatePieces)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
