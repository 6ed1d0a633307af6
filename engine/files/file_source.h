#pragma once

#include "engine/core/shared_buffer.h"
#include "engine/core/wstring.h"

namespace torvane {

// A provider of whole files by name; each provider decides what a name means.
class FileSource {
public:
    virtual ~FileSource() = default;
    virtual bool Exists(const WString& name) = 0;
    // The whole contents, or an empty buffer.
    virtual SharedBuffer Read(const WString& name) = 0;
    // Lets the provider drop what it holds for the name; true when it held something.
    virtual bool Forget(const WString& name) = 0;
};

}  // namespace torvane
