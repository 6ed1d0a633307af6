#pragma once

#include <cstdint>

namespace platform {

// Result codes of the graphics and input services; negative values are failures. The numbers are
// the ones callers and the error box know them by.
using Result = int32_t;

constexpr bool Succeeded(Result result) {
    return result >= 0;
}
constexpr bool Failed(Result result) {
    return result < 0;
}

constexpr Result kOk = 0;
constexpr Result kNoEffect = 1;  // succeeded without changing anything
constexpr Result kErrorNotImplemented = static_cast<Result>(0x80004001);
constexpr Result kErrorNoInterface = static_cast<Result>(0x80004002);
constexpr Result kErrorPointer = static_cast<Result>(0x80004003);
constexpr Result kErrorFail = static_cast<Result>(0x80004005);
constexpr Result kErrorOutOfMemory = static_cast<Result>(0x8007000E);
constexpr Result kErrorInvalidArgument = static_cast<Result>(0x80070057);

// Input devices.
constexpr Result kErrorOtherAppHasPriority = static_cast<Result>(0x80070005);
constexpr Result kErrorNotAcquired = static_cast<Result>(0x8007000C);
constexpr Result kErrorNotInitialized = static_cast<Result>(0x80070015);
constexpr Result kErrorInputLost = static_cast<Result>(0x8007001E);
constexpr Result kErrorAcquired = static_cast<Result>(0x800700AA);
constexpr Result kErrorOldInputVersion = static_cast<Result>(0x8007047E);
constexpr Result kErrorBetaInputVersion = static_cast<Result>(0x80070481);
constexpr Result kErrorDeviceNotRegistered = static_cast<Result>(0x80040154);

// Graphics device.
constexpr Result kErrorOutOfVideoMemory = static_cast<Result>(0x8876017C);
constexpr Result kErrorDeviceLost = static_cast<Result>(0x88760868);
constexpr Result kErrorDeviceNotReset = static_cast<Result>(0x88760869);
constexpr Result kErrorNotAvailable = static_cast<Result>(0x8876086A);
constexpr Result kErrorInvalidCall = static_cast<Result>(0x8876086C);

// The symbolic name of a result code, "Unknown" for a code the table lacks.
const char* ResultName(Result result);

}  // namespace platform
