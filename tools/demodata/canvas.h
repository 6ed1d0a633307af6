#pragma once

#include <cstdint>

#include "tools/preview/png_image.h"

namespace vendrask::demodata {

// Colours as 0xAARRGGBB.
uint32_t Argb(int a, int r, int g, int b);
uint32_t Mix(uint32_t from, uint32_t to, double t);

// Procedural drawing on an image; shapes are blended over what is there, with
// a one-pixel soft edge so they do not look jagged when scaled.
class Canvas {
public:
    Canvas(uint32_t width, uint32_t height, uint32_t fill = 0);

    void VerticalGradient(uint32_t top, uint32_t bottom);
    void Circle(double cx, double cy, double radius, uint32_t colour);
    void Ring(double cx, double cy, double radius, double thickness, uint32_t colour);
    void RoundRect(double x0, double y0, double x1, double y1, double radius, uint32_t colour);
    // A rounded rectangle whose colour runs from `top` at its top edge to `bottom` at its bottom edge.
    void ShadedRoundRect(double x0, double y0, double x1, double y1, double radius, uint32_t top,
                         uint32_t bottom);
    void Rect(double x0, double y0, double x1, double y1, uint32_t colour);
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, uint32_t colour);
    void Ellipse(double cx, double cy, double rx, double ry, uint32_t colour);
    // A stroke with round ends.
    void Line(double x0, double y0, double x1, double y1, double width, uint32_t colour);
    // A framed panel: border colour, then the face inset by `border` pixels, lit from above.
    void Panel(uint32_t face, uint32_t border, double radius, double border_width);
    // Noise-like speckles from a fixed seed, for sky and ground textures.
    void Speckle(uint32_t colour, int count, uint32_t seed);

    void Blend(int x, int y, uint32_t colour, double coverage);
    const preview::Image& GetImage() const { return image_; }

private:
    preview::Image image_;
};

}  // namespace vendrask::demodata
