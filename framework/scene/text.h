#pragma once

#include <cstdint>

#include "framework/scene/node.h"
#include "framework/scene/node_colour.h"

namespace torvane {

class VectorFont;

// Draws a string with a vector font, centred on the node's origin or with its
// top-left corner there ("LeftTop"). Glyphs stay upright and unscaled.
class Text : public Node {
public:
    Text(const WString& name, Node* parent);
    // Copies everything but the point size; the copy holds its own font reference.
    Text(const Text& other);
    ~Text() override;

    bool SetFixed(const WString& key, Fixed value) override;
    // "Width" and "Height" measure the string (0 without a font).
    bool GetFixed(const WString& key, Fixed& value) const override;
    bool SetString(const WString& key, const WString& value) override;
    bool GetString(const WString& key, WString& value) const override;

    Node* Clone() const override { return new Text(*this); }
    // Needs a "Font" child naming a font that loads at "Size".
    bool Load(const XmlElement& element) override;
    void Draw(SceneRenderer& renderer) override;

    VectorFont* GetFont() const { return font_; }
    uint32_t GetSize() const { return size_; }
    bool IsLeftTop() const { return left_top_; }
    const NodeColour& GetColour() const { return colour_; }

private:
    bool left_top_ = false;
    NodeColour colour_{Fixed(0)};
    uint32_t size_ = 0;
    VectorFont* font_ = nullptr;
    WString string_;
};

}  // namespace torvane
