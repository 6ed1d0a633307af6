#include "engine/files/pak_directory.h"

#include <zlib.h>

#include <memory>
#include <new>

namespace torvane {
namespace {

constexpr uint32_t kScratchSize = 4096;

// Gives null instead of an exception when memory runs out, so that callers can answer false.
std::unique_ptr<uint8_t[]> Allocate(uint32_t size) {
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

// An entry's stored bytes must lie inside the file, and all entries' stored
// bytes together cannot be more than the file holds; this bounds what any
// archive can make us allocate by its own size.
bool StoredBytesFit(const PakRecord& record, uint32_t file_size, uint64_t* stored_total) {
    *stored_total += record.stored_size;
    // Added in 64 bits: offset 0xFFFFFFFF with 2 stored bytes would wrap to 1 in 32 bits and seem
    // to fit.
    return uint64_t(record.data_offset) + record.stored_size <= file_size && *stored_total <= file_size;
}

struct InflateEnd {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

}  // namespace

bool PakDirectory::Read(File& file) {
    entries_.clear();
    uint8_t head[kPakHeaderSize];
    if (file.ReadAt(0, head, kPakHeaderSize) != kPakHeaderSize) return false;
    header_ = PakHeader::Decode(head);
    if (header_.magic != kPakMagic || header_.directory_size == 0) return false;
    uint64_t file_size = file.Size();
    uint64_t directory_size = header_.directory_size;
    if (kPakHeaderSize + directory_size > file_size) return false;
    if (uint64_t(kPakRecordSize) * header_.count > directory_size) return false;

    std::vector<uint8_t> directory(directory_size);
    if (file.Read(directory.data(), header_.directory_size) != header_.directory_size) return false;
    entries_.resize(header_.count);
    uint64_t names_size = 0;
    for (uint32_t i = 0; i < header_.count; ++i) {
        entries_[i].record = PakRecord::Decode(directory.data() + uint64_t(i) * kPakRecordSize);
        names_size += entries_[i].record.name_length;
    }
    // The names lie between the directory and every entry's data: a name
    // length that runs the block into the data is a damaged directory, which
    // would otherwise rename or drop entries without a word.
    const uint64_t names_end = kPakHeaderSize + directory_size + names_size;
    bool names_fit = names_size != 0 && names_end <= file_size;
    for (const Entry& entry : entries_) names_fit = names_fit && names_end <= entry.record.data_offset;
    if (!names_fit) {
        entries_.clear();
        return false;
    }

    std::string names(names_size, '\0');
    if (file.Read(names.data(), static_cast<uint32_t>(names_size)) != names_size) {
        entries_.clear();
        return false;
    }
    size_t at = 0;
    for (Entry& entry : entries_) {
        entry.name.assign(names, at, entry.record.name_length);
        at += entry.record.name_length;
    }
    return true;
}

bool PakDirectory::ReadEntries(File& file, const EntrySink& sink) const {
    uint32_t file_size = file.Size();
    return header_.compressed() ? ReadCompressed(file, file_size, sink) : ReadPlain(file, file_size, sink);
}

bool PakDirectory::ReadPlain(File& file, uint32_t file_size, const EntrySink& sink) const {
    uint64_t stored_total = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const PakRecord& record = entries_[i].record;
        // Plain bytes are the contents: sizes that differ would leave the buffer
        // part unread or ask it to take more than it holds.
        if (!StoredBytesFit(record, file_size, &stored_total) || record.stored_size != record.unpacked_size)
            return false;
        std::unique_ptr<uint8_t[]> block = Allocate(record.unpacked_size);
        if (!block) return false;
        if (file.ReadWholeAt(record.data_offset, block.get(), record.stored_size) != record.stored_size)
            return false;
        SharedBuffer contents;
        contents.Reset(std::move(block), record.unpacked_size);
        if (!sink(i, contents)) return false;
    }
    return true;
}

bool PakDirectory::ReadCompressed(File& file, uint32_t file_size, const EntrySink& sink) const {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    // Runs inflateEnd on each return below, which frees the state zlib allocated.
    std::unique_ptr<z_stream, InflateEnd> end(&stream);
    uint32_t scratch_size = kScratchSize;
    std::unique_ptr<uint8_t[]> scratch = Allocate(scratch_size);
    if (!scratch) return false;

    uint64_t stored_total = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const PakRecord& record = entries_[i].record;
        if (!StoredBytesFit(record, file_size, &stored_total)) return false;
        // Refuses a claimed size that the stored bytes could not reach, before a block of that
        // size is allocated.
        if (record.unpacked_size > MaxInflatedSize(record.stored_size)) return false;
        // The scratch block only grows. Its old bytes need no copying, as the entry before has
        // used up all its input.
        if (record.stored_size > scratch_size) {
            scratch_size = record.stored_size;
            scratch = Allocate(scratch_size);
            if (!scratch) return false;
        }
        if (file.ReadWholeAt(record.data_offset, scratch.get(), record.stored_size) != record.stored_size)
            return false;
        std::unique_ptr<uint8_t[]> block = Allocate(record.unpacked_size);
        if (!block) return false;
        stream.next_in = scratch.get();
        stream.avail_in = record.stored_size;
        stream.next_out = block.get();
        stream.avail_out = record.unpacked_size;
        // The totals would otherwise run on from entry to entry, and total_out is compared with
        // this entry's size below.
        stream.total_in = 0;
        stream.total_out = 0;
        int result = inflate(&stream, Z_SYNC_FLUSH);
        // A piece must give exactly its entry's bytes: stored bytes left over
        // mean it holds more, which would otherwise shift into later entries.
        if ((result != Z_OK && result != Z_STREAM_END) || stream.total_out != record.unpacked_size ||
            stream.avail_in != 0)
            return false;
        SharedBuffer contents;
        contents.Reset(std::move(block), record.unpacked_size);
        if (!sink(i, contents)) return false;
    }
    return true;
}

}  // namespace torvane
