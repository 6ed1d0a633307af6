#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/frame_rect.h"
#include "engine/core/list.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/play/level/collision_index.h"
#include "game/play/objects/message_receiver.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/state/state_machine.h"

namespace torvane {
class Camera;
class Node;
class XmlElement;
}  // namespace torvane

namespace vendrask {

class Environment;
class GameInfo;
class GameMenu;
class GameObject;
class Heroes;
class Message;

// One playing field: its scenery, the objects that live in it, their moves
// and collisions, the messages between them and the counters that decide
// when play ends. It receives every broadcast first and sees every input
// event while it exists.
class Level : public StateMachine<Level>, public MessageReceiver, public EventListener {
public:
    static constexpr int StartState = 0;
    static constexpr int IntroState = 1;
    static constexpr int PlayState = 2;
    static constexpr int EndPanelState = 3;
    static constexpr int FinishedState = 4;

    // The heroes, display and menu are lent by the game screen and outlive
    // the level.
    Level(const torvane::WString& fileName, Heroes* heroes, GameInfo* gameInfo, GameMenu* gameMenu);
    ~Level() override;

    void Update(torvane::Fixed dt);

    // No level holds more objects that can collide at once: several times
    // what a busy level holds. Every move is tested against the objects near
    // it, so a spread-out crowd costs little, but one packed into one place
    // costs the square of its size each frame: some 150 ms at this bound.
    // Objects that never collide (formations, explosions) are not counted,
    // nor the heroes' own (their shots, their column zone), which the
    // heroes' pace of fire bounds and which must always join.
    static constexpr uint32_t MaxCollidingObjects = 1200;

    // Takes ownership; null is ignored. May be called at any time, also
    // while the level walks its objects. An object of the level's data that
    // can collide, beyond MaxCollidingObjects of them, is deleted at once
    // and the answer is false.
    bool AddObject(GameObject* object);
    // The collision test of a proposed move: true when nothing was met. The
    // mover does not move; on true the caller takes the new position.
    bool MoveObject(GameObject* mover, const torvane::FixedVector* newPosition);
    // To the level, every object in list order, then the heroes; null is
    // ignored.
    void Broadcast(Message* message);
    // Told by an object of the level whenever its position changes.
    void ObjectMoved(GameObject* object) { collisions_.Moved(object); }
    // Tests compare the index's walk with the walk over the whole list.
    static void SetCollisionIndexUsed(bool used) { collision_index_used_ = used; }

    Heroes* GetHeroes() const { return heroes_; }
    GameInfo* GetGameInfo() const { return game_info_; }
    GameMenu* GetGameMenu() const { return game_menu_; }
    // Where objects hang their nodes: the scenery's root.
    torvane::Node* GetObjectLayer() const;
    Environment* GetEnvironment() const { return environment_.get(); }
    torvane::Scene* GetRoot() { return &root_; }
    torvane::Camera* GetCamera() const { return camera_; }

    void Shake(bool big);

    bool IsPlaying() const { return StateId() == PlayState; }
    bool IsInProgress() const { return StateId() == IntroState || StateId() == PlayState; }
    bool IsFinished() const { return StateId() == FinishedState; }
    bool IsRestartRequested() const { return restart_requested_; }
    void SetRestartRequested(bool restart) { restart_requested_ = restart; }
    bool IsWon() const { return won_; }
    void SetWon(bool won) { won_ = won; }
    // False when the file could not be read, lacks its scenery or its time
    // of day, or has an object that did not load: such a level is over at
    // once, lost.
    bool IsReadable() const { return readable_; }

    void ShowLevelNumber(bool show);

    torvane::Animation* GetIntro() const { return intro_.get(); }
    torvane::Animation* GetFinishGood() const { return finish_good_.get(); }
    torvane::Animation* GetFinishBad() const { return finish_bad_.get(); }
    torvane::Animation* GetShakeSmall() const { return shake_small_.get(); }
    torvane::Animation* GetShakeBig() const { return shake_big_.get(); }

    const torvane::List<GameObject*>& GetObjects() const { return objects_; }
    int32_t GetMonstersTotal() const { return monsters_total_; }
    int32_t GetMonstersKilled() const { return monsters_killed_; }
    int32_t GetMonstersLeft() const { return monsters_left_; }
    int32_t GetBonusesTotal() const { return bonuses_total_; }
    int32_t GetBonusesCollected() const { return bonuses_collected_; }
    int32_t GetBonusesLeft() const { return bonuses_left_; }
    int32_t GetHeroBulletsMissed() const { return hero_bullets_missed_; }
    int32_t GetHeroBulletsHit() const { return hero_bullets_hit_; }

    // Set by F1, cleared by every new level: play then ends as won.
    static bool IsDebugFlagSet() { return debug_flag_; }

    bool OnTimeScale(Message* message) override;
    bool OnMonsterRemoved(Message* message) override;

    void OnEvent(torvane::EventPtr event) override;
    // The debug function keys.
    void OnInput(const torvane::EventPtr& event);

protected:
    std::unique_ptr<State<Level>> CreateState(const int& id) override;

private:
    bool LoadDescription(const torvane::XmlElement& root);
    int StateId() const { return GetState() != nullptr ? GetState()->GetId() : -1; }
    GameObject* HeroesObject() const;
    void DeleteObject(torvane::List<GameObject*>::Position position);
    // Whether the object counts against MaxCollidingObjects.
    static bool Bounded(const GameObject& object);
    // The pair tests of one move against one other object: the other's
    // handler, then the mover's. True when they met.
    static bool Meet(const torvane::FrameRect& area, GameObject* mover, GameObject* other,
                     const torvane::FixedVector* newPosition);

    static inline bool debug_flag_ = false;
    static inline bool collision_index_used_ = true;

    std::unique_ptr<Environment> environment_;
    torvane::Scene root_{u"Level: root"};
    torvane::Camera* camera_ = nullptr;
    std::unique_ptr<torvane::Animation> intro_;
    std::unique_ptr<torvane::Animation> finish_good_;
    std::unique_ptr<torvane::Animation> finish_bad_;
    std::unique_ptr<torvane::Animation> shake_small_;
    std::unique_ptr<torvane::Animation> shake_big_;
    Heroes* heroes_;
    GameInfo* game_info_;
    GameMenu* game_menu_;
    CollisionIndex collisions_;
    // One candidate list for each move being tested at once (a handler may
    // move another object), kept from frame to frame; a deque, so that a
    // nested move's new list leaves the outer ones where they are.
    std::deque<std::vector<CollisionIndex::Candidate>> walks_;
    size_t walk_depth_ = 0;
    // The objects held that count against MaxCollidingObjects.
    uint32_t bounded_ = 0;
    torvane::List<GameObject*> objects_;
    int32_t monsters_total_ = 0;
    int32_t monsters_killed_ = 0;
    int32_t monsters_left_ = 0;
    int32_t bonuses_total_ = 0;
    int32_t bonuses_collected_ = 0;
    int32_t bonuses_left_ = 0;
    int32_t hero_bullets_missed_ = 0;
    int32_t hero_bullets_hit_ = 0;
    bool restart_requested_ = false;
    bool won_ = false;
    bool readable_ = false;
};

// Centre-and-size boxes; touching edges overlap.
// Half a box's size, as the overlap test takes it: the same as dividing by 2.
torvane::Fixed HalfOf(torvane::Fixed size);
bool BoxesOverlap(const torvane::FrameRect& a, const torvane::FrameRect& b);

}  // namespace vendrask
