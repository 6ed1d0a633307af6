/*
 * Turns what the running level reports into animation progress and node text. The constructor
 * reads a data file and Load finds and binds the parts; after that the setters store a target or
 * start a timer, and Update moves the running pieces on by dt. Bars and icons are driven by
 * fractions from 0 to 1, while the score rolls from its shown value up to its target. Load must
 * come first, since it fills in the animations and nodes the others work on.
 */
#include "game/play/hud/game_info.h"

#include <algorithm>

#include "engine/xml/xml_document.h"
#include "engine/xml/xml_element.h"
#include "framework/scene/camera.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "game/play/objects/clamped_sum.h"
#include "game/shell/data/data_file.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Animation;
using torvane::Fixed;
using torvane::Node;
using torvane::WString;
using torvane::XmlElement;

namespace {

// The fastest the life pulse may beat: 0.2 of the single-precision number,
// truncated to 16.16.
constexpr Fixed kMinimumPulseLife = Fixed::FromRaw(13107);

constexpr int64_t kMaxScoreLength = 64;

// The comparison is exact, so it relies on the advance stopping on the duration instead of passing
// it.
bool AtEnd(const Animation& animation) {
    return animation.GetTime() == animation.GetDuration();
}

// Tolerates a missing animation, which is what a display whose file did not load has.
void SetProgress(Animation* animation, Fixed progress) {
    if (animation) animation->SetProgress(progress);
}

}  // namespace

GameInfo::GameInfo(const WString& fileName) : root_(u"GameInfo: root") {
    torvane::XmlDocument document;
    if (ReadDataFile(fileName, document)) Load(*document.GetRoot());
}

// The camera was found in root_, which is destroyed after this body, so it has to leave the draw
// list here.
GameInfo::~GameInfo() {
    if (ViewManager* views = ViewManager::Instance()) views->RemoveCamera(camera_);
}

bool GameInfo::Load(const XmlElement& root) {
    WString speed;
    WString length;
    if (!root.GetAttribute(u"ScoreSpeed", speed) || !root.GetAttribute(u"ScoreLength", length)) return false;
    torvane::ParseFixed(speed, scoreSpeed_);
    // A score never has more digits than the cap, so padding beyond it would
    // only make the data file's number an allocation size.
    const int64_t digits = torvane::ParseInt(length);
    // The sign is dropped before the cap: -8 gives 8 and 100 gives 64. BuildScoreText casts the
    // result to unsigned and so needs it to be non-negative.
    scoreLength_ = static_cast<int32_t>(std::min<int64_t>(digits < 0 ? -digits : digits, kMaxScoreLength));

    struct Named {
        const char16_t* name;
        std::unique_ptr<Animation>* animation;
    };
    // One table serves both the loading and the completeness check below, so a new animation needs
    // an entry here to get either.
    const Named animations[] = {
        {u"MonstersCounter", &monstersCounter_}, {u"HeroesLife", &heroesLife_},
        {u"LifeActive", &lifeActive_},           {u"WeaponTime", &weapon_.time},
        {u"BulletTime", &bullet_.time},          {u"SlowTime", &slow_.time},
        {u"WeaponAnimation", &weapon_.icon},     {u"BulletAnimation", &bullet_.icon},
        {u"SlowAnimation", &slow_.icon},
    };
    bool sceneLoaded = false;
    for (const auto& child : root.GetChildren()) {
        if (child->GetName() == u"Scene") {
            if (!torvane::LoadSceneFile(child->GetText(), root_)) return false;
            sceneLoaded = true;
            continue;
        }
        // An element with an unknown name is passed over, and a repeated one replaces the
        // animation loaded before it.
        for (const Named& named : animations) {
            if (child->GetName() != named.name) continue;
            *named.animation = torvane::LoadAnimationFile(child->GetText());
            if (!*named.animation) return false;
        }
    }
    // The rest of the display uses every part without asking: an incomplete
    // file is refused, and the parts it did name stay unbound.
    if (!sceneLoaded) return false;
    for (const Named& named : animations) {
        if (!*named.animation) return false;
    }

    // Binding waits until all elements are read, because the scene may come after the animations
    // in the file. The weapon and bullet animations are left out: StartTimer binds them to the
    // icon of the moment.
    camera_ = root_.FindCamera(u"camera");
    monstersCounter_->Bind(&root_, true);
    heroesLife_->Bind(&root_, true);
    lifeActive_->Bind(&root_, true);
    lifeActive_->SetProgress(Fixed());
    slow_.icon->Bind(&root_, true);
    slow_.time->Bind(&root_, true);
    // These nodes may be absent from the scene; each use tests for null.
    scoreNode_ = root_.FindByName(u"score_text", true);
    scoreShadowNode_ = root_.FindByName(u"score_text_shadow", true);
    bombSlotNode_ = root_.FindByName(u"super_bomb_slot", true);
    bombTextNode_ = root_.FindByName(u"time_super_bomb_text", true);
    return true;
}

void GameInfo::SetMonsterCount(int32_t count) {
    total_ = count;
    left_ = count;
    if (ViewManager* views = ViewManager::Instance()) views->AddCamera(camera_);
    SetProgress(monstersCounter_.get(), Fixed(1));
}

// With a total of 12 and 3 removed, the bar stands at 9/12 = 0.75. Removals before SetMonsterCount
// are forgotten, as it overwrites left_.
void GameInfo::MonsterRemoved() {
    --left_;
    // Before the level has told the total there is no bar to move.
    if (total_ != 0) SetProgress(monstersCounter_.get(), Fixed::Divide(Fixed(left_), Fixed(total_)));
}

void GameInfo::SetLife(Fixed progress) {
    if (!heroesLife_) return;
    // The old progress must be read before the new one is set, or no change would be seen. A gain
    // starts the pulse as well as a loss, and a pulse already running is not restarted.
    if (!lifePulse_ && heroesLife_->GetProgress() != progress) lifePulse_ = true;
    heroesLife_->SetProgress(progress);
}

// With a total of 10 and 4 left, the time animation starts at 0.6 used and advances by 0.1 per
// unit of time. It then ends after the remaining 4 if its duration is 1.
void GameInfo::StartTimer(Timer& timer, const WString& iconNode, Fixed timeLeft, Fixed total) {
    if (!timer.icon || !timer.time) return;
    const Fixed used = total != Fixed() ? Fixed::Divide(total - timeLeft, total) : Fixed();
    // Both animations are still bound to the previous icon here. Putting them back to 0 hides that
    // icon; after the new Bind it could no longer be reached and would stay on screen.
    timer.time->SetProgress(Fixed());
    timer.icon->SetProgress(Fixed());
    Node* icon = root_.FindByName(iconNode, true);
    if (!icon) return;
    timer.icon->Bind(icon, true);
    timer.time->Bind(icon, true);
    timer.running = true;
    timer.icon->SetProgress(Fixed(1));
    timer.time->SetProgress(used);
    timer.rate = total != Fixed() ? Fixed::Divide(Fixed(1), total) : Fixed();
}

void GameInfo::StartWeaponTime(const WString& icon, Fixed timeLeft, Fixed total) {
    StartTimer(weapon_, icon, timeLeft, total);
}

void GameInfo::StartBulletTime(const WString& icon, Fixed timeLeft, Fixed total) {
    StartTimer(bullet_, icon, timeLeft, total);
}

// Unlike the other two timers, this one has a fixed icon bound in Load, and it starts with none of
// the time used. Calling it while it runs starts it over.
void GameInfo::StartSlowTime(Fixed time) {
    if (!slow_.icon || !slow_.time) return;
    slow_.icon->SetProgress(Fixed());
    slow_.time->SetProgress(Fixed());
    slow_.running = true;
    slow_.icon->SetProgress(Fixed(1));
    slow_.rate = time != Fixed() ? Fixed::Divide(Fixed(1), time) : Fixed();
}

void GameInfo::SetBombs(int32_t count) {
    if (bombSlotNode_) bombSlotNode_->SetBool(torvane::Key(torvane::SceneKey::Visibility), count != 0);
    if (bombTextNode_)
        bombTextNode_->SetString(torvane::Key(torvane::SceneKey::String), torvane::IntToText(count, 10));
}

void GameInfo::AddScore(int32_t points, bool set) {
    if (set) {
        // Both values are made equal, so the update with no time passing moves nothing but still
        // rebuilds the text at once.
        shownScore_ = Fixed(points);
        targetScore_ = Fixed(points);
        Update(Fixed());
    } else {
        // Clamped as the heroes' own score is, which the display follows.
        targetScore_ = Fixed(ClampedSum(static_cast<int32_t>(targetScore_.raw >> 16), points));
    }
}

void GameInfo::UpdateTimer(Timer& timer, Fixed dt) {
    if (!timer.running) return;
    // Both pointers can be used untested, because running is set only after they were found
    // present.
    timer.time->AdvanceClamped(Fixed::Multiply(timer.rate, dt));
    if (AtEnd(*timer.time)) {
        timer.running = false;
        timer.icon->SetProgress(Fixed());
    }
}

void GameInfo::Update(Fixed dt) {
    if (lifePulse_ && lifeActive_) {
        const Fixed life = heroesLife_->GetProgress();
        // The lower the life, the faster the pulse: rate 1 at full life, 2 at half, and about 5
        // from 0.2 downwards. The lower bound also keeps the divisor from being 0.
        const Fixed rate = Fixed::Divide(Fixed(1), life > kMinimumPulseLife ? life : kMinimumPulseLife);
        // The end is tested before advancing, so the last position of the pulse stays for one
        // update before it returns to 0.
        if (AtEnd(*lifeActive_)) {
            lifePulse_ = false;
            lifeActive_->SetProgress(Fixed());
        } else {
            lifeActive_->AdvanceClamped(Fixed::Multiply(rate, dt));
        }
    }
    UpdateTimer(slow_, dt);
    UpdateTimer(weapon_, dt);
    UpdateTimer(bullet_, dt);
    // Equality has to pass too: AddScore with set relies on it to get the text built.
    if (shownScore_ <= targetScore_) {
        shownScore_ += Fixed::Multiply(scoreSpeed_, dt);
        if (shownScore_ > targetScore_) shownScore_ = targetScore_;
        BuildScoreText();
    }
}

void GameInfo::BuildScoreText() {
    // The fraction is cut off and zeros fill the front: 1234.7 with a length of 6 reads 001234. A
    // number longer than the length is shown whole.
    const WString digits = torvane::IntToText(static_cast<int32_t>(shownScore_.raw / 65536), 10);
    scoreText_ = WString();
    if (digits.size() < static_cast<uint32_t>(scoreLength_))
        scoreText_.Append(static_cast<uint32_t>(scoreLength_) - digits.size(), u'0');
    scoreText_.Append(digits);
    const WString& key = torvane::Key(torvane::SceneKey::String);
    if (scoreNode_) scoreNode_->SetString(key, scoreText_);
    if (scoreShadowNode_) scoreShadowNode_->SetString(key, scoreText_);
}

}  // namespace vendrask
