/*
 * Offers each property key to the colour or source member first and passes what they don't know on
 * to Node. Load needs a bitmap before it reads the placement and children, and Draw hands that
 * bitmap to the renderer with the world matrix and tint of the moment.
 */
#include "framework/scene/image.h"

#include "engine/video/bitmap.h"
#include "engine/video/texture.h"
#include "engine/xml/xml_element.h"
#include "framework/loader/xml_values.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/scene_xml.h"

namespace torvane {

Image::Image(const WString& name, Node* parent) : Node(name, parent) {}

Image::Image(const Image& other) : Node(other), colour_(other.colour_), source_(other.source_) {}

bool Image::SetFixed(const WString& key, Fixed value) {
    return colour_.Set(key, value) || Node::SetFixed(key, value);
}

bool Image::GetFixed(const WString& key, Fixed& value) const {
    if (colour_.Get(key, value)) return true;
    // Width and Height can be read but not set, since SetFixed has no case for them. They come
    // from the texture, and without one the answer is 0 but still true, because the key is known.
    const bool width = key == Key(SceneKey::Width);
    if (width || key == Key(SceneKey::Height)) {
        Bitmap* bitmap = source_.GetBitmap();
        const Texture* texture = bitmap ? bitmap->GetTexture() : nullptr;
        value = texture ? Fixed(width ? texture->Width() : texture->Height()) : Fixed(0);
        return true;
    }
    return Node::GetFixed(key, value);
}

bool Image::SetString(const WString& key, const WString& value) {
    return source_.Set(key, value) || Node::SetString(key, value);
}

bool Image::GetString(const WString& key, WString& value) const {
    return source_.Get(key, value) || Node::GetString(key, value);
}

bool Image::Load(const XmlElement& element) {
    colour_.Load(element);
    const XmlElement* source = FindChildElement(element, Key(SceneKey::Source));
    if (!source) return false;
    // Going through SetString keeps the name as well, so a later GetString answers it.
    SetString(Key(SceneKey::Source), source->GetText());
    if (!source_.GetBitmap()) return false;
    return Node::Load(element);
}

void Image::Draw(SceneRenderer& renderer) {
    if (Bitmap* bitmap = source_.GetBitmap())
        renderer.DrawBitmap(*bitmap, GetWorldMatrix(), colour_.MakeTint());
}

}  // namespace torvane
