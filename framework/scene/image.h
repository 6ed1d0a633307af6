#pragma once

#include "framework/scene/bitmap_source.h"
#include "framework/scene/node.h"
#include "framework/scene/node_colour.h"

namespace torvane {

// Draws one bitmap centred on the node's origin.
class Image : public Node {
public:
    Image(const WString& name, Node* parent);
    // The copy holds its own reference on the same bitmap.
    Image(const Image& other);

    bool SetFixed(const WString& key, Fixed value) override;
    bool GetFixed(const WString& key, Fixed& value) const override;
    // "Source" swaps the bitmap for the one of the new name, which may be none.
    bool SetString(const WString& key, const WString& value) override;
    bool GetString(const WString& key, WString& value) const override;

    Node* Clone() const override { return new Image(*this); }
    // Needs a "Source" child naming an image that loads.
    bool Load(const XmlElement& element) override;
    void Draw(SceneRenderer& renderer) override;

    Bitmap* GetBitmap() const { return source_.GetBitmap(); }
    const NodeColour& GetColour() const { return colour_; }

private:
    NodeColour colour_{Fixed(1)};
    BitmapSource source_;
};

}  // namespace torvane
