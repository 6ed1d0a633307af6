/*
 * Keeps loader references balanced: taking a name, copying and destroying each pair with a call on
 * the shared Loader. Set stores the name and then lets Take swap the bitmap, so Take alone leaves
 * Get's answer unchanged.
 */
#include "framework/scene/bitmap_source.h"

#include "framework/loader/loader.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

BitmapSource::BitmapSource(const BitmapSource& other)
    : bitmap_(other.bitmap_ ? Loader::Instance()->AddBitmapRef(other.bitmap_) : nullptr),
      name_(other.name_) {}

BitmapSource::~BitmapSource() {
    if (bitmap_) Loader::Instance()->ReleaseBitmap(bitmap_);
}

void BitmapSource::Take(const WString& name) {
    Loader* loader = Loader::Instance();
    // The old reference goes back before the next bitmap is requested, so two are never held.
    if (bitmap_) loader->ReleaseBitmap(bitmap_);
    bitmap_ = loader->GetBitmap(name);
}

bool BitmapSource::Set(const WString& key, const WString& value) {
    if (!(key == Key(SceneKey::Source))) return false;
    name_ = value;
    Take(value);
    return true;
}

bool BitmapSource::Get(const WString& key, WString& value) const {
    if (!(key == Key(SceneKey::Source))) return false;
    value = name_;
    return true;
}

}  // namespace torvane
