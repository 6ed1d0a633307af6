/*
 * Measures rectangles whose corners may come in either order, and tests points against a centre
 * and size.
 */
#include "engine/core/frame_rect.h"

#include <algorithm>

namespace torvane {

Fixed FrameRect::GetWidth() const {
    return Fixed::Abs(second.x - first.x);
}

Fixed FrameRect::GetHeight() const {
    return Fixed::Abs(second.y - first.y);
}

FixedVector FrameRect::GetTopLeft() const {
    return {std::min(first.x, second.x), std::min(first.y, second.y)};
}

FixedVector FrameRect::GetBottomRight() const {
    return {std::max(first.x, second.x), std::max(first.y, second.y)};
}

// With centre (10, 10) and size (4, 6), x from 8 to 12 and y from 7 to 13 are inside; size (-4, 6)
// contains nothing.
bool FrameRect::Contains(const FixedVector& p) const {
    Fixed half_width = second.x / Fixed(2.0);
    Fixed half_height = second.y / Fixed(2.0);
    return first.x - half_width <= p.x && p.x <= first.x + half_width && first.y - half_height <= p.y &&
           p.y <= first.y + half_height;
}

}  // namespace torvane
