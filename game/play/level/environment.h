#pragma once

#include <memory>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/play/level/effect.h"
#include "game/shell/state/state_machine.h"

namespace torvane {
class Camera;
class XmlElement;
}  // namespace torvane

namespace vendrask {

// A level's scenery: a scene that cycles through day, a transition to night,
// night and the transition back, with periodic effects on top. Its root is
// the level's object layer, so objects are drawn and shaken with it.
class Environment : public StateMachine<Environment> {
public:
    static constexpr int Day = 0;
    static constexpr int Night = 1;
    static constexpr int Transition = 2;

    // A file that cannot be read leaves an environment that shows nothing and
    // never changes; one that does not load fully is not drawn.
    Environment(const torvane::WString& fileName, bool night);
    ~Environment() override;

    bool Load(const torvane::XmlElement& root);
    void Update(torvane::Fixed dt);

    torvane::Node* GetRoot() { return &root_; }
    torvane::Camera* GetCamera() const { return camera_; }
    const torvane::WString& GetFileName() const { return file_name_; }
    // Whether the file gave bytes that parse, whatever they held.
    bool IsRead() const { return read_; }
    torvane::Animation* GetTransition() const { return transition_.get(); }
    const std::vector<std::unique_ptr<Effect>>& GetEffects() const { return effects_; }

protected:
    std::unique_ptr<State<Environment>> CreateState(const int& id) override;

private:
    class PhaseState;
    class TransitionState;

    // The step in which the effects are run ahead when the level starts by
    // night: 0.1 second, as a single-precision constant gives it.
    torvane::Fixed step_ = torvane::Fixed::FromRaw(6553);
    torvane::WString file_name_;
    bool read_ = false;
    torvane::Fixed day_time_;
    torvane::Fixed night_time_;
    torvane::Fixed transition_time_;
    torvane::Scene root_{u"Environment: root"};
    torvane::Camera* camera_ = nullptr;
    bool camera_listed_ = false;
    // Time 0 is the day look, the end the night look.
    std::unique_ptr<torvane::Animation> transition_;
    std::vector<std::unique_ptr<Effect>> effects_;
};

}  // namespace vendrask
