/*
 * Holds what the path kinds share: a position, an owned speed controller, and the loading of that
 * controller from XML. CreatePath makes a path without data, Load then fills it, and copying
 * clones the controller, so a copy and its source change speed independently.
 */
#include "framework/motion/path.h"

#include "framework/loader/xml_values.h"
#include "framework/motion/path_bubble.h"
#include "framework/motion/path_line.h"
#include "framework/motion/path_line_circle.h"
#include "framework/motion/path_line_segment.h"
#include "framework/motion/path_wave.h"
#include "framework/motion/speed_library.h"

namespace torvane {

Path::Path(const Path& other)
    : controller_(other.controller_ ? other.controller_->Clone() : nullptr), position_(other.position_) {}

bool Path::Load(const XmlElement& element) {
    return LoadSpeed(element);
}

void Path::Update(Fixed) {}

void Path::SetPosition(const FixedVector& position) {
    position_ = position;
}

bool Path::LoadSpeed(const XmlElement& element) {
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() != u"Speed" || child->GetChildren().empty()) continue;
        const XmlElement& entry = *child->GetChildren().front();
        // Without the speed library no name can be found.
        SpeedLibrary* library = SpeedLibrary::Instance();
        // Find returns a clone, so the attributes loaded next leave the library's prototype
        // unchanged. The old controller is replaced even when the name is not found.
        controller_ = library != nullptr ? library->Find(entry.GetName()) : nullptr;
        return controller_ != nullptr && controller_->Load(entry);
    }
    // Without a usable "Speed" child the controller is untouched: a clone keeps the one it copied,
    // a new path still has none.
    return true;
}

std::unique_ptr<Path> CreatePath(const WString& kind) {
    if (kind == u"PathLine") return std::make_unique<PathLine>();
    if (kind == u"PathWave") return std::make_unique<PathWave>();
    if (kind == u"PathLineSegment") return std::make_unique<PathLineSegment>();
    if (kind == u"PathLineCircle") return std::make_unique<PathLineCircle>();
    if (kind == u"PathBubble") return std::make_unique<PathBubble>();
    return nullptr;
}

}  // namespace torvane
