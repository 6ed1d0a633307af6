#include "engine/app/show_directx_error.h"

#include <string>

#include "platform/os_message_box.h"
#include "platform/os_text.h"

namespace torvane {

void ShowDirectXError(platform::Result result, const char16_t* message) {
    // The text is formatted into a buffer of 1024 units, so it ends after 1023.
    constexpr size_t kMaxUnits = 1023;
    std::u16string text = message != nullptr ? std::u16string(message) : std::u16string();
    text += u" (";
    text += platform::Utf8ToUtf16(platform::ResultName(result));
    text += u")";
    if (text.size() > kMaxUnits) text.resize(kMaxUnits);
    platform::ShowMessageBox(u"Torvane DirectX Subsystem Error", text, platform::BoxIcon::kError);
}

}  // namespace torvane
