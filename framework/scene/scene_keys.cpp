/*
 * Builds two arrays of strings from literals once, at construction, and publishes the object
 * through a static pointer. Lookups index the arrays by number, so the order of the literals alone
 * ties a key to its text. Key() dereferences the published pointer, so a table must exist before
 * the first lookup.
 */
#include "framework/scene/scene_keys.h"

namespace torvane {

namespace {

// Entry i is the text of the SceneKey with value i: Xpos has value 10 and finds "Xpos" here.
constexpr const char* KeyTexts[] = {
    "Node",       "Camera",     "Image",        "ImageSequence", "Ps",
    "Text",       "Sound",      "Width",        "Height",        "Name",
    "Xpos",       "Ypos",       "Rotation",     "ScaleX",        "ScaleY",
    "Depth",      "Visibility", "Transparency", "Red",           "Green",
    "Blue",       "Source",     "Frame",        "Frames",        "Type",
    "Linear",     "Quadratic",  "Vertical",     "CellWidth",     "CellHeight",
    "SourcePS",   "fixed_type", "string",       "bool",          "PreBehave",
    "PostBehave", "Keys",       "Key",          "Time",          "Value",
    "Cubic",      "Envelope",   "Target",       "Param",         "PrimitiveAnimation",
    "String",     "Font",       "Size",         "LeftTop",       "Volume",
    "Pan",        "Continuous", "Play",         "Stop",          "commands",
    "Command",    "Action",     "Forward",      "Backward",
};
// Catches a missing or extra text when compiling, but not two texts in the wrong order.
static_assert(sizeof(KeyTexts) / sizeof(KeyTexts[0]) == static_cast<uint32_t>(SceneKey::Count));

constexpr const char* BehaviourTexts[SceneKeys::BehaviourCount] = {"CONSTANT", "LINEAR", "REPEAT",
                                                                   "OSCILLATE", "OFFSET"};

}  // namespace

SceneKeys::SceneKeys() {
    for (uint32_t i = 0; i < static_cast<uint32_t>(SceneKey::Count); ++i) keys_[i] = WString(KeyTexts[i]);
    for (uint32_t i = 0; i < BehaviourCount; ++i) behaviours_[i] = WString(BehaviourTexts[i]);
    instance_ = this;
}

SceneKeys::~SceneKeys() {
    // A table constructed later may have taken over the pointer, which must then stay.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace torvane
