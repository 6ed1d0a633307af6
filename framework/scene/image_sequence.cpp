/*
 * Loads a bitmap, has a temporary FrameLayout cut it into rectangles, and draws the one that
 * frame_ selects. Setting "Frame" only stores the value; rounding and clamping wait until
 * GetFrameIndex is called, so GetFixed returns exactly what was set. Keys not handled here go to
 * the colour or source member and then to Node.
 */
#include "framework/scene/image_sequence.h"

#include <memory>

#include "engine/xml/xml_element.h"
#include "framework/loader/xml_values.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/frame_layout.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/scene_xml.h"

namespace torvane {

ImageSequence::ImageSequence(const WString& name, Node* parent) : Node(name, parent) {}

ImageSequence::ImageSequence(const ImageSequence& other)
    : Node(other),
      colour_(other.colour_),
      frame_(other.frame_),
      source_(other.source_),
      frames_(other.frames_) {}

bool ImageSequence::SetFixed(const WString& key, Fixed value) {
    if (key == Key(SceneKey::Frame)) {
        frame_ = value;
        return true;
    }
    return colour_.Set(key, value) || Node::SetFixed(key, value);
}

bool ImageSequence::GetFixed(const WString& key, Fixed& value) const {
    if (key == Key(SceneKey::Frame)) {
        value = frame_;
        return true;
    }
    return colour_.Get(key, value) || Node::GetFixed(key, value);
}

bool ImageSequence::SetString(const WString& key, const WString& value) {
    return source_.Set(key, value) || Node::SetString(key, value);
}

bool ImageSequence::GetString(const WString& key, WString& value) const {
    return source_.Get(key, value) || Node::GetString(key, value);
}

bool ImageSequence::Load(const XmlElement& element) {
    ReadFixedAttribute(element, Key(SceneKey::Frame), frame_);
    colour_.Load(element);
    const XmlElement* source = FindChildElement(element, Key(SceneKey::Source));
    if (!source) return false;
    // The source name stays as it was: only SetString sets it.
    source_.Take(source->GetText());
    // Building the frames needs the image's size, so a missing bitmap ends the load here.
    Bitmap* bitmap = source_.GetBitmap();
    if (!bitmap) return false;

    WString type;
    if (!source->GetAttribute(Key(SceneKey::Type), type)) return false;
    // The layout lives only until Load returns; what lasts is the rectangles it puts in frames_.
    std::unique_ptr<FrameLayout> layout;
    if (type == Key(SceneKey::Linear)) {
        layout = std::make_unique<FrameStrip>();
    } else if (type == Key(SceneKey::Quadratic)) {
        layout = std::make_unique<FrameGrid>();
    } else {
        return false;
    }
    // The layout's counts are read from the "Source" element, not from the node's own.
    if (!layout->Load(*source) || !layout->Build(*bitmap, frames_)) return false;
    // Node attributes and children come last, so a failed source leaves them unread.
    return Node::Load(element);
}

uint32_t ImageSequence::GetFrameIndex() const {
    // The value has 16 fraction bits: 2.75 is raw 180224 and gives 2, while -0.5 gives -1 and so
    // frame 0 below.
    const int64_t whole = frame_.raw >> 16;  // rounded down
    if (whole <= 0 || frames_.empty()) return 0;
    // The empty case has already returned, so this subtraction can't wrap. With 4 frames, last is
    // 3 and a "Frame" of 9 draws frame 3.
    const uint64_t last = frames_.size() - 1;
    return static_cast<uint32_t>(static_cast<uint64_t>(whole) > last ? last : whole);
}

void ImageSequence::Draw(SceneRenderer& renderer) {
    Bitmap* bitmap = source_.GetBitmap();
    if (!bitmap || frames_.empty()) return;
    renderer.DrawFrame(*bitmap, frames_[GetFrameIndex()], GetWorldMatrix(), colour_.MakeTint());
}

}  // namespace torvane
