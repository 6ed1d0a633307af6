/*
 * Traces the volleys still to fire, in decimal: a stop drawn with 3 traces 2, then 1.
 */
#include "game/play/enemies/machine_jump_fire_state.h"

#include <string_view>

#include "platform/os_text.h"

namespace vendrask {

void MachineJumpFireState::OnNextVolley() {
    const torvane::WString text = torvane::IntToText(owner_->GetFireCount(), 10);
    platform::DebugTrace(std::u16string_view(text.data(), text.size()));
}

}  // namespace vendrask
