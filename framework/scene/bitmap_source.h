#pragma once

#include "engine/core/wstring.h"

namespace torvane {

class Bitmap;

// The bitmap a drawing node holds one loader reference on, with the name the
// "Source" key answers.
class BitmapSource {
public:
    BitmapSource() = default;
    // The copy takes its own reference on the same bitmap.
    BitmapSource(const BitmapSource& other);
    BitmapSource& operator=(const BitmapSource&) = delete;
    ~BitmapSource();

    // Gives the old bitmap back and takes the one of the name, which may be
    // none; the kept name stays as it was.
    void Take(const WString& name);
    // "Source": keeps the name and takes its bitmap; false for other keys.
    bool Set(const WString& key, const WString& value);
    bool Get(const WString& key, WString& value) const;

    Bitmap* GetBitmap() const { return bitmap_; }

private:
    Bitmap* bitmap_ = nullptr;
    WString name_;
};

}  // namespace torvane
