#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/fixed_vector.h"

namespace vendrask {
class Level;
}

namespace vendrask::demodata {

class GamePlayer;

// The heroes' bullets as a player sees them leave the platform: each look reports the
// ones that have joined the level since the last look.
class HeroShots {
public:
    std::vector<torvane::FixedVector> Look(const Level& level);

private:
    uint64_t lastSerial_ = 0;
};

// A scripted player of a level, as a new player plays: it looks at what is on the screen,
// picks the enemy nearest to the platform, reacts after a human delay, moves the mouse
// toward it at a hand's speed and aims with an error, and holds the left button while
// there is something to shoot. It catches the bonuses that come close and drops a
// super bomb when the screen fills up. It reads the level's objects only to see where
// things are, and answers through the event queue alone.
class AimingPlayer {
public:
    struct Manner {
        double reactionMeanMs = 250;  // from a new target to the first move toward it
        double reactionSpreadMs = 50;
        double aimSpread = 16;  // a normal spread of the aim, in pixels, drawn again for each shot
        double handSpeed = 18;  // pixels a frame at most
        // The share of the weapon's pace it fires at: 1 holds the button; 0.5 lets go
        // after each shot and presses again two paces after it.
        double fireRate = 1;
    };

    AimingPlayer(uint32_t seed, const Manner& manner) : random_(seed), manner_(manner) {}

    // Plays the level on the game screen until its end panel opens. False (a failure)
    // when it does not open within `limitFrames`.
    bool PlayLevel(GamePlayer& p, int limitFrames);

private:
    struct Sight {
        uint64_t serial = 0;
        torvane::FixedVector position;
        bool bonus = false;
    };

    // What there is to shoot or catch on the screen, nearest to the platform first.
    std::vector<Sight> Look(const Level& level) const;
    double Normal(double mean, double spread);
    // One frame's look and answer.
    void Step(GamePlayer& p, const Level& level);

    std::mt19937 random_;
    Manner manner_;
    HeroShots heroShots_;
    uint64_t target_ = 0;
    double targetY_ = 1e9;
    int reactionLeft_ = 0;
    double aimError_ = 0;
    bool fireDown_ = false;
    uint64_t lastShotFrame_ = 0;
    uint64_t pressedFrame_ = 0;
    int bombDown_ = 0;
};

}  // namespace vendrask::demodata
