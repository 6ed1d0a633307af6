/*
 * Ends the chain of key lookups: a key that no override recognised arrives here and gets false,
 * with output arguments left untouched. Image::SetString, for example, reaches this through Node,
 * which has no string keys.
 */
#include "framework/scene/property_object.h"

namespace torvane {

PropertyObject* PropertyObject::FindChild(const WString&, bool) {
    return nullptr;
}
bool PropertyObject::SetFixed(const WString&, Fixed) {
    return false;
}
bool PropertyObject::SetString(const WString&, const WString&) {
    return false;
}
bool PropertyObject::SetBool(const WString&, bool) {
    return false;
}
bool PropertyObject::GetFixed(const WString&, Fixed&) const {
    return false;
}
bool PropertyObject::GetString(const WString&, WString&) const {
    return false;
}
bool PropertyObject::GetBool(const WString&, bool&) const {
    return false;
}
bool PropertyObject::Command(const WString&) {
    return false;
}

}  // namespace torvane
