#pragma once

#include "platform/result_codes.h"

namespace torvane {

// Shows the device error box: the message and the result's symbolic name. Returns once it is
// closed; the caller decides what fails.
void ShowDirectXError(platform::Result result, const char16_t* message);

}  // namespace torvane
