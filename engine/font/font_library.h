#pragma once

struct FT_LibraryRec_;

namespace torvane {

// The one FreeType library of the process: made by the first font that loads,
// destroyed when the process exits.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process's library, made on first use; null when FreeType cannot be
    // initialised (a later call tries again).
    static FontLibrary* Acquire();
    // The process's library, or null when none has been made.
    static FontLibrary* Get();

    FT_LibraryRec_* GetLibrary() const { return library_; }

private:
    FT_LibraryRec_* library_ = nullptr;
};

}  // namespace torvane
