/*
 * Models a one-component colour space whose single value is a tint between 0 and 1 and whose
 * identity is one colorant name. The colorant methods go through GetSeparationName and
 * SetSeparationName rather than keeping a copy of the name here. Values enter through AdoptValue,
 * which turns them into tints or refuses them, and CreateTintValueChecked then sends them through
 * the tint transform.
 */
#include "model/elements/GOSeparationSpace.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kCouldNotSetColorantNames = 1112012;

} // namespace

GOSeparationSpace::~GOSeparationSpace() = default;

const GOObjectKindSet& GOSeparationSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOSpecialColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOSeparationSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOSeparationSpace(*this, strategy));
}

void GOSeparationSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
}

// A value that is not a tint is left untouched. 1.4 becomes 1 and -0.2 becomes 0; because 0.0 is
// the first argument of std::max, a NaN tint also becomes 0.
void GOSeparationSpace::ClampValue(GOColorValue& value) const {
    if (auto* tint = dynamic_cast<GOTintValue*>(&value)) {
        double x = 0;
        tint->GetValue(x);
        tint->SetValue(std::min(1.0, std::max(0.0, x)));
    }
}

std::unique_ptr<GOColorValue>
GOSeparationSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value)
        return nullptr;
    if (value->GetKind() == GOColorValue::kTint)
        return value;
    // The count is checked before components[0] is read, so an N value with no components or with
    // several is refused, and destroyed with the parameter.
    if (value->GetKind() == GOColorValue::kN && value->GetComponentCount() == 1) {
        GTable<double> components;
        value->GetComponents(components);
        return std::make_unique<GOTintValue>(components[0]);
    }
    return nullptr;
}

std::unique_ptr<GOColorValue> GOSeparationSpace::CreateDefaultValue() const {
    return std::make_unique<GOTintValue>(1.0);
}

bool GOSeparationSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kSeparation && HasEquivalentDefinition(other);
}

// Looser than IsEquivalent: two spaces named Spot with different tint transforms are equal here.
// The type is checked before the other space is asked for a separation name.
bool GOSeparationSpace::IsEqual(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    if (other.GetType() != kSeparation)
        return false;
    GBuffer mine, theirs;
    GetSeparationName(mine);
    other.GetSeparationName(theirs);
    return mine == theirs;
}

// The table holds a low and high pair for the component, so it has two entries while the answer is
// 1, the number of components.
int32_t GOSeparationSpace::GetComponentRanges(GTable<double>& ranges) {
    ranges.RemoveAll();
    ranges.Append(0.0);
    ranges.Append(1.0);
    return 1;
}

std::unique_ptr<GOColorSpec> GOSeparationSpace::CreateTintValueChecked(const GOColorValue& value) {
    if (value.GetComponentCount() != 1)
        return nullptr;
    return ResolveThroughTintTransform(value);
}

void GOSeparationSpace::GetColorantNames(GTable<GBuffer>& names) const {
    names.RemoveAll();
    GBuffer name;
    GetSeparationName(name);
    names.Append(name);
}

// The count is tested first, so a refused call leaves the old name in place.
void GOSeparationSpace::SetColorantNames(const GTable<GBuffer>& names) {
    if (names.GetCount() != 1)
        throw GOSimpleException(kCouldNotSetColorantNames);
    SetSeparationName(names[0]);
}

// The map goes from old name to new and is consulted once: with A to B and B to C, a space named A
// becomes B, not C. True means an entry was found, even if it maps the name to itself.
bool GOSeparationSpace::RenameColorants(const GDict<GBuffer, GBuffer>& map) {
    GBuffer name;
    GetSeparationName(name);
    const GBuffer* renamed = map.Find(name);
    if (!renamed)
        return false;
    SetSeparationName(*renamed);
    return true;
}

GOColorSpaceResource* GOSeparationSpace::GetColorantSpace(const GBuffer& name) {
    GBuffer mine;
    GetSeparationName(mine);
    return mine == name ? this : nullptr;
}
