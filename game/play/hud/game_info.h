#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"

namespace torvane {
class Camera;
class Node;
class XmlElement;
}  // namespace torvane

namespace vendrask {

// The display over a running level: the rolling score, the bar of what is
// left to meet, the heroes' life bar and its pulse, the timers of a timed
// weapon, bullet kind and slow-down, and the super-bomb slot. The level, the
// heroes and the objects feed it; the level updates it while it plays.
class GameInfo {
public:
    // Reads and loads the file; a file that does not load leaves a display
    // that shows nothing and ignores what it is told.
    explicit GameInfo(const torvane::WString& fileName);
    ~GameInfo();
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    // False at the first missing attribute, a scene that does not load, a
    // named animation that does not load, or an element of the ten missing.
    bool Load(const torvane::XmlElement& root);

    // Once per level; also puts the display's camera on the draw list.
    void SetMonsterCount(int32_t count);
    void MonsterRemoved();
    // Life as a fraction of the whole, 0 to 1.0.
    void SetLife(torvane::Fixed progress);
    // The icon node is named after the weapon or the bullet kind. A total of
    // 0 shows the icon with a timer that never runs out.
    void StartWeaponTime(const torvane::WString& icon, torvane::Fixed timeLeft, torvane::Fixed total);
    void StartBulletTime(const torvane::WString& icon, torvane::Fixed timeLeft, torvane::Fixed total);
    void StartSlowTime(torvane::Fixed time);
    void SetBombs(int32_t count);
    // With set, the shown score jumps to points; otherwise the target grows.
    void AddScore(int32_t points, bool set);
    void Update(torvane::Fixed dt);

    torvane::Scene* GetRoot() { return &root_; }
    torvane::Camera* GetCamera() const { return camera_; }
    const torvane::WString& GetScoreText() const { return scoreText_; }
    torvane::Fixed GetShownScore() const { return shownScore_; }
    torvane::Fixed GetTargetScore() const { return targetScore_; }
    int32_t GetTotal() const { return total_; }
    int32_t GetLeft() const { return left_; }
    bool IsLifePulseRunning() const { return lifePulse_; }
    bool IsSlowRunning() const { return slow_.running; }
    bool IsWeaponRunning() const { return weapon_.running; }
    bool IsBulletRunning() const { return bullet_.running; }

private:
    // A timed icon: the icon animation shows (1.0) or hides (0) it, the time
    // animation shows the part of the time used up.
    struct Timer {
        std::unique_ptr<torvane::Animation> icon;
        std::unique_ptr<torvane::Animation> time;
        bool running = false;
        torvane::Fixed rate;
    };

    void StartTimer(Timer& timer, const torvane::WString& iconNode, torvane::Fixed timeLeft,
                    torvane::Fixed total);
    static void UpdateTimer(Timer& timer, torvane::Fixed dt);
    void BuildScoreText();

    int32_t scoreLength_ = 0;
    torvane::Fixed shownScore_;
    torvane::Fixed scoreSpeed_;
    torvane::Fixed targetScore_;
    torvane::WString scoreText_;
    int32_t total_ = 0;
    int32_t left_ = 0;
    torvane::Scene root_;
    torvane::Camera* camera_ = nullptr;
    torvane::Node* scoreNode_ = nullptr;
    torvane::Node* scoreShadowNode_ = nullptr;
    torvane::Node* bombSlotNode_ = nullptr;
    torvane::Node* bombTextNode_ = nullptr;
    // Declared after the root: the animations go before the nodes they drive.
    std::unique_ptr<torvane::Animation> monstersCounter_;
    std::unique_ptr<torvane::Animation> heroesLife_;
    std::unique_ptr<torvane::Animation> lifeActive_;
    Timer weapon_;
    Timer bullet_;
    Timer slow_;
    bool lifePulse_ = false;
};

}  // namespace vendrask
