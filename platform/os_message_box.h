#pragma once

#include <string_view>

namespace platform {

enum class BoxIcon { kError, kExclamation };

// Shows a box with one OK button and returns when it is closed. The text also goes to standard
// error; where no display can show a box (headless runs, tests) standard error is all there is.
void ShowMessageBox(std::u16string_view caption, std::u16string_view text, BoxIcon icon);

}  // namespace platform
