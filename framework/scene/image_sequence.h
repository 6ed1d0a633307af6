#pragma once

#include <vector>

#include "engine/core/frame_rect.h"
#include "framework/scene/bitmap_source.h"
#include "framework/scene/node.h"
#include "framework/scene/node_colour.h"

namespace torvane {

// Draws one frame of a bitmap cut into frames, centred on the node's origin;
// the whole part of "Frame" picks the frame.
class ImageSequence : public Node {
public:
    ImageSequence(const WString& name, Node* parent);
    ImageSequence(const ImageSequence& other);

    bool SetFixed(const WString& key, Fixed value) override;
    bool GetFixed(const WString& key, Fixed& value) const override;
    bool SetString(const WString& key, const WString& value) override;
    bool GetString(const WString& key, WString& value) const override;

    Node* Clone() const override { return new ImageSequence(*this); }
    // Needs a "Source" child naming an image that loads, with a "Type" of
    // "Linear" or "Quadratic" and a layout that yields frames.
    bool Load(const XmlElement& element) override;
    void Draw(SceneRenderer& renderer) override;

    Bitmap* GetBitmap() const { return source_.GetBitmap(); }
    const std::vector<FrameRect>& GetFrames() const { return frames_; }
    // The frame drawn for the current "Frame": its whole part, clamped.
    uint32_t GetFrameIndex() const;

private:
    NodeColour colour_{Fixed(1)};
    Fixed frame_;
    BitmapSource source_;
    std::vector<FrameRect> frames_;
};

}  // namespace torvane
