#pragma once

#include <memory>
#include <string>

#include "engine/core/fixed.h"
#include "engine/xml/xml_document.h"
#include "engine/xml/xml_element.h"
#include "framework/motion/path_library.h"
#include "framework/motion/speed_library.h"
#include "game/shell/data/constants.h"
#include "tests/game/play/play_data_folder.h"

namespace vendrask::testing {

// A data folder with what bubbles, machines and the boss read: the constants
// (an 800 x 600 screen, the monster field 1000 x 800 with the birth point
// (-500, 400), the bullet field 1200 x 900), the speed and path libraries,
// and small scenes and animations:
// - "machine.scene", "boss.scene": the node "machine" / "boss" holding
//   "fire_position_0" at (10, 0) and "fire_position_1" at (-10, 0), both hidden;
// - "bubble.scene": the node "bubble";
// - "volley.anim" (1 s): shows "fire_position_0" from 0.25 s and
//   "fire_position_1" from 0.75 s;
// - "loop.anim", "once.anim", "progress.anim": 1 s of Xpos on "bubble",
//   "machine" or "boss", a key nothing else moves;
// - paths "drift" (straight up at 10 units per second) and "still".
// The files go into `data`; the constants and libraries read them.
class EnemyData {
public:
    explicit EnemyData(const PlayDataFolder& data);
    ~EnemyData();
    EnemyData(const EnemyData&) = delete;
    EnemyData& operator=(const EnemyData&) = delete;

private:
    std::unique_ptr<Constants> constants_;
    std::unique_ptr<torvane::SpeedLibrary> speeds_;
    std::unique_ptr<torvane::PathLibrary> paths_;
};

// The same in a folder of its own, for enemies outside a level.
class EnemyWorld {
public:
    EnemyWorld() : data_(folder_) {}

    void Write(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }

private:
    PlayDataFolder folder_;
    EnemyData data_;
};

// A parsed element for a Load call; the document keeps it alive.
class Element {
public:
    explicit Element(const std::string& xml);
    const torvane::XmlElement* get() const { return document_ != nullptr ? document_->GetRoot() : nullptr; }

private:
    std::unique_ptr<torvane::XmlDocument> document_;
};

inline double D(torvane::Fixed f) {
    return static_cast<double>(f.raw) / 65536.0;
}

}  // namespace vendrask::testing
