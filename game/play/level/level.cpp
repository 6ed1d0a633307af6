/*
 * Holds a level together: it loads the description, owns the objects, steps them each frame, tests
 * their moves for collisions and passes messages among them. Objects enter through AddObject,
 * which keeps the list, the collision index and the counters in step, and they are freed in the
 * second walk of Update or in the destructor. During play an object proposes a move to MoveObject,
 * which calls the handlers of both sides when boxes overlap. Removal messages lower the counters
 * that loading and spawning raised. The current state decides whether objects are updated and
 * whether collisions and removals count.
 */
#include "game/play/level/level.h"

#include "engine/app/input_event.h"
#include "engine/core/fixed.h"
#include "engine/input/input.h"
#include "engine/xml/xml_element.h"
#include "framework/loader/xml_file.h"
#include "framework/loader/xml_values.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/level/environment.h"
#include "game/play/level/level_end_panel.h"
#include "game/play/level/level_intro_state.h"
#include "game/play/level/level_play_state.h"
#include "game/play/level/level_start_state.h"
#include "game/play/objects/clamped_sum.h"
#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/game_object.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/set_bullet_message.h"
#include "game/play/objects/set_weapon_message.h"
#include "game/play/objects/time_scale_message.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/settings.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;
using torvane::WString;

namespace {

constexpr uint32_t KeyF1 = 112;
constexpr uint32_t KeyF11 = 122;

// One debug key: the code that an input event carries, then the kind name and the time handed on
// in the message it broadcasts.
struct KindKey {
    uint32_t code;
    const char* kind;
    double time;
};

const KindKey WeaponKeys[] = {
    {113, "Weapon_Singly", 0.0},
    {114, "Weapon_Semi_Automatic", 10.0},
    {115, "Weapon_Automatic", 10.0},
};
const KindKey BulletKeys[] = {
    {116, "Bullet_Ball", 0.0},
    {117, "Bullet_Rocket", 10.0},
    {118, "Bullet_Ball_Twice", 10.0},
    {119, "Bullet_Rocket_Twice", 10.0},
};

// A collision box is kept relative to its object's position, so only the centre is shifted; the
// size stays as it is.
FrameRect MovedBy(const FrameRect& box, const FixedVector& position) {
    return FrameRect(box.first + position, box.second);
}

// A missing animation counts as finished, so a shake that did not load is never advanced.
bool AtEnd(const torvane::Animation* animation) {
    return animation == nullptr || animation->GetTime() == animation->GetDuration();
}

// Returns null when the file does not load. With a null node the animation is returned unbound.
std::unique_ptr<torvane::Animation> LoadBound(const char* name, torvane::Node* node) {
    std::unique_ptr<torvane::Animation> animation = torvane::LoadAnimationFile(WString(name));
    if (animation && node != nullptr) animation->Bind(node, true);
    return animation;
}

}  // namespace

Fixed HalfOf(Fixed size) {
    // Halving by a shift, exact wherever the division's 16-bit shift of the
    // dividend does not wrap; beyond that the division itself.
    constexpr int64_t kExact = int64_t{1} << 47;
    // Shifting a dividend left by 16 bits fits in 64 bits from -2^47 up to just below 2^47, hence
    // the inclusive lower and exclusive upper bound. A size of 3 has the raw value 196608 and
    // gives 98304, which is 1.5.
    if (size.raw >= -kExact && size.raw < kExact) return Fixed::FromRaw(size.raw / 2);
    return size / Fixed(2);
}

// Looks for a gap on each axis. A box centred at x 0 with width 4 ends at 2; one centred at 5 with
// width 6 starts at 2, so they meet on that axis, while at centre 6 it starts at 3 and they do
// not.
bool BoxesOverlap(const FrameRect& a, const FrameRect& b) {
    const Fixed a_half_w = HalfOf(a.second.x), a_half_h = HalfOf(a.second.y);
    const Fixed b_half_w = HalfOf(b.second.x), b_half_h = HalfOf(b.second.y);
    if (a.first.x + a_half_w < b.first.x - b_half_w) return false;
    if (a.first.x - a_half_w > b.first.x + b_half_w) return false;
    if (a.first.y + a_half_h < b.first.y - b_half_h) return false;
    if (a.first.y - a_half_h > b.first.y + b_half_h) return false;
    return true;
}

// The order matters: the environment must exist before the shake animations load, because they are
// bound to its root. While the description loads there is no state yet, so a move proposed by an
// object at that time is accepted untested.
Level::Level(const WString& fileName, Heroes* heroes, GameInfo* gameInfo, GameMenu* gameMenu)
    : heroes_(heroes), game_info_(gameInfo), game_menu_(gameMenu) {
    debug_flag_ = false;
    bool loaded = false;
    torvane::ReadXmlFile(
        fileName, [this, &loaded](const torvane::XmlElement& root) { loaded = LoadDescription(root); });
    // A level whose file is missing or names no scenery still gets an empty
    // one, so that objects and heroes always have a layer to join. One whose
    // loading stopped part way would be played without the rest of its
    // objects, and won early: it is as broken as one that cannot be read.
    readable_ = loaded && environment_ != nullptr;
    if (!environment_) environment_ = std::make_unique<Environment>(WString(), false);

    torvane::LoadSceneFile(u"level/level.scene", root_);
    camera_ = root_.FindCamera(u"camera");
    intro_ = LoadBound("level/animation/intro.anim", &root_);
    finish_good_ = LoadBound("level/animation/finish_good.anim", &root_);
    finish_bad_ = LoadBound("level/animation/finish_bad.anim", &root_);
    shake_small_ = LoadBound("level/animation/shake_small.anim", GetObjectLayer());
    shake_big_ = LoadBound("level/animation/shake_big.anim", GetObjectLayer());
    // The end of a shake is its resting place; left at the start, Update would play both shakes as
    // the level opens.
    if (shake_small_) shake_small_->SetProgress(Fixed(1));
    if (shake_big_) shake_big_->SetProgress(Fixed(1));
    if (ViewManager::Instance() != nullptr) ViewManager::Instance()->AddCamera(camera_);
    ChangeState(StartState);
    if (torvane::Input::Instance() != nullptr) torvane::Input::Instance()->SetMouseExclusive(true);
    if (torvane::SoundManager::Instance() != nullptr && Settings::Instance() != nullptr) {
        torvane::SoundManager::Instance()->SetEffectsVolume(Settings::Instance()->VolumeSound);
    }
}

// Takes things down from the users to what they use. The camera leaves the view manager while its
// scene still stands, and the environment goes last, because objects hang their nodes under its
// root and the shakes are bound to it.
Level::~Level() {
    if (ViewManager::Instance() != nullptr) ViewManager::Instance()->RemoveCamera(camera_);
    for (auto position = objects_.Begin(); position != objects_.End(); ++position) {
        if (*position != nullptr) DeleteObject(position);
    }
    if (heroes_ != nullptr) heroes_->Reset();
    if (torvane::Input::Instance() != nullptr) torvane::Input::Instance()->SetMouseExclusive(false);
    objects_.Clear();
    intro_.reset();
    finish_good_.reset();
    finish_bad_.reset();
    shake_small_.reset();
    shake_big_.reset();
    root_.DeleteChildren();
    environment_.reset();
}

// Stops at the first thing that fails and answers false; the environment and the objects made up
// to then stay in the level.
bool Level::LoadDescription(const torvane::XmlElement& root) {
    WString environment;
    WString initial_time;
    if (!root.GetAttribute(u"Environment", environment)) return false;
    if (!root.GetAttribute(u"InitialTime", initial_time)) return false;
    environment_.reset();
    // Any text other than Day starts the level by night.
    environment_ = std::make_unique<Environment>(environment, !(initial_time == WString(u"Day")));

    WString music;
    root.GetAttribute(u"Music", music);
    if (torvane::SoundManager::Instance() != nullptr && Constants::Instance() != nullptr) {
        const Constants* constants = Constants::Instance();
        torvane::SoundManager::Instance()->PlayMusic(torvane::ParseInt(music) != 0 ? constants->GameTheme02
                                                                                   : constants->GameTheme01);
    }

    for (const auto& child : root.GetChildren()) {
        std::unique_ptr<GameObject> object = CreateCreature(child->GetName());
        if (!object) return false;
        if (!object->Load(child)) return false;
        // Ownership passes to AddObject, which deletes the object itself if it refuses it. A
        // refusal for lack of room does not fail the load.
        AddObject(object.release());
    }

    if (game_info_ != nullptr) {
        // Must follow the loop, as the totals grow with each AddObject. With 30 monsters and 5
        // bonuses the display is told 35; with none at all it is told 1.
        const int32_t count = ClampedSum(monsters_total_, bonuses_total_);
        game_info_->SetMonsterCount(count != 0 ? count : 1);
    }
    return true;
}

// Defined here because the header only declares Heroes, and the conversion to its base class needs
// the full type.
GameObject* Level::HeroesObject() const {
    return heroes_;
}

torvane::Node* Level::GetObjectLayer() const {
    return environment_ ? environment_->GetRoot() : nullptr;
}

// The count query and the bound are settled before anything is stored, so a refused object never
// reaches the list or the index.
bool Level::AddObject(GameObject* object) {
    if (object == nullptr) return false;
    CountQueryMessage query;
    const bool answered = object->OnCountQuery(&query);
    const bool bounded = Bounded(*object);
    if (bounded && bounded_ >= MaxCollidingObjects) {
        // A spawn that its formation counted in advance will never come, so
        // it leaves the counts; anything else had not been counted yet, and
        // what answers no count query was never counted by anyone.
        if (answered && object->GetOwner() != nullptr) {
            if (query.kind == CountQueryMessage::KindMonster) {
                // Total and left drop together: a formation that announced 8 and has one spawn
                // refused leaves 7 to wait for. Otherwise the level would go on counting a monster
                // that cannot be removed.
                monsters_total_ = ClampedSum(monsters_total_, -1);
                monsters_left_ = ClampedSum(monsters_left_, -1);
            } else if (query.kind == CountQueryMessage::KindBonus) {
                bonuses_total_ = ClampedSum(bonuses_total_, -1);
                bonuses_left_ = ClampedSum(bonuses_left_, -1);
            }
        }
        delete object;
        return false;
    }
    if (query.kind == CountQueryMessage::KindMonster) {
        // One object may stand for several: an answer of 8 raises both counters by 8 at once.
        monsters_total_ = ClampedSum(monsters_total_, query.count);
        monsters_left_ = ClampedSum(monsters_left_, query.count);
    } else if (query.kind == CountQueryMessage::KindBonus) {
        bonuses_total_ = ClampedSum(bonuses_total_, query.count);
        bonuses_left_ = ClampedSum(bonuses_left_, query.count);
    }
    // DeleteObject takes this back by asking Bounded again, so an object has to give the same
    // answer for as long as it is listed.
    if (bounded) ++bounded_;
    object->SetLevel(this);
    objects_.PushBack(object);
    collisions_.Add(object);
    return true;
}

bool Level::Bounded(const GameObject& object) {
    return object.MayCollide() && !object.IsHeroesOwn();
}

// Frees the object but leaves a null entry in the list, so a walk in progress keeps its position;
// the caller erases the entry or clears the list. The slot and the bound are read first, as both
// need the living object.
void Level::DeleteObject(torvane::List<GameObject*>::Position position) {
    // The object stays findable while its destructor runs, as it stays listed.
    const uint32_t slot = CollisionIndex::SlotOf(*position);
    if (Bounded(**position)) --bounded_;
    delete *position;
    *position = nullptr;
    collisions_.Remove(slot);
}

// The state goes first, so a change made in this frame already decides below whether the objects
// are updated. The heroes are updated in every state.
void Level::Update(Fixed dt) {
    if (GetState() != nullptr) {
        GetState()->Update(dt);
        ChangeState(GetState()->GetNext());
    }
    if (environment_) environment_->Update(dt);
    if (HeroesObject() != nullptr) HeroesObject()->Update(dt);

    const int state = StateId();
    if (state == PlayState || state == EndPanelState) {
        if (game_info_ != nullptr) game_info_->Update(dt);
        for (auto position = objects_.Begin(); position != objects_.End(); ++position) {
            GameObject* object = *position;
            if (object != nullptr && object->IsAlive()) object->Update(dt);
        }
        // Removal is a separate walk after all updates, so an object that dies while another is
        // being updated stays valid memory until everyone has had their turn.
        for (auto position = objects_.Begin(); position != objects_.End();) {
            GameObject* object = *position;
            if (object != nullptr && object->IsAlive()) {
                ++position;
                continue;
            }
            if (object != nullptr) DeleteObject(position);
            position = objects_.Erase(position);
        }
    }

    // The big shake has precedence, and the small one stands still until it is over.
    if (!AtEnd(shake_big_.get())) {
        shake_big_->AdvanceClamped(dt);
    } else if (!AtEnd(shake_small_.get())) {
        shake_small_->AdvanceClamped(dt);
    }
}

// The area is the mover's box at the proposed place. Objects without a collision box are passed
// over, and the handlers run only when the boxes overlap.
bool Level::Meet(const FrameRect& area, GameObject* mover, GameObject* other,
                 const FixedVector* newPosition) {
    if (other == nullptr || other == mover) return false;
    const FrameRect* other_box = other->GetCollisionBox();
    if (other_box == nullptr) return false;
    // Copied: a handler may move the other object.
    const FixedVector q = *other->GetPosition();
    if (!BoxesOverlap(area, MovedBy(*other_box, q))) return false;
    other->Collide(mover, newPosition);
    mover->Collide(other, &q);
    return true;
}

bool Level::MoveObject(GameObject* mover, const FixedVector* newPosition) {
    // Outside play nothing collides, so a move is granted without calling a handler; the same goes
    // for a mover without a box.
    if (StateId() != PlayState || mover == nullptr) return true;
    const FrameRect* mover_box = mover->GetCollisionBox();
    if (mover_box == nullptr) return true;
    const FrameRect a = MovedBy(*mover_box, *newPosition);
    bool collided = false;
    if (collision_index_used_ && CollisionIndex::Answers(a)) {
        // The objects near the move, in list order. Handlers may move, add or
        // remove objects; then what is left of the walk is asked for again,
        // so each object is met where it stands when the walk reaches it.
        if (walks_.size() == walk_depth_) walks_.emplace_back();
        std::vector<CollisionIndex::Candidate>& near = walks_[walk_depth_++];
        collisions_.Collect(a, 0, near);
        uint64_t version = collisions_.Version();
        for (size_t i = 0; i < near.size(); ++i) {
            if (!Meet(a, mover, near[i].object, newPosition)) continue;
            collided = true;
            // Checked only after a meeting, since that is when handlers have run.
            if (collisions_.Version() != version) {
                version = collisions_.Version();
                collisions_.Collect(a, near[i].order, near);
                // The loop's increment wraps this to 0, so the walk goes on with the first entry
                // of the new list.
                i = static_cast<size_t>(-1);
            }
        }
        --walk_depth_;
    } else {
        for (auto position = objects_.Begin(); position != objects_.End(); ++position) {
            if (Meet(a, mover, *position, newPosition)) collided = true;
        }
    }
    GameObject* heroes = HeroesObject();
    // The heroes are tested apart from the list, whichever walk was used. When they are the mover
    // themselves, this part is skipped.
    if (heroes != nullptr && heroes != mover && heroes->GetCollisionBox() != nullptr) {
        const FixedVector h = *heroes->GetPosition();
        if (BoxesOverlap(a, MovedBy(*heroes->GetCollisionBox(), h))) {
            mover->Collide(heroes, &h);
            heroes->Collide(mover, newPosition);
            collided = true;
        }
    }
    return !collided;
}

// Null entries are skipped, but an object that is no longer alive still gets the message until
// Update removes it.
void Level::Broadcast(Message* message) {
    if (message == nullptr) return;
    message->DeliverTo(static_cast<MessageReceiver*>(this));
    for (auto position = objects_.Begin(); position != objects_.End(); ++position) {
        if (*position != nullptr) message->DeliverTo(*position);
    }
    if (HeroesObject() != nullptr) message->DeliverTo(HeroesObject());
}

// A big shake restarts both animations, and since Update plays the big one first, the small one
// follows it. A small shake starts only when both are at rest, so it never cuts into one that is
// running.
void Level::Shake(bool big) {
    if (big) {
        if (shake_big_) shake_big_->SetProgress(Fixed());
        if (shake_small_) shake_small_->SetProgress(Fixed());
        return;
    }
    if (AtEnd(shake_big_.get()) && AtEnd(shake_small_.get()) && shake_small_)
        shake_small_->SetProgress(Fixed());
}

// Does nothing unless both text nodes are found. The sequence counts from zero, so location 0 and
// level 4 read as Location :1 and Level :5. Hiding leaves the text itself unchanged.
void Level::ShowLevelNumber(bool show) {
    torvane::Node* text = root_.FindByName(u"level_number_text", true);
    torvane::Node* shadow = root_.FindByName(u"level_number_text_shadow", true);
    if (text == nullptr || shadow == nullptr) return;
    if (show && LevelSequence::Instance() != nullptr) {
        const LevelSequence* sequence = LevelSequence::Instance();
        WString number(u"Location :");
        number.Append(torvane::IntToText(sequence->GetCurrentLocation() + 1, 10));
        number.Append(WString(u"  Level :"));
        number.Append(torvane::IntToText(sequence->GetCurrentLevelInLocation() + 1, 10));
        text->SetString(torvane::Key(torvane::SceneKey::String), number);
        shadow->SetString(torvane::Key(torvane::SceneKey::String), number);
    }
    text->SetBool(torvane::Key(torvane::SceneKey::Visibility), show);
    shadow->SetBool(torvane::Key(torvane::SceneKey::Visibility), show);
}

bool Level::OnTimeScale(Message* message) {
    if (StateId() != PlayState) return false;
    if (game_info_ != nullptr) game_info_->StartSlowTime(static_cast<TimeScaleMessage*>(message)->time);
    return true;
}

// Counts only during play, so the figures stand still once it is over. The flag separates kills
// from other removals, but the number left falls either way: of 10 monsters, 7 removed with the
// flag and 3 without give 7 killed and 0 left.
bool Level::OnMonsterRemoved(Message* message) {
    if (StateId() != PlayState) return false;
    const auto* removed = static_cast<MonsterRemovedMessage*>(message);
    switch (removed->kind) {
        case MonsterRemovedMessage::KindMonster:
            if (removed->flag) ++monsters_killed_;
            --monsters_left_;
            break;
        case MonsterRemovedMessage::KindBonus:
            if (removed->flag) ++bonuses_collected_;
            --bonuses_left_;
            break;
        case MonsterRemovedMessage::KindHeroBullet:
            if (removed->flag) {
                ++hero_bullets_hit_;
            } else {
                ++hero_bullets_missed_;
            }
            break;
    }
    return true;
}

void Level::OnEvent(torvane::EventPtr event) {
    OnInput(event);
}

void Level::OnInput(const torvane::EventPtr& event) {
    // The cast below is reached only for events of the key down type.
    if (!event || event->type != torvane::kEventDown) return;
    const uint32_t code = static_cast<const torvane::InputEvent*>(event.get())->code;
    if (code == KeyF1) {
        debug_flag_ = true;
        return;
    }
    for (const KindKey& key : WeaponKeys) {
        if (key.code != code) continue;
        SetWeaponMessage message(WString(key.kind), Fixed(key.time));
        Broadcast(&message);
        return;
    }
    for (const KindKey& key : BulletKeys) {
        if (key.code != code) continue;
        SetBulletMessage message(WString(key.kind), Fixed(key.time));
        Broadcast(&message);
        return;
    }
    if (code == KeyF11) {
        // Monsters are gathered first and damaged afterwards, so no damage handler runs while the
        // broadcast is still walking the objects. Each gets a message of its own, so nothing one
        // handler writes into it reaches the next.
        CollectMonstersMessage collect;
        Broadcast(&collect);
        for (GameObject* monster : collect.monsters) {
            DamageMessage damage(1000);
            monster->OnDamage(&damage);
        }
    }
}

// The finished state needs no class of its own and uses the plain base state. An unknown id throws
// instead of leaving the level without a state.
std::unique_ptr<State<Level>> Level::CreateState(const int& id) {
    switch (id) {
        case StartState:
            return std::make_unique<LevelStartState>(this);
        case IntroState:
            return std::make_unique<LevelIntroState>(this);
        case PlayState:
            return std::make_unique<LevelPlayState>(this);
        case EndPanelState:
            return std::make_unique<LevelEndPanel>(this);
        case FinishedState:
            return std::make_unique<State<Level>>(this, FinishedState);
    }
    throw "Level: Unknown state change";
}

}  // namespace vendrask
