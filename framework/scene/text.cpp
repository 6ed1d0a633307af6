/*
 * Keeps a string, a colour and a font reference, and passes them with the node's world matrix to
 * the renderer on each draw. Fixed values are offered to the colour first, and keys that the text
 * does not handle go on to Node. The font comes from the loader in Load and goes back to it in the
 * destructor.
 */
#include "framework/scene/text.h"

#include "engine/font/vector_font.h"
#include "engine/xml/xml_element.h"
#include "framework/loader/loader.h"
#include "framework/loader/xml_values.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/scene_xml.h"

namespace torvane {

Text::Text(const WString& name, Node* parent) : Node(name, parent) {}

// The copy takes a reference of its own because each Text releases its font when destroyed.
Text::Text(const Text& other)
    : Node(other),
      left_top_(other.left_top_),
      colour_(other.colour_),
      font_(Loader::Instance()->AddFontRef(other.font_)),
      string_(other.string_) {}

Text::~Text() {
    if (font_) Loader::Instance()->ReleaseFont(font_);
}

bool Text::SetFixed(const WString& key, Fixed value) {
    return colour_.Set(key, value) || Node::SetFixed(key, value);
}

bool Text::GetFixed(const WString& key, Fixed& value) const {
    if (colour_.Get(key, value)) return true;
    const bool width = key == Key(SceneKey::Width);
    if (width || key == Key(SceneKey::Height)) {
        // Measured anew on each call, so the result follows the current string.
        TextSize size;
        if (font_) font_->Measure(size, string_.data());
        value = Fixed(width ? size.width : size.height);
        return true;
    }
    return Node::GetFixed(key, value);
}

bool Text::SetString(const WString& key, const WString& value) {
    if (!(key == Key(SceneKey::String))) return Node::SetString(key, value);
    string_ = value;
    return true;
}

bool Text::GetString(const WString& key, WString& value) const {
    if (!(key == Key(SceneKey::String))) return Node::GetString(key, value);
    value = string_;
    return true;
}

// The size has to be read before the font is requested with it. Node::Load comes last, so without
// a font the Node part is not loaded, while the colour, string and size already read stay.
bool Text::Load(const XmlElement& element) {
    colour_.Load(element);
    element.GetAttribute(Key(SceneKey::String), string_);
    ReadCountAttribute(element, SceneKey::Size, size_);
    ReadBoolAttribute(element, Key(SceneKey::LeftTop), left_top_);
    const XmlElement* font = FindChildElement(element, Key(SceneKey::Font));
    if (!font) return false;
    Loader* loader = Loader::Instance();
    // A repeated load would otherwise lose the earlier reference without giving it back.
    if (font_) loader->ReleaseFont(font_);
    font_ = loader->GetVectorFont(font->GetText(), static_cast<int32_t>(size_));
    if (!font_) return false;
    return Node::Load(element);
}

void Text::Draw(SceneRenderer& renderer) {
    if (font_)
        renderer.DrawText(*font_, GetWorldMatrix(), string_, colour_.Rgba(), left_top_, colour_.transparency);
}

}  // namespace torvane
