/*
 * Collects named contents in memory and turns them into one archive image. Build checks the source
 * sizes, has Store produce each entry's bytes, plain or deflated, and has LayOut place them behind
 * the header, directory and names; Write then saves the result. The order of the Add calls is the
 * order of the directory and the data. With compression a single deflate stream runs through all
 * the sources, so a piece can refer back to earlier ones and cannot be inflated alone.
 */
#include "tools/pak/pak_writer.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

#include "engine/files/pak_format.h"

namespace vendrask::pak {
namespace {

using torvane::PakHeader;
using torvane::PakRecord;

// An empty stored block, byte-aligned: what a sync flush emits when deflate has
// nothing new to say, which deflate refuses to repeat after a flush.
constexpr uint8_t kEmptyStoredBlock[] = {0x00, 0x00, 0x00, 0xFF, 0xFF};

// Releases the state zlib allocated inside the stream; the z_stream itself is a local of Store and
// is not deleted.
struct DeflateEnd {
    void operator()(z_stream* stream) const { deflateEnd(stream); }
};

void Deflate(z_stream& stream, int flush, std::vector<uint8_t>& out) {
    uint8_t chunk[1 << 16];
    int result;
    // A full chunk may mean that more output is waiting, so the loop ends only when room is left
    // over. 150000 bytes of output take three passes: 65536, 65536 and 18928. When finishing, Z_OK
    // means the end of the stream has not been written yet, which also calls for another pass.
    do {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = deflate(&stream, flush);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result == Z_OK));
}

}  // namespace

void PakWriter::Add(std::string name, std::vector<uint8_t> contents) {
    sources_.push_back({std::move(name), std::move(contents)});
}

void PakWriter::Add(std::string name, std::string_view contents) {
    Add(std::move(name), std::vector<uint8_t>(contents.begin(), contents.end()));
}

std::vector<StoredEntry> PakWriter::Store(bool compress) const {
    std::vector<StoredEntry> entries;
    entries.reserve(sources_.size());
    if (!compress) {
        for (const Source& source : sources_)
            entries.push_back({source.name, source.contents, static_cast<uint32_t>(source.contents.size())});
        return entries;
    }
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    // Set up after deflateInit, so deflateEnd runs on every way out, including an exception from a
    // growing vector.
    std::unique_ptr<z_stream, DeflateEnd> guard(&stream);
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Source& source = sources_[i];
        StoredEntry entry{source.name, {}, static_cast<uint32_t>(source.contents.size())};
        // The cast only satisfies zlib's field type; deflate does not write to its input.
        stream.next_in = const_cast<Bytef*>(source.contents.data());
        // The size is narrowed to 32 bits here, which keeps its value because Build refuses larger
        // sources before calling Store.
        stream.avail_in = static_cast<uInt>(source.contents.size());
        // The last piece finishes the stream, so the pieces together are one
        // complete zlib stream with its checksum.
        bool last = i + 1 == sources_.size();
        Deflate(stream, last ? Z_FINISH : Z_SYNC_FLUSH, entry.stored);
        // Every piece must hold a byte for the reader's inflate to make progress on.
        if (entry.stored.empty())
            entry.stored.assign(std::begin(kEmptyStoredBlock), std::end(kEmptyStoredBlock));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Takes the entries as given and neither compresses nor checks their bytes. For names of 1 and 2
// bytes with 4 and 6 stored bytes, the data begins 3 bytes after the directory's end, and the
// second entry's data 4 bytes later.
bool PakWriter::LayOut(const std::vector<StoredEntry>& entries, uint32_t flags, std::vector<uint8_t>* archive,
                       std::string* error) {
    // The sums are kept in 64 bits so that they cannot wrap before the comparison with the 32-bit
    // limit.
    uint64_t directory_size = uint64_t(torvane::kPakRecordSize) * entries.size();
    uint64_t names_size = 0;
    uint64_t data_size = 0;
    for (const StoredEntry& entry : entries) {
        names_size += entry.name.size();
        data_size += entry.stored.size();
    }
    uint64_t total = torvane::kPakHeaderSize + directory_size + names_size + data_size;
    if (total > UINT32_MAX) {
        *error = "the archive would be larger than 4 GiB";
        return false;
    }
    // The total now fits 32 bits, and so does each offset and size below, which makes the
    // narrowing casts exact.
    archive->assign(total, 0);
    uint8_t* bytes = archive->data();
    PakHeader header;
    header.count = static_cast<uint32_t>(entries.size());
    header.directory_size = static_cast<uint32_t>(directory_size);
    header.flags = flags;
    header.Encode(bytes);
    uint64_t names_at = torvane::kPakHeaderSize + directory_size;
    uint64_t data_at = names_at + names_size;
    for (size_t i = 0; i < entries.size(); ++i) {
        const StoredEntry& entry = entries[i];
        PakRecord record;
        // The name gets a length but no offset, so the names have to lie back to back in directory
        // order.
        record.name_length = static_cast<uint32_t>(entry.name.size());
        record.data_offset = static_cast<uint32_t>(data_at);
        record.stored_size = static_cast<uint32_t>(entry.stored.size());
        record.unpacked_size = entry.unpacked_size;
        record.Encode(bytes + torvane::kPakHeaderSize + i * torvane::kPakRecordSize);
        std::copy(entry.name.begin(), entry.name.end(), bytes + names_at);
        std::copy(entry.stored.begin(), entry.stored.end(), bytes + data_at);
        names_at += entry.name.size();
        data_at += entry.stored.size();
    }
    return true;
}

bool PakWriter::Build(bool compress, std::vector<uint8_t>* archive, std::string* error) const {
    for (const Source& source : sources_) {
        if (source.contents.size() > UINT32_MAX) {
            *error = source.name + " is larger than 4 GiB";
            return false;
        }
    }
    return LayOut(Store(compress), compress ? torvane::kPakCompressedFlag : 0, archive, error);
}

bool PakWriter::Write(const std::string& path, bool compress, std::string* error) const {
    std::vector<uint8_t> archive;
    // The archive is complete in memory before the file is opened, so a failed build leaves an
    // existing file at the path untouched.
    if (!Build(compress, &archive, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = "cannot create " + path;
        return false;
    }
    bool written = std::fwrite(archive.data(), 1, archive.size(), file) == archive.size();
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // bytes may fail to reach the disk only then.
    written = std::fclose(file) == 0 && written;
    if (!written) *error = "cannot write " + path;
    return written;
}

}  // namespace vendrask::pak
