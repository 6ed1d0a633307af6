#pragma once

#include "platform/handles.h"

namespace platform {

// The program's own resources, by their numbers.
constexpr int kResourceCursorNormal = 105;
constexpr int kResourceCursorHighlight = 106;
constexpr int kResourceIconProgram = 107;

// Null for a number the program has no resource for.
Icon* LoadIconResource(int id);
Cursor* LoadCursorResource(int id);
Cursor* LoadSystemArrowCursor();

void DestroyIcon(Icon* icon);
void DestroyCursor(Cursor* cursor);

}  // namespace platform
