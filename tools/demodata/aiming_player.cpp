#include "tools/demodata/aiming_player.h"

#include <algorithm>
#include <cmath>

#include "framework/anim/animation.h"
#include "framework/scene/node.h"
#include "game/play/bonuses/bonus.h"
#include "game/play/enemies/boss.h"
#include "game/play/enemies/machine.h"
#include "game/play/enemies/monster.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"
#include "game/play/objects/game_object.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/weapon.h"
#include "tools/demodata/game_player.h"

namespace vendrask::demodata {

namespace {

using torvane::Fixed;
using torvane::FixedVector;

// How far apart, up or down, two targets are taken in at one look.
constexpr double kNeighbour = 60;

double Value(Fixed f) {
    return static_cast<double>(f.raw) / 65536.0;
}

// Inside the picture, with a margin for what is partly shown.
bool OnScreen(const FixedVector& at, double margin) {
    return std::abs(Value(at.x)) <= 400 + margin && std::abs(Value(at.y)) <= 300 + margin;
}

}  // namespace

std::vector<FixedVector> HeroShots::Look(const Level& level) {
    std::vector<FixedVector> fresh;
    uint64_t newest = lastSerial_;
    for (GameObject* object : level.GetObjects()) {
        const auto* bullet = dynamic_cast<const Bullet*>(object);
        if (!bullet || bullet->GetOwner() != Bullet::OwnerHeroes || bullet->GetSerial() <= lastSerial_)
            continue;
        fresh.push_back(*bullet->GetPosition());
        newest = std::max(newest, bullet->GetSerial());
    }
    lastSerial_ = newest;
    return fresh;
}

std::vector<AimingPlayer::Sight> AimingPlayer::Look(const Level& level) const {
    const FixedVector platform = *level.GetHeroes()->GetPosition();
    std::vector<Sight> sights;
    for (GameObject* object : level.GetObjects()) {
        const FixedVector& at = *object->GetPosition();
        bool shown = false;
        bool bonus = false;
        if (const auto* monster = dynamic_cast<const Monster*>(object)) {
            shown = monster->IsOnScreen();
        } else if (dynamic_cast<const Machine*>(object) || dynamic_cast<const Boss*>(object)) {
            shown = OnScreen(at, 20);
        } else if (dynamic_cast<const Bonus*>(object)) {
            // Worth a move once it has come over to the platform's half.
            shown = OnScreen(at, 0) && Value(at.x) > 120;
            bonus = true;
        }
        if (shown) sights.push_back({object->GetSerial(), at, bonus});
    }
    auto distance = [&](const Sight& s) {
        const double dx = Value(s.position.x - platform.x);
        const double dy = Value(s.position.y - platform.y);
        // A bonus about to pass the platform comes first.
        return std::hypot(dx, dy) - (s.bonus ? 250 : 0);
    };
    std::stable_sort(sights.begin(), sights.end(),
                     [&](const Sight& a, const Sight& b) { return distance(a) < distance(b); });
    return sights;
}

double AimingPlayer::Normal(double mean, double spread) {
    // Box and Muller on the generator's own numbers, the same on every library.
    const double u = (static_cast<double>(random_()) + 0.5) / 4294967296.0;
    const double v = (static_cast<double>(random_()) + 0.5) / 4294967296.0;
    return mean + spread * std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
}

void AimingPlayer::Step(GamePlayer& p, const Level& level) {
    const Heroes* heroes = level.GetHeroes();
    const uint64_t frame = p.Frame();
    if (!level.IsPlaying() || heroes->GetStateId() != Heroes::PlayState) return;
    if (!heroShots_.Look(level).empty()) {
        lastShotFrame_ = frame;
        // Each shot is aimed anew.
        aimError_ = Normal(0, manner_.aimSpread);
    }
    const std::vector<Sight> sights = Look(level);
    const auto enemies = std::count_if(sights.begin(), sights.end(), [](const Sight& s) { return !s.bonus; });

    if (sights.empty()) {
        target_ = 0;
        targetY_ = 1e9;
    } else {
        const Sight& sight = sights.front();
        if (sight.serial != target_) {
            target_ = sight.serial;
            // A target beside the last one is followed on; one elsewhere needs a decision.
            if (std::abs(Value(sight.position.y) - targetY_) > kNeighbour) {
                const double ms =
                    std::clamp(Normal(manner_.reactionMeanMs, manner_.reactionSpreadMs), 120.0, 500.0);
                reactionLeft_ = static_cast<int>(std::lround(ms * GamePlayer::kFramesPerSecond / 1000));
                aimError_ = Normal(0, manner_.aimSpread);
            }
        }
        targetY_ = Value(sight.position.y);
        if (reactionLeft_ > 0) {
            --reactionLeft_;
        } else {
            // The platform follows the cursor's height. It catches a bonus on itself; it
            // shoots from the gun's mouth, which hangs a little off it.
            double wanted = Value(sight.position.y);
            if (!sight.bonus) {
                if (Weapon* weapon = heroes->GetWeapon(); weapon && weapon->GetNode())
                    wanted -= Value(weapon->GetNode()->GetWorldPosition().y - heroes->GetPosition()->y);
                wanted += aimError_;
            }
            const double off = wanted - Value(heroes->GetCursorNode()->GetY());
            const int step =
                static_cast<int>(std::lround(std::clamp(off / 2, -manner_.handSpeed, manner_.handSpeed)));
            // The mouse's upward motion raises the cursor.
            if (step != 0) p.MoveBy(0, -step);
        }
    }

    // The weapon's pace, in frames, as the player has come to feel it.
    double pace = GamePlayer::kFramesPerSecond;
    if (Weapon* weapon = heroes->GetWeapon(); weapon && weapon->GetShot())
        pace = Value(weapon->GetShot()->GetDuration()) * GamePlayer::kFramesPerSecond;
    bool down = enemies > 0;
    if (manner_.fireRate < 1) {
        const bool justShot = lastShotFrame_ == frame;
        down = down && !justShot && static_cast<double>(frame - lastShotFrame_) >= pace / manner_.fireRate;
    } else if (fireDown_ && frame - lastShotFrame_ > pace + GamePlayer::kFramesPerSecond &&
               frame - pressedFrame_ > pace + GamePlayer::kFramesPerSecond) {
        // Held and nothing comes out: let go and press again, as a player does.
        down = false;
    }
    if (down != fireDown_) {
        p.Button(SDL_BUTTON_LEFT, down);
        fireDown_ = down;
        if (down) pressedFrame_ = frame;
    }

    // A super bomb for a crowd, or for a pair when life runs low; the button is let go a
    // frame later.
    if (bombDown_ > 0 && --bombDown_ == 0) p.Button(SDL_BUTTON_RIGHT, false);
    const bool low = heroes->GetLife() * 10 < heroes->GetMaxLife() * 3;
    if (bombDown_ == 0 && heroes->GetBombs() > 0 && (enemies >= 6 || (low && enemies >= 2))) {
        p.Button(SDL_BUTTON_RIGHT, true);
        bombDown_ = 1;
    }
}

bool AimingPlayer::PlayLevel(GamePlayer& p, int limitFrames) {
    target_ = 0;
    targetY_ = 1e9;
    reactionLeft_ = 0;
    fireDown_ = false;
    bombDown_ = 0;
    return p.Await(
        [&] {
            Level* level = p.GameLevel();
            if (!level) return false;
            if (level->GetState() && level->GetState()->GetId() >= Level::EndPanelState) {
                if (fireDown_) p.Button(SDL_BUTTON_LEFT, false);
                if (bombDown_ > 0) p.Button(SDL_BUTTON_RIGHT, false);
                fireDown_ = false;
                return true;
            }
            Step(p, *level);
            return false;
        },
        limitFrames, "the end of the level");
}

}  // namespace vendrask::demodata
