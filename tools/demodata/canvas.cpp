/*
 * Paints soft-edged shapes onto an ARGB image in memory. A shape walks a box of pixels slightly
 * larger than itself, works out how far each pixel's centre lies inside its edge, and passes that
 * distance plus a half to Blend as coverage. Blend clips to the image and lays the colour over
 * what is there, so later calls cover earlier ones and shapes may run off the sides.
 * VerticalGradient instead replaces every pixel, alpha included, so it belongs before the shapes.
 * Colours are not premultiplied by their alpha.
 */
#include "tools/demodata/canvas.h"

#include <algorithm>
#include <cmath>

namespace vendrask::demodata {

uint32_t Argb(int a, int r, int g, int b) {
    // Clamping keeps a channel from spilling into its neighbour: Argb(300, -5, 16, 32) gives
    // 0xFF001020.
    auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

uint32_t Mix(uint32_t from, uint32_t to, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        // Alpha is mixed like the other channels. t has to stay within 0 to 1, or a result could
        // leave its 8 bits; halfway from 0 to 255 rounds to 128.
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

Canvas::Canvas(uint32_t width, uint32_t height, uint32_t fill) {
    image_.width = width;
    image_.height = height;
    image_.pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Canvas::Blend(int x, int y, uint32_t colour, double coverage) {
    // The shape loops do not clip for themselves and rely on this test.
    if (x < 0 || y < 0 || x >= static_cast<int>(image_.width) || y >= static_cast<int>(image_.height)) return;
    // Coverage arrives unclamped, often below 0 or above 1, and is limited before the colour's own
    // alpha scales it.
    coverage = std::clamp(coverage, 0.0, 1.0) * ((colour >> 24) / 255.0);
    if (coverage <= 0) return;
    uint32_t& dst = image_.pixels[static_cast<size_t>(y) * image_.width + x];
    const double da = (dst >> 24) / 255.0;
    const double oa = coverage + da * (1 - coverage);
    uint32_t out = static_cast<uint32_t>(std::lround(oa * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double s = (colour >> shift) & 0xFF;
        const double d = (dst >> shift) & 0xFF;
        // Dividing by the resulting alpha keeps edges from darkening over transparent pixels:
        // white at half coverage on an empty pixel stays 255 with alpha 128, instead of dropping
        // to about 128 grey.
        const double v = oa > 0 ? (s * coverage + d * da * (1 - coverage)) / oa : 0;
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    // dst refers to the pixel itself, so it is written only after all the channels have been read
    // from it.
    dst = out;
}

void Canvas::VerticalGradient(uint32_t top, uint32_t bottom) {
    for (uint32_t y = 0; y < image_.height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour: three rows get 0,
        // 0.5 and 1. A single row takes the top colour.
        const double t = image_.height > 1 ? static_cast<double>(y) / (image_.height - 1) : 0;
        const uint32_t c = Mix(top, bottom, t);
        for (uint32_t x = 0; x < image_.width; ++x)
            image_.pixels[static_cast<size_t>(y) * image_.width + x] = c;
    }
}

void Canvas::Circle(double cx, double cy, double radius, uint32_t colour) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With radius 5, a centre 4.5 away is fully covered, one 5 away half, and one 5.5 away
            // not at all.
            Blend(x, y, colour, radius - d + 0.5);
        }
    }
}

void Canvas::Ring(double cx, double cy, double radius, double thickness, uint32_t colour) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The nearer of the two edges decides, and the band grows inward from radius. With
            // radius 10 and thickness 2, distance 9 is solid, 8 is half covered and 7 is empty.
            Blend(x, y, colour, std::min(radius - d, d - (radius - thickness)) + 0.5);
        }
    }
}

void Canvas::RoundRect(double x0, double y0, double x1, double y1, double radius, uint32_t colour) {
    ShadedRoundRect(x0, y0, x1, y1, radius, colour, colour);
}

void Canvas::ShadedRoundRect(double x0, double y0, double x1, double y1, double radius, uint32_t top,
                             uint32_t bottom) {
    for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y1) + 1; ++y) {
        const double py = y + 0.5;
        // The clamp serves the margin rows above and below the rectangle, and a rectangle without
        // height skips the division.
        const uint32_t colour = y1 > y0 ? Mix(top, bottom, std::clamp((py - y0) / (y1 - y0), 0.0, 1.0)) : top;
        for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
            const double px = x + 0.5;
            // Distance outside the rectangle shrunk by the radius.
            const double qx = std::max({x0 + radius - px, px - (x1 - radius), 0.0});
            const double qy = std::max({y0 + radius - py, py - (y1 - radius), 0.0});
            // For a rectangle from 0 to 20 with radius 4, the corner pixel lies about 4.95 from
            // the shrunk rectangle and gets nothing, while a pixel midway along a side is solid.
            Blend(x, y, colour, radius - std::hypot(qx, qy) + 0.5);
        }
    }
}

void Canvas::Rect(double x0, double y0, double x1, double y1, uint32_t colour) {
    // Half a pixel of radius keeps whole-number edges crisp: from 2 to 5, pixel 2 is fully covered
    // and pixel 1 not at all.
    RoundRect(x0, y0, x1, y1, 0.5, colour);
}

void Canvas::Triangle(double ax, double ay, double bx, double by, double cx, double cy, uint32_t colour) {
    const int minx = static_cast<int>(std::min({ax, bx, cx})) - 1;
    const int maxx = static_cast<int>(std::max({ax, bx, cx})) + 1;
    const int miny = static_cast<int>(std::min({ay, by, cy})) - 1;
    const int maxy = static_cast<int>(std::max({ay, by, cy})) + 1;
    auto edge = [](double x0, double y0, double x1, double y1, double px, double py) {
        const double len = std::hypot(x1 - x0, y1 - y0);
        // The cross product over the edge's length is a signed distance in pixels; an edge without
        // length gives 0.
        return len > 0 ? ((x1 - x0) * (py - y0) - (y1 - y0) * (px - x0)) / len : 0;
    };
    // Flipping by the side on which the third corner lies makes the inside positive for either
    // winding order.
    const double sign = edge(ax, ay, bx, by, cx, cy) < 0 ? -1 : 1;
    for (int y = miny; y <= maxy; ++y) {
        for (int x = minx; x <= maxx; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double d =
                std::min({sign * edge(ax, ay, bx, by, px, py), sign * edge(bx, by, cx, cy, px, py),
                          sign * edge(cx, cy, ax, ay, px, py)});
            Blend(x, y, colour, d + 0.5);
        }
    }
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, uint32_t colour) {
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y) {
        for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
            // Both radii divide here, so they must be above zero. Scaling by the smaller one
            // softens the ends of the long axis more: with radii 20 and 10, the edge there fades
            // over two pixels instead of one.
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            // Distance to the edge, roughly in pixels.
            Blend(x, y, colour, (1 - std::hypot(dx, dy)) * std::min(rx, ry) + 0.5);
        }
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, uint32_t colour) {
    const double r = width / 2;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    for (int y = static_cast<int>(std::min(y0, y1) - r - 1); y <= static_cast<int>(std::max(y0, y1) + r + 1); ++y) {
        for (int x = static_cast<int>(std::min(x0, x1) - r - 1); x <= static_cast<int>(std::max(x0, x1) + r + 1);
             ++x) {
            const double px = x + 0.5 - x0;
            const double py = y + 0.5 - y0;
            // t is the nearest point along the segment. Clamping it rounds the ends, and a line
            // without length becomes a dot of the given width.
            const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0;
            Blend(x, y, colour, r - std::hypot(px - t * dx, py - t * dy) + 0.5);
        }
    }
}

void Canvas::Panel(uint32_t face, uint32_t border, double radius, double border_width) {
    const double w = image_.width;
    const double h = image_.height;
    // The half-pixel inset leaves the outermost pixels along the sides half covered. The border
    // fills the whole panel, so a translucent face lets it show through.
    RoundRect(0.5, 0.5, w - 0.5, h - 0.5, radius, border);
    // The face is lit from above, fading evenly to its own colour at the bottom: a
    // band with an edge would cut through whatever stands on the panel.
    const uint32_t lit = (face & 0xFF000000u) | (Mix(face, 0xFFFFFFFFu, 0.09) & 0x00FFFFFFu);
    // lit takes its alpha from face, since mixing with opaque white would raise it. A radius of 8
    // with a border of 3 gives the face a radius of 5.
    ShadedRoundRect(border_width, border_width, w - border_width, h - border_width,
                    std::max(1.0, radius - border_width), lit, face);
}

void Canvas::Speckle(uint32_t colour, int count, uint32_t seed) {
    // The same seed repeats the same speckles; 0 is taken as 1.
    uint32_t state = seed ? seed : 1;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so they are dropped.
        return state >> 8;
    };
    for (int i = 0; i < count; ++i) {
        // The draws run x, y, then radius, and changing that order would change every speckled
        // picture. The lower limit of 1 avoids a modulo by zero on an empty image.
        const double x = next() % std::max<uint32_t>(1, image_.width);
        const double y = next() % std::max<uint32_t>(1, image_.height);
        // Radii run from 0.6 to 2.25 pixels.
        const double r = 0.6 + (next() % 100) / 60.0;
        Circle(x, y, r, colour);
    }
}

}  // namespace vendrask::demodata
