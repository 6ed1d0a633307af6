/*
 * Drifts a text along a path for as long as its life animation runs. OnAddedToLevel loads the
 * scene, hands the text node to the level and binds the animation; only then do text and
 * time-scale messages take effect. Update moves position_ by the path, collision handlers may
 * overwrite it, and the node follows in both cases.
 */
#include "game/play/enemies/fly_score.h"

#include "framework/scene/scene_file.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/set_text_message.h"
#include "game/play/objects/time_scale_message.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

FlyScore::FlyScore() : root_(u"FlyScore: root") {}

// Nodes and the life animation are left out, so a fresh copy is not alive until OnAddedToLevel
// loads its own.
FlyScore::FlyScore(const FlyScore& other)
    : GameObject(other),
      sceneFile_(other.sceneFile_),
      lifeFile_(other.lifeFile_),
      root_(u"FlyScore: root"),
      path_(other.path_ != nullptr ? other.path_->Clone() : nullptr),
      timeScale_(other.timeScale_),
      timeScaleLeft_(other.timeScaleLeft_) {}

FlyScore::~FlyScore() {
    // Takes the node back under root_ while root_ still exists, since members are destroyed after
    // this body.
    if (textNode_ != nullptr) root_.AddChild(textNode_);
}

bool FlyScore::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadTextChildren(*element, {{u"Scene", &sceneFile_}, {u"Life", &lifeFile_}});
    if (!LoadPathChildren(*element, path_)) return false;
    return true;
}

GameObject* FlyScore::Clone() {
    return new FlyScore(*this);
}

void FlyScore::OnAddedToLevel() {
    // Without a path life_ stays null, so the score is over at once.
    if (path_ == nullptr) return;
    path_->SetPosition(position_);
    torvane::LoadSceneFile(sceneFile_, root_);
    textNode_ = root_.FindByName(u"fly_score", true);
    shadowNode_ = root_.FindByName(u"fly_score_shadow", true);
    MoveNode(textNode_, position_);
    AttachToLevel(GetLevel(), textNode_);
    LoadBoundAnimation(lifeFile_, textNode_, life_);
}

bool FlyScore::IsAlive() {
    return life_ != nullptr && life_->GetTime() != life_->GetDuration();
}

// Must come after OnAddedToLevel: before it life_ is null and the text is refused with false.
bool FlyScore::OnSetText(Message* message) {
    if (!IsAlive()) return false;
    const torvane::WString& text = static_cast<SetTextMessage*>(message)->text;
    if (textNode_ != nullptr) textNode_->SetString(u"String", text);
    // The shadow is a separate node and needs the same text.
    if (shadowNode_ != nullptr) shadowNode_->SetString(u"String", text);
    return true;
}

bool FlyScore::OnTimeScale(Message* message) {
    if (!IsAlive()) return false;
    auto* scale = static_cast<TimeScaleMessage*>(message);
    timeScale_ = scale->koef;
    timeScaleLeft_ = scale->time;
    return true;
}

void FlyScore::Update(Fixed dt) {
    // The factor is reset one update after the time runs out. With koef 0.5, time 1 and dt 0.6,
    // the time left goes to 0.4 and then -0.2, both updates slowed; the third restores 1.
    if (timeScaleLeft_ > Fixed()) {
        timeScaleLeft_ -= dt;
    } else {
        timeScale_ = Fixed(1);
    }
    // IsAlive also proves that life_ is not null for the calls below.
    if (!IsAlive() || path_ == nullptr) return;
    // The life animation keeps real time, so a slow-down never makes the
    // score linger.
    life_->AdvanceClamped(dt);
    path_->Update(Fixed::Multiply(timeScale_, dt));
    const FixedVector target = path_->GetPosition();
    if (GetLevel()->MoveObject(this, &target)) GameObject::SetPosition(&target);
    MoveNode(textNode_, position_);
}

// Moves the object and its node but not the path, whose own position sets the next target in
// Update.
void FlyScore::SetPosition(const FixedVector* position) {
    GameObject::SetPosition(position);
    MoveNode(textNode_, position_);
}

// This and the handlers below accept the position as given: no contact stops or ends the score.
void FlyScore::OnCollideColumnZone(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideFlyScore(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideBoss(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideBubble(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideMachineJump(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideMachineFly(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideMachineGround(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideHeroes(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideBonus(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideExplosion(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideMonsterFire(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideMonster(GameObject*, const FixedVector* position) {
    SetPosition(position);
}
void FlyScore::OnCollideBullet(GameObject*, const FixedVector* position) {
    SetPosition(position);
}

void FlyScore::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideFlyScore(this, position);
}

}  // namespace vendrask
