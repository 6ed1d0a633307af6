#pragma once

namespace vendrask {

class Control;

// What a widget's owner hears; it tells its controls apart by pointer.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    virtual void OnPress(Control* control) { (void)control; }
    virtual void OnHighlight(Control* control) { (void)control; }
    virtual void OnUnhighlight(Control* control) { (void)control; }
};

}  // namespace vendrask
