/*
 * Runs the create, list and extract commands on archives. RunPakTool picks the command by its word
 * and argument count; each command returns 0, or passes its reason to Fail, which prints it and
 * gives 1. Creating collects a folder's files and hands their contents to a PakWriter, while
 * listing and extracting both begin with OpenDirectory. Extraction checks the names, makes the
 * target folder, and then writes entries from inside the callback it gives to ReadEntries.
 */
#include "tools/pak/pak_tool.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/core/wstring.h"
#include "engine/files/file.h"
#include "engine/files/pak_directory.h"
#include "platform/os_text.h"
#include "tools/pak/entry_path.h"
#include "tools/pak/folder_files.h"
#include "tools/pak/pak_writer.h"

namespace vendrask::pak {
namespace {

namespace fs = std::filesystem;
using torvane::File;
using torvane::PakDirectory;

constexpr const char* kUsage =
    "usage: vendrask-pak create [--compress] ARCHIVE DIR | list ARCHIVE | extract ARCHIVE DIR";

int Fail(std::FILE* err, const std::string& message) {
    std::fprintf(err, "vendrask-pak: %s\n", message.c_str());
    return 1;
}

// Command-line paths are UTF-8; the engine's files take UTF-16 units.
torvane::WString WidePath(const std::string& path) {
    std::u16string units = platform::Utf8ToUtf16(path);
    return torvane::WString().Assign(units.data(), static_cast<uint32_t>(units.size()));
}

// Names are the archive's bytes: anything unprintable is shown as an escape.
std::string Printable(const std::string& name) {
    std::string shown;
    // The unsigned type keeps the escape at two digits: byte 0xE9 becomes \xE9, where a negative
    // char would widen to eight digits and be cut short by the buffer.
    for (unsigned char c : name) {
        if (c >= 0x20 && c <= 0x7E) {
            shown += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            shown += escape;
        }
    }
    return shown;
}

// The file belongs to the caller and stays open on success, because Extract goes on to read the
// entries' contents through it.
bool OpenDirectory(const std::string& archive, File* file, PakDirectory* directory, std::string* error) {
    if (!file->Open(WidePath(archive), 0, File::kOpenExisting)) {
        *error = "cannot open " + archive;
        return false;
    }
    if (!directory->Read(*file)) {
        *error = archive + " is not an archive, or its directory is damaged";
        return false;
    }
    return true;
}

int Create(bool compress, const std::string& archive, const std::string& folder, std::FILE* err) {
    std::vector<FolderFile> files;
    std::string error;
    if (!CollectFolderFiles(folder, &files, &error)) return Fail(err, error);
    std::error_code code;
    PakWriter writer;
    size_t added = 0;
    for (const FolderFile& file : files) {
        // When the archive does not exist yet the comparison yields false through the error code
        // instead of throwing, so the file is kept.
        if (fs::equivalent(file.path, archive, code)) continue;  // an earlier archive inside the folder
        std::ifstream in(file.path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::vector<uint8_t> contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open()) return Fail(err, "cannot read " + file.path.string());
        writer.Add(file.name, std::move(contents));
        ++added;
    }
    // The count of added files is tested, not the size of the list, since the folder may hold
    // nothing but the earlier archive.
    if (added == 0) return Fail(err, "no files under " + folder + "; an archive needs at least one");
    if (!writer.Write(archive, compress, &error)) return Fail(err, error);
    return 0;
}

int List(const std::string& archive, std::FILE* out, std::FILE* err) {
    File file;
    PakDirectory directory;
    std::string error;
    if (!OpenDirectory(archive, &file, &directory, &error)) return Fail(err, error);
    for (const PakDirectory::Entry& entry : directory.entries())
        std::fprintf(out, "%s\t%u\t%u\n", Printable(entry.name).c_str(), entry.record.stored_size,
                     entry.record.unpacked_size);
    return 0;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than it was offered, so the loop moves on by what was
        // accepted until nothing is left.
        ssize_t done = write(fd, data, size);
        if (done <= 0) return false;
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

int Extract(const std::string& archive, const std::string& folder, std::FILE* err) {
    File file;
    PakDirectory directory;
    std::string error;
    if (!OpenDirectory(archive, &file, &directory, &error)) return Fail(err, error);
    // Every name is checked before anything is written.
    for (const PakDirectory::Entry& entry : directory.entries())
        if (!CheckEntryName(entry.name, &error))
            return Fail(err, "refusing entry \"" + Printable(entry.name) + "\": " + error);
    std::error_code code;
    fs::create_directories(folder, code);
    // This test decides, not the result of create_directories, which is also false when the folder
    // was already there.
    if (!fs::is_directory(folder, code)) return Fail(err, "cannot create folder " + folder);

    // The first of two entries of one name is the one the archive answers with.
    std::set<std::string> written;
    size_t done = 0;
    bool write_failed = false;
    bool read = directory.ReadEntries(file, [&](size_t index, const torvane::SharedBuffer& contents) {
        // Holds one more than the index of the last entry delivered. If entries 0 and 1 arrive and
        // reading then stops, it is 2, the entry named in the damage message below.
        done = index + 1;
        const std::string& name = directory.entries()[index].name;
        // Later entries of a name already seen are skipped, and returning true lets the reading go
        // on.
        if (!written.insert(name).second) return true;
        int fd = CreateEntryFile(folder, name, &error);
        // The assignment inside the negation both records the failure and returns false to stop
        // the reading.
        if (fd < 0) return !(write_failed = true);
        bool ok = WriteAll(fd, contents.data(), contents.size());
        // close stands on the left of && so that the descriptor is released even after a failed
        // write; its own failure counts as well.
        ok = close(fd) == 0 && ok;
        if (!ok) error = "cannot write entry \"" + Printable(name) + "\"";
        return !(write_failed = !ok);
    });
    // Tested before the read result, so that a disk problem is reported with its own reason and
    // not as a damaged entry.
    if (write_failed) return Fail(err, error);
    if (!read)
        return Fail(err,
                    archive + ": entry \"" + Printable(directory.entries()[done].name) + "\" is damaged");
    return 0;
}

}  // namespace

int RunPakTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    if (args.size() >= 3 && args[0] == "create") {
        bool compress = args[1] == "--compress";
        // With the flag the two paths move from indexes 1 and 2 to 2 and 3. "create --compress
        // a.pak" has three arguments where four are needed, so it falls through to the usage text
        // and status 2.
        if (args.size() == (compress ? 4u : 3u))
            return Create(compress, args[compress ? 2 : 1], args[compress ? 3 : 2], err);
    } else if (args.size() == 2 && args[0] == "list") {
        return List(args[1], out, err);
    } else if (args.size() == 3 && args[0] == "extract") {
        return Extract(args[1], args[2], err);
    }
    std::fprintf(err, "%s\n", kUsage);
    return 2;
}

}  // namespace vendrask::pak
