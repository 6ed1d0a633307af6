/*
 * Turns a result code into its symbolic name by scanning a constant table from the top, with a
 * fixed text for codes that have no row.
 */
#include "platform/result_codes.h"

namespace platform {

namespace {

// The name points to a string literal, so it lives as long as the program and callers must not
// free it.
struct NamedResult {
    Result result;
    const char* name;
};

// Where one number has several names, the first row wins.
constexpr NamedResult kNames[] = {
    {kOk, "S_OK"},
    {kNoEffect, "S_FALSE"},
    {kErrorNotImplemented, "E_NOTIMPL"},
    {kErrorNoInterface, "E_NOINTERFACE"},
    {kErrorPointer, "E_POINTER"},
    {kErrorFail, "E_FAIL"},
    {kErrorOutOfMemory, "E_OUTOFMEMORY"},
    {kErrorInvalidArgument, "E_INVALIDARG"},
    {kErrorOtherAppHasPriority, "DIERR_OTHERAPPHASPRIO"},
    {kErrorNotAcquired, "DIERR_NOTACQUIRED"},
    {kErrorNotInitialized, "DIERR_NOTINITIALIZED"},
    {kErrorInputLost, "DIERR_INPUTLOST"},
    {kErrorAcquired, "DIERR_ACQUIRED"},
    {kErrorOldInputVersion, "DIERR_OLDDIRECTINPUTVERSION"},
    {kErrorBetaInputVersion, "DIERR_BETADIRECTINPUTVERSION"},
    {kErrorDeviceNotRegistered, "DIERR_DEVICENOTREG"},
    {kErrorOutOfVideoMemory, "D3DERR_OUTOFVIDEOMEMORY"},
    {kErrorDeviceLost, "D3DERR_DEVICELOST"},
    {kErrorDeviceNotReset, "D3DERR_DEVICENOTRESET"},
    {kErrorNotAvailable, "D3DERR_NOTAVAILABLE"},
    {kErrorInvalidCall, "D3DERR_INVALIDCALL"},
};

}  // namespace

// Never returns null, so the answer can go straight into a message.
const char* ResultName(Result result) {
    // The scan stops at the first match, which is what gives row order its meaning; code 1 stops
    // at the second row and yields S_FALSE.
    for (const NamedResult& row : kNames) {
        if (row.result == result) return row.name;
    }
    return "Unknown";
}

}  // namespace platform
