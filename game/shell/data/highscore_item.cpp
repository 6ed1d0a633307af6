/*
 * Gives a new highscore item the local date as text, or an empty text when the time cannot be
 * converted.
 */
#include "game/shell/data/highscore_item.h"

#include <ctime>

#include "platform/os_time.h"

namespace vendrask {

HighscoreItem::HighscoreItem() : Date(Today()) {}

torvane::WString HighscoreItem::Today() {
    const std::time_t now = static_cast<std::time_t>(platform::GetCalendarTime());
    std::tm local{};
    char text[16] = {};
    // The eight characters and the closing zero fit the buffer, and strftime returns 0 if they do
    // not.
    if (localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof(text), "%m/%d/%y", &local) == 0) {
        return torvane::WString();
    }
    return torvane::WString(text);
}

}  // namespace vendrask
