/*
 * Builds the heroes from a data file and then runs them frame by frame through a set of states.
 * Update lets the current state work and name its successor, then advances the hit animation,
 * weapon and timers, and last turns mouse input into shots, bombs and cursor moves. Messages and
 * bullet hits come in from outside and count only in the play state. The idle state, whose
 * constructor resets much of what is held here, is entered at the end of loading and again between
 * levels. Score, life, bombs, weapon and bullet pass to and from the active profile through
 * StoreProgress and RestoreProgress.
 */
#include "game/play/heroes/heroes.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/xml/xml_document.h"
#include "engine/xml/xml_element.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "game/play/heroes/heroes_finish_state.h"
#include "game/play/heroes/heroes_grief_state.h"
#include "game/play/heroes/heroes_idle_state.h"
#include "game/play/heroes/heroes_intro_state.h"
#include "game/play/heroes/heroes_play_state.h"
#include "game/play/hud/game_info.h"
#include "game/play/hud/game_menu.h"
#include "game/play/level/column_zone.h"
#include "game/play/level/level.h"
#include "game/play/objects/clamped_sum.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/set_bullet_message.h"
#include "game/play/objects/set_weapon_message.h"
#include "game/play/objects/spawn.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/weapon.h"
#include "game/play/weapons/weapon_table.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/data_file.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/settings.h"
#include "platform/input_devices.h"

namespace vendrask {

using torvane::Animation;
using torvane::Fixed;
using torvane::FixedVector;
using torvane::Key;
using torvane::Node;
using torvane::SceneKey;
using torvane::WString;
using torvane::XmlElement;

namespace {

// False both for a missing attribute and for text that does not parse; Load gives up on either.
bool ReadFixed(const XmlElement& element, const char16_t* name, Fixed& field) {
    WString text;
    if (!element.GetAttribute(name, text)) return false;
    return torvane::ParseFixed(text, field);
}

// The value itself while it lies within the integer half of the screen
// size either side of 0; beyond it, the exact half with the value's sign.
Fixed ClampToHalf(Fixed value, int32_t size) {
    // For an odd size the two halves differ: with size 767, a value of 383 is kept, while 383.2
    // lies beyond the integer half and becomes 383.5.
    const Fixed integerHalf(size / 2);
    if (Fixed::Abs(value) <= integerHalf) return value;
    const Fixed half = Fixed::Divide(Fixed(size), Fixed(2));
    return value < Fixed() ? -half : half;
}

// The settings' mouse factor within the range that the options offer, so
// that settings that say 0 (those of a fresh install) still steer. Without a
// range that steers (one of 0 at its low end, say) the factor is taken as it
// is, and 0 as 1.
Fixed MouseFactor() {
    const Settings* settings = Settings::Instance();
    const Fixed factor = settings ? settings->MouseSensivity : Fixed(1);
    const Constants* constants = Constants::Instance();
    if (constants && constants->HasCursorRange())
        return std::max(std::min(factor, constants->CursorKoefMax), constants->CursorKoefMin);
    return factor != Fixed() ? factor : Fixed(1);
}

}  // namespace

Heroes::Heroes(const WString& fileName) : root_(u"Heroes: root") {
    // Both buttons start as released, so the first report of a pressed one counts as a change in
    // DispatchMouseButtons.
    bindings_.push_back({0, 0, &Heroes::OnFireButton});
    bindings_.push_back({1, 0, &Heroes::OnBombButton});
    torvane::XmlDocument document;
    if (ReadDataFile(fileName, document)) loaded_ = Load(document.GetRoot());
    // Heroes whose file did not load still rest in their idle state.
    if (!GetState()) ChangeState(IdleState);
}

Heroes::~Heroes() {
    // Whatever happened to the level, the nodes go with the heroes' own tree.
    AttachNodes(&root_);
}

int Heroes::GetStateId() const {
    return GetState() ? GetState()->GetId() : -1;
}

// Works in an order that later steps rely on: numbers first, then the scene and animations from
// the child elements, then the nodes found in that scene, then the animations bound to those
// nodes. Only after that are the idle state, weapon and bullet set, as they use all of it.
bool Heroes::Load(const XmlElement* element) {
    if (!element) return false;
    WString lifeText;
    if (!element->GetAttribute(u"Life", lifeText)) return false;
    // Life is divided by and must be able to reach 0 from above; a refused
    // value is not kept, so life always stays within 0 ... maxLife.
    const int32_t maxLife = torvane::ParseInt(lifeText);
    if (maxLife <= 0) return false;
    maxLife_ = maxLife;
    const struct {
        const char16_t* name;
        Fixed* field;
    } attributes[] = {
        {u"CollisionPosX", &collisionBox_.first.x},
        {u"CollisionPosY", &collisionBox_.first.y},
        {u"CollisionSizeX", &collisionBox_.second.x},
        {u"CollisionSizeY", &collisionBox_.second.y},
        {u"ColumnPosX", &columnBox_.first.x},
        {u"ColumnPosY", &columnBox_.first.y},
        {u"ColumnWidth", &columnBox_.second.x},
        {u"ColumnHeight", &columnBox_.second.y},
        {u"MinRange", &minRange_},
        {u"MaxRange", &maxRange_},
        {u"Default", &defaultShift_},
        {u"PlatformAnimKoef", &platformAnimKoef_},
        {u"TradlemanAnimKoef", &tradlemanAnimKoef_},
    };
    // Each attribute in the table is required, and the fields before a failing one have already
    // been overwritten.
    for (const auto& attribute : attributes) {
        if (!ReadFixed(*element, attribute.name, *attribute.field)) return false;
    }
    // Both divide the platform's movement; 0 divides to 0, an animation
    // that stands still.

    const struct {
        const char16_t* name;
        WString* field;
    } names[] = {
        {u"DefaultWeapon", &defaultWeapon_},   {u"DefaultBullet", &defaultBullet_},
        {u"SuperBullet", &superBulletKind_},   {u"ExplosionOnDamage", &explosionOnDamage_},
        {u"ExplosionOnFly", &explosionOnFly_},
    };
    const struct {
        const char16_t* name;
        std::unique_ptr<Animation>* animation;
    } animations[] = {
        {u"Intro", &intro_},
        {u"Tradleman", &tradleman_},
        {u"Platform", &platform_},
        {u"Life", &lifeBar_},
        {u"Hit", &hit_},
        {u"Win", &win_},
        {u"DieColumn", &dieColumn_},
        {u"DiePlatform", &diePlatform_},
    };
    for (const auto& child : element->GetChildren()) {
        const WString& name = child->GetName();
        // These texts are optional: without the child the field keeps its value and loading goes
        // on. If a child appears twice, the last one wins.
        for (const auto& text : names) {
            if (name == text.name) *text.field = child->GetText();
        }
        if (name == u"Scene" && !torvane::LoadSceneFile(child->GetText(), root_)) return false;
        for (const auto& animation : animations) {
            if (name != animation.name) continue;
            *animation.animation = torvane::LoadAnimationFile(child->GetText());
            if (!*animation.animation) return false;
        }
    }
    // Every animation is used without asking.
    for (const auto& animation : animations) {
        // The loop above sees only animations that have a child element; this check catches those
        // that the file never mentions.
        if (!*animation.animation) return false;
    }

    heroesNode_ = root_.FindByName(u"heroes", true);
    platformNode_ = root_.FindByName(u"platform", true);
    tradlemanNode_ = root_.FindByName(u"tradleman", true);
    if (!heroesNode_ || !platformNode_ || !tradlemanNode_) return false;
    // Taken before anything moves the platform. The idle state returns it here before adding
    // defaultShift_, so the shift does not pile up from level to level.
    platformHome_ = FixedVector(platformNode_->GetX(), platformNode_->GetY());
    cursorNode_ = root_.FindByName(u"cursor", true);
    menuAnchorNode_ = root_.FindByName(u"menu_button_anchor", true);

    Node* menuNode = menuAnchorNode_ ? menuAnchorNode_->FindByName(u"menu_button", true) : nullptr;
    // The heroes pass themselves twice, since they are both the source of the pointer position and
    // the listener for highlight changes.
    menuButton_ = std::make_unique<Button>(this, this, menuNode, Fixed(120), Fixed(30),
                                           u"menu/animation/button_highlight", u"menu/animation/button_press",
                                           WString());

    for (auto* animation :
         {intro_.get(), lifeBar_.get(), hit_.get(), win_.get(), dieColumn_.get(), diePlatform_.get()})
        animation->Bind(heroesNode_, true);
    platform_->Bind(platformNode_, true);
    tradleman_->Bind(tradlemanNode_, true);
    // Starts as already finished, because OnCollideBullet restarts the animation only from its end
    // and Update advances it only before its end.
    hit_->SetProgress(Fixed(1));

    ChangeState(IdleState);
    // The weapon must come before the bullet, since SetBullet does nothing without a weapon.
    SetWeapon(defaultWeapon_, Fixed(), Fixed());
    SetBullet(defaultBullet_, Fixed(), Fixed());
    return true;
}

// Creating a state can itself change the heroes: the idle state does its whole reset in its
// constructor.
std::unique_ptr<State<Heroes>> Heroes::CreateState(const int& id) {
    switch (id) {
        case IdleState:
            return std::make_unique<HeroesIdleState>(this);
        case IntroState:
            return std::make_unique<HeroesIntroState>(this);
        case PlayState:
            return std::make_unique<HeroesPlayState>(this);
        case GriefState:
            return std::make_unique<HeroesGriefState>(this);
        case FinishState:
            return std::make_unique<HeroesFinishState>(this);
        default:
            // This throws a string literal, which a handler for std::exception does not catch. A
            // new state id needs its own case above.
            throw "Heroes: Unknown state change";
    }
}

// Null outside a level, so callers test the result and keep the heroes' own values up to date
// either way.
GameInfo* Heroes::Display() const {
    return level_ ? level_->GetGameInfo() : nullptr;
}

// With maxLife_ 120, a life of 30 gives 0.25.
Fixed Heroes::LifeFraction(int32_t life) const {
    return Fixed::Divide(Fixed(life), Fixed(maxLife_));
}

void Heroes::SetCursorVisible(bool visible) {
    if (cursorNode_) cursorNode_->SetBool(Key(SceneKey::Visibility), visible);
}

// Moves the nodes between the level's object layer, where OnAddedToLevel puts them, and the
// heroes' own root, where the idle state and the destructor bring them back. A null parent leaves
// them where they are.
void Heroes::AttachNodes(Node* parent) {
    if (!parent) return;
    for (Node* node : {heroesNode_, cursorNode_, menuAnchorNode_}) parent->AddChild(node);
}

void Heroes::AddScore(int32_t points) {
    score_ = ClampedSum(score_, points);
    // The display gets just the new points, with false; RestoreProgress hands it the whole score,
    // with true.
    if (GameInfo* info = Display()) info->AddScore(points, false);
}

void Heroes::AddBombs(int32_t count) {
    // The sum is made in 64 bits so that it cannot wrap before the clamp: 2 bombs and a count of
    // -5 give 0, and adding to INT32_MAX stays there.
    bombs_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{bombs_} + count, 0, INT32_MAX));
    if (GameInfo* info = Display()) info->SetBombs(bombs_);
}

void Heroes::Finish(bool won) {
    if (won) ChangeState(FinishState);
}

void Heroes::Reset() {
    ChangeState(IdleState);
}

void Heroes::SetWeapon(const WString& name, Fixed timeLeft, Fixed timeTotal) {
    WeaponTable* table = WeaponTable::Instance();
    std::unique_ptr<Weapon> next = table ? table->Create(name) : nullptr;
    // The bullet kind belongs to the weapon, so it is carried over before the old weapon is
    // destroyed; otherwise a weapon change would also lose the current bullet.
    if (next && weapon_) next->SetBulletKind(weapon_->GetBulletKind());
    weapon_ = std::move(next);
    weaponAtDefault_ = name == defaultWeapon_;
    weaponTimeLeft_ = timeLeft;
    weaponTimeTotal_ = timeTotal;
    if (weapon_) weapon_->Attach(this);
    if (GameInfo* info = Display()) info->StartWeaponTime(name, timeLeft, timeTotal);
    // DispatchMouseButtons reports only changes, so a button held through the swap sends no new
    // press. The new weapon has to be told here to go on firing.
    if (fireHeld_ && weapon_) weapon_->SetFiring(true);
}

void Heroes::SetBullet(const WString& name, Fixed timeLeft, Fixed timeTotal) {
    if (!weapon_ || name == superBulletKind_) return;
    bulletAtDefault_ = name == defaultBullet_;
    bulletTimeLeft_ = timeLeft;
    bulletTimeTotal_ = timeTotal;
    weapon_->SetBulletKind(name);
    if (GameInfo* info = Display()) info->StartBulletTime(name, timeLeft, timeTotal);
}

bool Heroes::OnSetWeapon(Message* message) {
    if (GetStateId() != PlayState) return false;
    const auto* weapon = static_cast<SetWeaponMessage*>(message);
    // The time is passed both as what is left and as the total, so the countdown starts full.
    // OnSetBullet does the same.
    SetWeapon(weapon->kind, weapon->time, weapon->time);
    return true;
}

bool Heroes::OnSetBullet(Message* message) {
    if (GetStateId() != PlayState) return false;
    const auto* bullet = static_cast<SetBulletMessage*>(message);
    SetBullet(bullet->kind, bullet->time, bullet->time);
    return true;
}

bool Heroes::OnDamage(Message* message) {
    if (GetStateId() != PlayState) return false;
    // The 64-bit difference cannot overflow, whatever the damage. With maxLife_ 100, life 20 and
    // damage 50 give 0 and start the grief state; life 90 and damage -30 give 100.
    const int64_t life = int64_t{life_} - static_cast<DamageMessage*>(message)->damage;
    life_ = static_cast<int32_t>(std::clamp<int64_t>(life, 0, maxLife_));
    if (life_ == 0) ChangeState(GriefState);
    return true;
}

// The heroes do nothing themselves here: they hand themselves to the other object, whose own
// OnCollideHeroes decides what the contact means.
void Heroes::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideHeroes(this, position);
}

void Heroes::OnCollideBullet(GameObject* other, const FixedVector* position) {
    auto* bullet = static_cast<Bullet*>(other);
    if (GetStateId() != PlayState || bullet->GetOwner() != Bullet::OwnerEnemies) return;
    if (level_) level_->Shake(false);
    DamageMessage damage(bullet->GetDamage());
    // This may already switch to the grief state. The explosion and the hit animation below still
    // follow, so the fatal bullet shows them too.
    OnDamage(&damage);
    SpawnAt(level_, explosionOnDamage_, Midpoint(*position, *bullet->GetPosition()));
    // A running hit animation is left alone, so that quick hits in a row do not hold it at its
    // first frame.
    if (hit_ && hit_->GetTime() == hit_->GetDuration()) {
        hit_->SetProgress(Fixed());
        if (weapon_) weapon_->RewindHitIfDone();
    }
}

void Heroes::OnAddedToLevel() {
    if (!level_) return;
    AttachNodes(level_->GetObjectLayer());
    // release() gives the zone up to the level, and the heroes keep no pointer to it.
    level_->AddObject(std::make_unique<ColumnZone>(explosionOnFly_, columnBox_).release());
    ChangeState(IntroState);
}

void Heroes::StoreProgress() {
    Profiles* profiles = Profiles::Instance();
    if (!profiles) return;
    // The whole profile is read first and written back, so fields not set below keep their stored
    // values.
    Profile profile = profiles->GetProfile(profiles->GetActive());
    profile.Life = life_;
    profile.Score = score_;
    profile.Weapon = weapon_ ? weapon_->GetName() : defaultWeapon_;
    profile.Bullet = weapon_ ? weapon_->GetBulletKind() : defaultBullet_;
    profile.WeaponTime = weaponTimeLeft_;
    profile.WeaponTimeTotal = weaponTimeTotal_;
    profile.BulletTime = bulletTimeLeft_;
    profile.BulletTimeTotal = bulletTimeTotal_;
    profile.SuperBomb = bombs_;
    profiles->SetProfile(profile, profiles->GetActive());
    profiles->Save();
}

void Heroes::RestoreProgress() {
    Profiles* profiles = Profiles::Instance();
    const Profile profile = profiles ? profiles->GetProfile(profiles->GetActive()) : Profile();
    GameInfo* info = Display();
    // A stored life of 0 or less means a full one, and a life above maxLife_ is cut to it.
    life_ = profile.Life > 0 ? std::min(profile.Life, maxLife_) : maxLife_;
    if (info) info->SetLife(LifeFraction(life_));
    score_ = profile.Score;
    if (info) info->AddScore(score_, true);
    bombs_ = std::max(profile.SuperBomb, 0);
    if (info) info->SetBombs(bombs_);
    // An empty name stands for the default weapon, which has no countdown. The weapon is restored
    // before the bullet, because SetWeapon carries the old bullet kind over and SetBullet needs a
    // weapon to act on.
    if (profile.Weapon.size() != 0) {
        SetWeapon(profile.Weapon, profile.WeaponTime, profile.WeaponTimeTotal);
    } else {
        SetWeapon(defaultWeapon_, Fixed(), Fixed());
    }
    if (profile.Bullet.size() != 0) {
        SetBullet(profile.Bullet, profile.BulletTime, profile.BulletTimeTotal);
    } else {
        SetBullet(defaultBullet_, Fixed(), Fixed());
    }
}

void Heroes::Update(Fixed dt) {
    if (State<Heroes>* state = GetState()) {
        state->Update(dt);
        // The state is fetched afresh, so the next id comes from whichever state is current after
        // the update, not from the pointer taken before it.
        ChangeState(GetState()->GetNext());
    }
    if (hit_ && hit_->GetTime() != hit_->GetDuration()) hit_->AdvanceClamped(dt);
    if (weapon_) weapon_->Update(dt);
    if (!weaponAtDefault_ && GetStateId() == PlayState) {
        weaponTimeLeft_ -= dt;
        // The time must fall below 0, so reaching exactly 0 lasts one more frame: with 1 left and
        // frames of 0.5, the default returns in the third frame.
        if (weaponTimeLeft_ < Fixed()) {
            SetWeapon(defaultWeapon_, Fixed(), Fixed());
            weaponAtDefault_ = true;
        }
    }
    if (!bulletAtDefault_ && GetStateId() == PlayState) {
        bulletTimeLeft_ -= dt;
        if (bulletTimeLeft_ < Fixed()) {
            SetBullet(defaultBullet_, Fixed(), Fixed());
            // SetBullet returns early without a weapon and then leaves the flag alone; setting it
            // here ends the countdown in that case too.
            bulletAtDefault_ = true;
        }
    }
    platform::MouseState mouse{};
    torvane::Input* input = torvane::Input::Instance();
    // ReadMouse stands before the state test, so the mouse is read in every state although the
    // result is used only in play.
    if (input && input->ReadMouse(&mouse) && GetStateId() == PlayState) {
        DispatchMouseButtons(mouse);
        if (mouse.x != 0 || mouse.y != 0)
            MoveCursor(FixedVector::Scale(FixedVector(Fixed(mouse.x), Fixed(mouse.y)), MouseFactor()));
    }
    // Runs after the cursor has moved, so GetPointerPosition already gives this frame's place.
    if (menuButton_) menuButton_->Update(dt);
}

// Calls a handler only when its button's byte differs from the last one seen, with the top bit as
// the pressed flag: 0 to 0x80 sends true, a repeated 0x80 sends nothing, and 0x80 to 0 sends
// false.
void Heroes::DispatchMouseButtons(const platform::MouseState& state) {
    for (MouseButtonBinding& binding : bindings_) {
        const uint8_t now = state.buttons[binding.button];
        if (now == binding.last) continue;
        binding.last = now;
        (this->*binding.handler)((now & 0x80) != 0);
    }
}

void Heroes::OnFireButton(bool pressed) {
    // Kept before the checks below, so that SetWeapon knows of a held button even when this press
    // or release goes no further.
    fireHeld_ = pressed;
    if (GetStateId() != PlayState || !level_ || !level_->IsPlaying()) return;
    if (weapon_) weapon_->SetFiring(pressed);
    // The same button serves the menu: a press while the highlight is shown both starts the weapon
    // and opens the menu.
    if (pressed && menuButton_ && menuButton_->IsHighlightShown()) {
        menuButton_->Press();
        if (GameMenu* menu = level_->GetGameMenu()) menu->Show(true);
    }
}

void Heroes::OnBombButton(bool pressed) {
    // Releases are dropped, so holding the button spends one bomb, not one per frame.
    if (!pressed || GetStateId() != PlayState || !level_ || !level_->IsPlaying() || bombs_ <= 0) return;
    AddBombs(-1);
    if (std::unique_ptr<GameObject> bomb = CreateCreature(superBulletKind_))
        level_->AddObject(bomb.release());
}

void Heroes::MoveCursor(const FixedVector& delta) {
    if (!cursorNode_ || !platformNode_) return;
    // The old place is read before MoveNode changes it, since d below is measured from it.
    const Fixed cx = cursorNode_->GetX();
    const Fixed cy = cursorNode_->GetY();
    const Constants* constants = Constants::Instance();
    Fixed newX = cx + delta.x;
    // Mouse y and scene y run in opposite directions, hence the minus.
    Fixed newY = cy - delta.y;
    if (constants) {
        newX = ClampToHalf(newX, constants->ScreenWidth);
        newY = ClampToHalf(newY, constants->ScreenHeight);
    }
    MoveNode(cursorNode_, FixedVector(newX, newY));

    Fixed platformY;
    Fixed d;
    // The cursor may leave the platform's range, but the platform stops at its edge and d counts
    // only the way to that edge. With minRange_ -100, a move from -90 to -120 gives d -10;
    // starting from -110, already past the edge, it gives 0.
    if (newY <= minRange_) {
        platformY = minRange_;
        d = cy < minRange_ ? Fixed() : minRange_ - cy;
    } else if (newY >= maxRange_) {
        platformY = maxRange_;
        d = cy > maxRange_ ? Fixed() : maxRange_ - cy;
    } else {
        platformY = newY;
        d = newY - cy;
    }
    platformNode_->SetFixed(Key(SceneKey::Ypos), platformY);
    // The factor sets how much movement makes up the animation: d -10 with a factor of 200
    // advances it by -0.05, so moving down runs it backwards.
    if (tradleman_) tradleman_->Advance(Fixed::Divide(d, tradlemanAnimKoef_));
    if (platform_) platform_->Advance(Fixed::Divide(d, platformAnimKoef_));
    // Read after the platform has moved, so the object's position matches what is shown.
    position_ = platformNode_->GetWorldPosition();
}

void Heroes::GetPointerPosition(FixedVector& out) {
    if (GetStateId() == PlayState && cursorNode_) {
        out = FixedVector(cursorNode_->GetX(), cursorNode_->GetY());
    } else {
        out = FixedVector();
    }
}

void Heroes::OnHighlight(Control* control) {
    (void)control;
    // Only the look changes here; opening the menu is left to OnFireButton, which asks the button
    // whether its highlight is shown.
    if (menuButton_) menuButton_->SetHighlight(true, false);
}

void Heroes::OnUnhighlight(Control* control) {
    (void)control;
    if (menuButton_) menuButton_->SetHighlight(false, false);
}

}  // namespace vendrask
