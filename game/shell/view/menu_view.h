#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/shell/widgets/pointer_source.h"

namespace vendrask {

// The animated background scene the menu screens share; its camera is on
// the view manager's list for as long as it lives, so the screens draw over it.
class MenuView : public PointerSource {
public:
    // A scene, camera or animation that does not load is left out silently.
    MenuView(const torvane::WString& sceneFile, const torvane::WString& animationFile);
    ~MenuView() override;

    // Where the menu screens find their nodes.
    torvane::Scene* GetRoot() const { return root_.get(); }
    // Plays the background on without end.
    void Update(torvane::Fixed dt);

private:
    std::unique_ptr<torvane::Scene> root_;
    std::unique_ptr<torvane::Animation> animation_;
};

}  // namespace vendrask
