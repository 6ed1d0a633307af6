#pragma once

#include <type_traits>

#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"
#include "framework/anim/envelope_bool.h"
#include "framework/anim/envelope_fixed.h"
#include "framework/anim/envelope_string.h"
#include "framework/scene/property_object.h"

namespace torvane {

// One track of an animation: drives the property Param of the node named
// Target (the bound node itself when empty) along its envelope.
class PrimitiveAnimation {
public:
    PrimitiveAnimation() = default;
    virtual ~PrimitiveAnimation() = default;

    // Reads "Target" and "Param" and the first "Envelope" child; false
    // without one or when the envelope fails.
    virtual bool Load(const XmlElement& element);
    bool Bind(PropertyObject* node, bool recursive);
    // Sets the property to the envelope's value at t; an unbound track does
    // nothing, and a key the node does not know is ignored.
    virtual void Apply(Fixed t) const = 0;

    const WString& GetTarget() const { return target_; }
    const WString& GetParam() const { return param_; }
    PropertyObject* GetNode() const { return node_; }
    virtual const Envelope& GetEnvelope() const = 0;

protected:
    PrimitiveAnimation(const PrimitiveAnimation&) = default;
    PrimitiveAnimation& operator=(const PrimitiveAnimation&) = default;

    virtual Envelope& MutableEnvelope() = 0;

    WString target_;
    WString param_;
    PropertyObject* node_ = nullptr;
};

// The three kinds differ only in their envelope and in the setter they call.
template <class EnvelopeKind>
class PrimitiveAnimationOf : public PrimitiveAnimation {
public:
    PrimitiveAnimationOf() = default;
    PrimitiveAnimationOf(const PrimitiveAnimationOf&) = default;
    PrimitiveAnimationOf& operator=(const PrimitiveAnimationOf&) = default;

    void Apply(Fixed t) const override {
        if (node_ == nullptr) return;
        auto value = envelope_.Evaluate(t);
        if constexpr (std::is_same_v<decltype(value), bool>) {
            node_->SetBool(param_, value);
        } else if constexpr (std::is_same_v<decltype(value), Fixed>) {
            node_->SetFixed(param_, value);
        } else {
            node_->SetString(param_, value);
        }
    }
    const EnvelopeKind& GetEnvelope() const override { return envelope_; }

protected:
    Envelope& MutableEnvelope() override { return envelope_; }

private:
    EnvelopeKind envelope_;
};

using PrimitiveAnimationBool = PrimitiveAnimationOf<EnvelopeBool>;
using PrimitiveAnimationFixed = PrimitiveAnimationOf<EnvelopeFixed>;
using PrimitiveAnimationString = PrimitiveAnimationOf<EnvelopeString>;

}  // namespace torvane
