/*
 * Picks where a travelling machine stops next and tells when it has arrived. The stop functions
 * round a drawn value onto the grid through the machine's place; direction and target then go into
 * ArrivedAlongX.
 */
#include "game/play/enemies/stop_grid.h"

#include "game/play/enemies/machine.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;

StopOnGrid NextStopAlongX(const Machine& machine, Fixed step) {
    Fixed r;
    if (machine.GetStepsLeft() >= 0) {
        r = RandomRange(machine.GetMinX(), machine.GetMaxX());
    } else {
        const Constants* constants = Constants::Instance();
        r = constants != nullptr ? constants->MonstersBirthX * Fixed(2) : Fixed();
    }
    const Fixed x = machine.GetPosition()->x;
    StopOnGrid stop;
    if (step == Fixed()) {
        stop.target = r;
        stop.direction = r > x ? Fixed(1) : r < x ? Fixed(-1) : Fixed();
        return stop;
    }
    // The shift rounds down, also below zero: from x 10 with step 10, r 35 gives n 2 and target
    // 30, r 5 gives n -1 and target 0.
    const int64_t n = ((r - x) / step).raw >> 16;
    stop.target = x + step * Fixed(n);
    stop.direction = n > 0 ? Fixed(1) : n < 0 ? Fixed(-1) : Fixed();
    return stop;
}

Fixed StopAtOrAbove(Fixed y, Fixed drawn, Fixed step) {
    if (step == Fixed()) return drawn;
    // From y 100 with step 10, drawn 75 gives n 2 and stop 80.
    const Fixed n = Fixed::FromRaw(((y - drawn) / step).raw >> 16 << 16);
    return y - step * n;
}

bool LegStalls(Fixed speed, Fixed dt) {
    return dt > Fixed() && (speed <= Fixed() || speed * dt == Fixed());
}

bool ArrivedAlongX(Fixed x, Fixed direction, Fixed target) {
    return direction > Fixed() ? x >= target : x <= target;
}

}  // namespace vendrask
