#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-16 <-> UTF-8 for everything that crosses into the system (paths, titles, box texts).
// Bytes that are not valid UTF-8 become the lone surrogates U+DC80..U+DCFF and turn back into the
// same bytes, so a path read from the system survives the round trip unchanged.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Letter or digit in any script (the test typed player names go through).
bool IsCharAlphaNumeric(char16_t unit);

// One line of trace output for a debugger: written to standard error.
void DebugTrace(std::u16string_view text);

}  // namespace platform
