/*
 * Finds file bytes in mounted archives or on disk and shares decoded bitmaps and fonts by
 * reference count. Each kind has two maps that must stay in step: one owns the objects by full
 * name, the other counts references by pointer. A Get call finds or creates an object and adds one
 * reference, and the matching Release call takes one back; the last one destroys the object.
 * Holders must give everything back before the loader is destroyed.
 */
#include "framework/loader/loader.h"

#include "engine/files/pak_archive.h"
#include "engine/font/vector_font.h"
#include "engine/video/bitmap.h"

namespace torvane {

namespace {

// Opaque black, the fonts' own colour.
constexpr uint32_t FontColour = 0xFF000000u;

bool HasBytes(const SharedBuffer& bytes) {
    return bytes.data() && bytes.size() > 0;
}

}  // namespace

WString TrimSpaces(const WString& name) {
    uint32_t begin = 0;
    uint32_t end = name.size();
    while (begin < end && name[begin] == u' ') ++begin;
    while (end > begin && name[end - 1] == u' ') --end;
    return WString(name, begin, end - begin);
}

Loader::Loader(const WString& rootPath) : root_(rootPath) {
    // The newest loader becomes the one Instance gives.
    instance_ = this;
}

Loader::~Loader() noexcept(false) {
    packs_.Clear();
    // The global would dangle once this object is gone, whether or not a
    // reference was left behind.
    if (instance_ == this) instance_ = nullptr;
    // The maps are destroyed even after this throw, so pointers still held elsewhere dangle.
    if (bitmaps_.Count() != 0 || bitmap_refs_.Count() != 0) throw "Loader: there are some loaded bitmaps!";
    if (fonts_.Count() != 0 || font_refs_.Count() != 0) throw "Loader: there are some loaded vector fonts!";
}

bool Loader::OpenPack(const WString& name) {
    auto pack = std::make_unique<PakArchive>(root_ + name);
    if (!pack->Load()) return false;
    if (packs_.Contains(name)) return false;
    packs_.Insert(name, std::move(pack));
    return true;
}

SharedBuffer Loader::ReadFromPacks(const WString& trimmed) {
    for (auto it = packs_.Begin(); !it.IsEnd(); it.Next()) {
        // An archive that has the name ends the search, even when its read yields no bytes.
        if (it.GetValue()->Exists(trimmed)) return it.GetValue()->Read(trimmed);
    }
    return SharedBuffer();
}

SharedBuffer Loader::ReadResource(const WString& trimmed) {
    if (packs_.Count() != 0) return ReadFromPacks(trimmed);
    return disk_.Read(root_ + trimmed);
}

SharedBuffer Loader::LoadFile(const WString& name) {
    const WString trimmed = TrimSpaces(name);
    if (packs_.Count() != 0) {
        SharedBuffer bytes = ReadFromPacks(trimmed);
        // An empty result falls through to the disk, unlike in ReadResource, which stays with the
        // archives.
        if (HasBytes(bytes)) return bytes;
    }
    return disk_.Read(root_ + trimmed);
}

template <class T>
T* Loader::AddRef(PointerHashMap<uint32_t>& refs, T* object) {
    auto it = refs.Find(object);
    if (it.IsEnd()) return nullptr;
    ++it.GetValue();
    return object;
}

template <class T>
void Loader::Release(StringHashMap<std::unique_ptr<T>>& objects, PointerHashMap<uint32_t>& refs, T* object) {
    auto ref = refs.Find(object);
    if (ref.IsEnd()) return;
    // Counts start at 1, so with two holders the first release leaves 1 and stops here.
    if (--ref.GetValue() > 0) return;
    refs.Erase(object);
    for (auto it = objects.Begin(); !it.IsEnd(); it.Next()) {
        if (it.GetValue().get() == object) {
            // Erasing destroys the object along with its entry.
            const WString key = it.GetKey();
            // Erase gets a copy of the key, since the entry's own key goes away with the entry.
            objects.Erase(key);
            return;
        }
    }
}

Bitmap* Loader::GetBitmap(const WString& name) {
    const WString trimmed = TrimSpaces(name);
    const WString key = root_ + trimmed;
    auto it = bitmaps_.Find(key);
    if (!it.IsEnd()) return AddRef(bitmap_refs_, it.GetValue().get());

    SharedBuffer bytes = ReadResource(trimmed);
    if (!HasBytes(bytes)) return nullptr;
    // Kept even when its texture cannot be made now: it tries again when drawn.
    auto bitmap = std::make_unique<Bitmap>(bytes, false);
    Bitmap* result = bitmap.get();
    bitmaps_.Insert(key, std::move(bitmap));
    // The first reference belongs to the caller, who owes one ReleaseBitmap for it.
    bitmap_refs_.Insert(result, 1);
    return result;
}

Bitmap* Loader::AddBitmapRef(Bitmap* bitmap) {
    return AddRef(bitmap_refs_, bitmap);
}

void Loader::ReleaseBitmap(Bitmap* bitmap) {
    Release(bitmaps_, bitmap_refs_, bitmap);
}

VectorFont* Loader::GetVectorFont(const WString& name, int32_t size) {
    const WString trimmed = TrimSpaces(name);
    // The size is part of the key, so one file at sizes 12 and 14 makes two separate fonts.
    const WString key = root_ + trimmed + IntToText(size, 10);
    auto it = fonts_.Find(key);
    if (!it.IsEnd()) return AddRef(font_refs_, it.GetValue().get());

    SharedBuffer bytes = ReadResource(trimmed);
    if (!HasBytes(bytes)) return nullptr;
    auto font = std::make_unique<VectorFont>();
    // A font that fails to load is not cached, so the next request reads the file again.
    if (!font->Load(bytes, size, FontColour)) return nullptr;
    VectorFont* result = font.get();
    fonts_.Insert(key, std::move(font));
    font_refs_.Insert(result, 1);
    return result;
}

VectorFont* Loader::AddFontRef(VectorFont* font) {
    return AddRef(font_refs_, font);
}

void Loader::ReleaseFont(VectorFont* font) {
    Release(fonts_, font_refs_, font);
}

}  // namespace torvane
