#pragma once

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"

namespace torvane {

// The base of every scene object: a name and a protocol through which
// animations and the game reach typed properties by key without knowing the
// object's kind. A false answer means the key is unknown and nothing changed.
class PropertyObject {
public:
    PropertyObject() = default;
    explicit PropertyObject(const WString& name) : name_(name) {}
    virtual ~PropertyObject() = default;

    virtual PropertyObject* FindChild(const WString& name, bool recursive);
    virtual bool SetFixed(const WString& key, Fixed value);
    virtual bool SetString(const WString& key, const WString& value);
    virtual bool SetBool(const WString& key, bool value);
    virtual bool GetFixed(const WString& key, Fixed& value) const;
    virtual bool GetString(const WString& key, WString& value) const;
    virtual bool GetBool(const WString& key, bool& value) const;
    virtual bool Command(const WString& action);

    const WString& GetName() const { return name_; }
    void SetName(const WString& name) { name_ = name; }

protected:
    PropertyObject(const PropertyObject&) = default;
    PropertyObject& operator=(const PropertyObject&) = default;

    WString name_;
};

}  // namespace torvane
