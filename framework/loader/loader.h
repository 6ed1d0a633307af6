#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/hash_map.h"
#include "engine/core/shared_buffer.h"
#include "engine/core/wstring.h"
#include "engine/files/disk_source.h"

namespace torvane {

class Bitmap;
class FileSource;
class VectorFont;

// The one way to file contents, bitmaps and fonts. Names are looked up in
// the mounted archives and then under the root folder; bitmaps and fonts come
// from the archives alone while any is mounted. Each image and font file is
// decoded once and shared by reference count.
class Loader {
public:
    explicit Loader(const WString& rootPath);
    // Throws a plain character string when a bitmap or font reference was
    // never given back.
    ~Loader() noexcept(false);
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    static Loader* Instance() { return instance_; }

    // Mounts root + name (untrimmed) under name; false when the archive does
    // not load or the name is mounted already (the first archive stays).
    bool OpenPack(const WString& name);
    // Whether an archive is mounted under the name.
    bool HasPack(const WString& name) const { return packs_.Contains(name); }
    SharedBuffer LoadFile(const WString& name);
    WString GetRootPath() const { return root_; }

    // One more reference to the cached bitmap of the name, or a new one; null
    // when the file cannot be had.
    Bitmap* GetBitmap(const WString& name);
    // Null for a bitmap the loader does not hold.
    Bitmap* AddBitmapRef(Bitmap* bitmap);
    // Deletes the bitmap with its last reference; ignores bitmaps it does not hold.
    void ReleaseBitmap(Bitmap* bitmap);

    VectorFont* GetVectorFont(const WString& name, int32_t size);
    VectorFont* AddFontRef(VectorFont* font);
    void ReleaseFont(VectorFont* font);

    uint32_t GetPackCount() const { return packs_.Count(); }

private:
    // The first archive, in the packs map's order, that has the name answers.
    SharedBuffer ReadFromPacks(const WString& trimmed);
    // Archives only while any is mounted, else the disk at root + trimmed.
    SharedBuffer ReadResource(const WString& trimmed);

    template <class T>
    static T* AddRef(PointerHashMap<uint32_t>& refs, T* object);
    template <class T>
    static void Release(StringHashMap<std::unique_ptr<T>>& objects, PointerHashMap<uint32_t>& refs,
                        T* object);

    static inline Loader* instance_ = nullptr;

    WString root_;
    DiskSource disk_;
    StringHashMap<std::unique_ptr<FileSource>> packs_{10};
    StringHashMap<std::unique_ptr<Bitmap>> bitmaps_{100};
    PointerHashMap<uint32_t> bitmap_refs_{100};
    StringHashMap<std::unique_ptr<VectorFont>> fonts_{10};
    PointerHashMap<uint32_t> font_refs_{10};
};

// The name without leading and trailing spaces (U+0020 only).
WString TrimSpaces(const WString& name);

}  // namespace torvane
