#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/video/texture_ptr.h"

namespace vendrask {

// A picture of the frame on the screen when it is made, drawn over the next
// screen and taken apart piece by piece until that screen shows. The view
// manager updates it once a frame, draws it over every scene and deletes it
// once it is done.
class Transition {
public:
    // Copies the back buffer; the picture is null when the copy fails, and
    // then nothing is drawn.
    Transition();
    virtual ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    virtual void Update(torvane::Fixed dt) = 0;
    virtual void Draw() = 0;
    virtual bool IsDone() const = 0;

    const torvane::Texture* GetPicture() const { return picture_.get(); }

protected:
    // The screen size of the constants; 0 by 0 while they are not published.
    static int32_t ScreenWidth();
    static int32_t ScreenHeight();

    torvane::TexturePtr picture_;
};

}  // namespace vendrask
