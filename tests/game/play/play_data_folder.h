#pragma once

#include <memory>
#include <string>

#include "framework/loader/loader.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/view/view_manager.h"

namespace vendrask::testing {

// A temporary data folder with what the gameplay reads through: a loader
// rooted at the folder, the scene keys and a view manager.
class PlayDataFolder {
public:
    PlayDataFolder();
    ~PlayDataFolder();
    PlayDataFolder(const PlayDataFolder&) = delete;
    PlayDataFolder& operator=(const PlayDataFolder&) = delete;

    void Write(const std::string& name, const std::string& bytes) const;
    // The system font the tests draw text with, under the given name.
    void CopyTestFont(const std::string& name) const;
    ViewManager& Views() { return views_; }

private:
    std::string root_;
    torvane::SceneKeys keys_;
    std::unique_ptr<torvane::Loader> loader_;
    ViewManager views_;
};

// An animation whose one fixed track drives `param` of `target` linearly
// from 0 to `length` over `length` seconds.
std::string LinearAnimation(const std::string& target, const std::string& param, const std::string& length);

}  // namespace vendrask::testing
