/*
 * Keeps a colour space and its value consistent and turns colours into simpler spaces. Setters
 * pass a value through the space's AdoptValue before storing it, so what is kept is what the space
 * made of it, possibly nothing. Conversions leave the colour itself untouched and return new
 * colour specs, with null where no colour results. Resolving may nest from space to space, so a
 * counter kept per thread limits its depth.
 */
#include "model/elements/GOColorSpec.h"

#include "core/containers/GTable.h"
#include "core/text/GToleranceComparator.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"

#include <utility>

namespace {

using GOColorSpecType = GOColorSpaceResource::ColorSpaceType;

// Uncoloured tiling spaces stand on their underlying space; real files have one such step. The
// bound ends a chain that a damaged model would lead back to itself.
constexpr int32_t kMaxUnderlyingSteps = 32;

// The error CloneInto throws when the strategy answers with a resource that is not a colour space.
constexpr int32_t kUnknownColorSpaceObject = 1112031;

// Resolving goes from space to space through tint transforms, palettes and underlying spaces of
// different families, each of which resolves the next; nested spaces are outside data and may
// lead back to themselves across families. Deeper than any real file nests, the colour is
// answered as for an unknown family: none.
constexpr int32_t kMaxResolveDepth = 32;
// Shared by all nested ResolveThroughAlternates calls of one thread; being per thread, it needs no
// lock, and one thread's nesting does not use up another's limit.
thread_local int32_t sResolveDepth = 0;

// Counts one level for as long as it lives, so early returns and exceptions lower the counter too.
// Copying is barred because a copy would lower it without having raised it.
class ResolveDepthGuard {
public:
    ResolveDepthGuard() { ++sResolveDepth; }
    ~ResolveDepthGuard() { --sResolveDepth; }
    ResolveDepthGuard(const ResolveDepthGuard&) = delete;
    ResolveDepthGuard& operator=(const ResolveDepthGuard&) = delete;
};

GOColorSpecType TypeOf(const GOColorSpaceResource& space) {
    return space.GetType();
}

GOUniformColorSpace* AsUniform(GOColorSpaceResource& space) {
    return space.IsUniform() ? dynamic_cast<GOUniformColorSpace*>(&space) : nullptr;
}

} // namespace

GOColorSpec::GOColorSpec(GOColorSpaceResource* space) : mSpace(space) {}

// mValue is declared before mSpace and so is initialised first; the adoption therefore uses the
// space parameter and must not read mSpace.
GOColorSpec::GOColorSpec(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value)
    : mValue(Adopted(space, std::move(value))), mSpace(space) {}

// The clone is stored without a new adoption, as the same space has already accepted the original
// value.
GOColorSpec::GOColorSpec(const GOColorSpec& other)
    : mValue(other.mValue ? other.mValue->Clone() : nullptr), mSpace(other.mSpace) {}

GOColorSpec::~GOColorSpec() = default;

GOColorSpec& GOColorSpec::operator=(const GOColorSpec& other) {
    if (&other == this)
        return *this;
    mValue = other.mValue ? other.mValue->Clone() : nullptr;
    mSpace = other.mSpace;
    return *this;
}

void GOColorSpec::CloneInto(const GOColorSpec& other, GOCloneStrategy& strategy) {
    GOColorSpaceResource* space = nullptr;
    // If the strategy answers null, space stays null and Adopted drops the value, so this colour
    // spec ends up with neither part.
    if (GOResource* copy = strategy.CloneResource(other.mSpace.Get())) {
        space = dynamic_cast<GOColorSpaceResource*>(copy);
        // A replacement of another family cannot carry the colour; dropping it would lose it.
        if (!space)
            throw GOSimpleException(kUnknownColorSpaceObject);
    }
    // Both parts are made before either is stored: the other may be this colour spec.
    GSharedObject<GOColorSpaceResource> held(space);
    std::unique_ptr<GOColorValue> value =
        other.mValue ? Adopted(space, other.mValue->Clone()) : nullptr;
    mSpace = held;
    mValue = std::move(value);
}

void GOColorSpec::Assign(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value) {
    if (value && value.get() == mValue.get()) {
        // The colour spec owns that value already: the second owner lets go of it.
        value.release();
        SetColorSpace(space);
        return;
    }
    // Holds a reference before mSpace changes, so the new space stays alive through the adoption
    // and the release of the old value.
    const GSharedObject<GOColorSpaceResource> held(space);
    // As Adopted, in place: elements take their converted colours through here one by one.
    if (value && space)
        mValue = space->AdoptValue(std::move(value));
    else
        mValue.reset();
    mSpace = held;
}

void GOColorSpec::AssignDeviceComponents(GOColorSpaceResource* space, const double* components,
                                         int32_t count) {
    const double* c = components;
    // The value can be reused just when the space is the very same object. Count and kind must
    // then agree as well, which is what makes the casts valid: three components on a CMYK value
    // leave written false, and a new value is made below.
    if (space && space == mSpace.Get() && mValue) {
        const int32_t kind = mValue->GetKind();
        bool written = true;
        if (count == 1 && kind == GOColorValue::kTint)
            static_cast<GOTintValue&>(*mValue).SetValue(c[0]);
        else if (count == 3 && kind == GOColorValue::kRGB)
            static_cast<GORGBValue&>(*mValue).SetComponents(c[0], c[1], c[2]);
        else if (count == 4 && kind == GOColorValue::kCMYK)
            static_cast<GOCMYKValue&>(*mValue).SetComponents(c[0], c[1], c[2], c[3]);
        else
            written = false;
        if (written) {
            // As Assign adopts a new value: the space gives back the value or what it makes of it.
            mValue = space->AdoptValue(std::move(mValue));
            return;
        }
    }
    std::unique_ptr<GOColorValue> value;
    switch (count) {
    case 1:
        value = std::make_unique<GOTintValue>(c[0]);
        break;
    case 3:
        value = std::make_unique<GORGBValue>(c[0], c[1], c[2]);
        break;
    case 4:
        value = std::make_unique<GOCMYKValue>(c[0], c[1], c[2], c[3]);
        break;
    default:
        return;
    }
    // As Assign with a new value: adopted by the space (held across the adoption), or gone
    // without one.
    const GSharedObject<GOColorSpaceResource> held(space);
    mValue = space ? space->AdoptValue(std::move(value)) : nullptr;
    mSpace = held;
}

void GOColorSpec::SetColorSpace(GOColorSpaceResource* space) {
    // The held reference keeps the space alive while the old value is handed to it and the old
    // space is let go.
    const GSharedObject<GOColorSpaceResource> held(space);
    mValue = Adopted(space, std::move(mValue));
    mSpace = held;
}

void GOColorSpec::SetValue(std::unique_ptr<GOColorValue> value) {
    // The caller's pointer gives up its claim, so the value is not deleted twice; it is not
    // adopted again, since the space has not changed.
    if (value && value.get() == mValue.get()) {
        value.release();
        return;
    }
    mValue = Adopted(mSpace.Get(), std::move(value));
}

std::unique_ptr<GOColorValue> GOColorSpec::Adopted(const GOColorSpaceResource* space,
                                                   std::unique_ptr<GOColorValue> value) {
    if (!value || !space)
        return nullptr;
    return space->AdoptValue(std::move(value));
}

bool GOColorSpec::SpacesMatch(const GOColorSpec& other, bool equivalence) const {
    const GOColorSpaceResource* mine = mSpace.Get();
    const GOColorSpaceResource* theirs = other.mSpace.Get();
    // The same object matches without a comparison of definitions, and so do two missing spaces.
    // After the next test both pointers can be used.
    if (mine == theirs)
        return true;
    if (!mine || !theirs)
        return false;
    return equivalence ? mine->IsEquivalent(*theirs) : mine->IsEqual(*theirs);
}

bool GOColorSpec::ValuesMatch(const GOColorSpec& other) const {
    if (!mValue || !other.mValue)
        return !mValue && !other.mValue;
    return mValue->IsEqual(*other.mValue);
}

bool GOColorSpec::operator==(const GOColorSpec& other) const {
    return SpacesMatch(other, false) && ValuesMatch(other);
}

bool GOColorSpec::IsEquivalent(const GOColorSpec& other) const {
    return SpacesMatch(other, true) && ValuesMatch(other);
}

std::unique_ptr<GOColorSpec> GOColorSpec::ToAlternateSpace() const {
    if (mSpace.IsNull())
        return nullptr;
    GOColorSpaceResource& space = *mSpace;
    const GOColorSpecType type = TypeOf(space);
    if (type == GOColorSpaceResource::kTilingPattern || type == GOColorSpaceResource::kEmptyPattern)
        return nullptr;
    // Without a value there is nothing to convert, but the space still takes its step, so the
    // result is a base space without a colour.
    if (!mValue)
        return std::make_unique<GOColorSpec>(space.GetBaseSpace());
    if (space.IsUniform()) {
        GOUniformColorSpace* uniform = AsUniform(space);
        return uniform ? uniform->CreateTintValue(*mValue) : nullptr;
    }
    if (type == GOColorSpaceResource::kUncoloredTilingPattern)
        return std::make_unique<GOColorSpec>(space.GetBaseSpace(), mValue->Clone());
    // A shading pattern passes on its space alone, even if a value is held.
    if (type == GOColorSpaceResource::kShadingPattern)
        return std::make_unique<GOColorSpec>(space.GetBaseSpace());
    return nullptr;
}

std::unique_ptr<GOColorSpec> GOColorSpec::ResolveThroughAlternates() const {
    // Tested before the guard is made, so a refused call does not touch the counter.
    if (sResolveDepth >= kMaxResolveDepth)
        return nullptr;
    const ResolveDepthGuard depth;
    // The colour of an uncoloured tiling is its colour in the underlying space; each step's
    // colour spec lives until the next one is made from it.
    std::unique_ptr<GOColorSpec> underlying;
    const GOColorSpec* spec = this;
    for (int32_t step = 0;; ++step) {
        // Checked again at every step: the underlying space may be missing, or its AdoptValue may
        // have given nothing back for the cloned value.
        if (!spec->mValue || spec->mSpace.IsNull())
            return nullptr;
        GOColorSpaceResource& space = *spec->mSpace;
        if (TypeOf(space) != GOColorSpaceResource::kUncoloredTilingPattern)
            break;
        if (step == kMaxUnderlyingSteps)
            return nullptr;
        // The new colour spec is complete before underlying is replaced, because space and the
        // cloned value still belong to the old one.
        auto next = std::make_unique<GOColorSpec>(space.GetBaseSpace(), spec->mValue->Clone());
        underlying = std::move(next);
        spec = underlying.get();
    }
    GOUniformColorSpace* uniform = AsUniform(*spec->mSpace);
    return uniform ? uniform->CreateTintValueChecked(*spec->mValue) : nullptr;
}

std::unique_ptr<GOColorSpec> GOColorSpec::ToProcessSpace() const {
    // A missing space gives a copy without a space and not null, so callers have to check
    // HasColorSpace as well as the pointer.
    if (mSpace.IsNull())
        return std::make_unique<GOColorSpec>(*this);
    GOColorSpaceResource& space = *mSpace;
    std::unique_ptr<GOColorSpec> result;
    switch (TypeOf(space)) {
    case GOColorSpaceResource::kShadingPattern:
        result = std::make_unique<GOColorSpec>(space.GetBaseSpace());
        break;
    case GOColorSpaceResource::kUncoloredTilingPattern:
        result =
            std::make_unique<GOColorSpec>(space.GetBaseSpace(), mValue ? mValue->Clone() : nullptr);
        break;
    case GOColorSpaceResource::kTilingPattern:
    case GOColorSpaceResource::kEmptyPattern:
        return std::make_unique<GOColorSpec>(&space);
    default:
        result = std::make_unique<GOColorSpec>(*this);
        break;
    }
    // Tested after the pattern has been unwrapped, so an uncoloured tiling over an Indexed space
    // also reaches the palette colour. This is a single step: a Separation base space of the
    // palette is kept and not resolved further.
    if (result->HasColorSpace() &&
        TypeOf(*result->GetColorSpace()) == GOColorSpaceResource::kIndexed)
        result = result->ToAlternateSpace();
    return result;
}

bool GOColorSpec::PairWithDefault(const GOColorSpec& color, GOColorSpec& copy,
                                  GOColorSpec& fallback) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (space == nullptr || color.GetValue() == nullptr)
        return false;
    switch (space->GetType()) {
    case GOColorSpaceResource::kIndexed:
    case GOColorSpaceResource::kUncoloredTilingPattern: {
        // One resolution reaches a space without palettes or patterns, so this ends.
        const std::unique_ptr<GOColorSpec> resolved = color.ResolveThroughAlternates();
        // Refusing these two types keeps the recursion to one level, as the inner call cannot come
        // back to this case.
        if (!resolved || !resolved->GetColorSpace() ||
            resolved->GetColorSpace()->GetType() == GOColorSpaceResource::kIndexed ||
            resolved->GetColorSpace()->GetType() == GOColorSpaceResource::kUncoloredTilingPattern)
            return false;
        return PairWithDefault(*resolved, copy, fallback);
    }
    case GOColorSpaceResource::kShadingPattern:
    case GOColorSpaceResource::kTilingPattern:
        return false;
    default:
        break;
    }
    // Made before the outputs are written, so copy and fallback are unchanged whenever the answer
    // is false.
    std::unique_ptr<GOColorNValue> none = GOColorSpaceResource::CreateDefaultValue(*space);
    if (!none)
        return false;
    copy = color;
    fallback.Assign(space, std::move(none));
    return true;
}

bool GOColorSpec::IsNearlyGray(double tolerancePercent) const {
    const std::unique_ptr<GOColorSpec> process = ToProcessSpace();
    if (!process || !process->HasColorSpace())
        return false;
    const GOColorSpecType type = TypeOf(*process->GetColorSpace());
    // Decided before the value is looked at, since a gray space has no colour to compare.
    if (type == GOColorSpaceResource::kDeviceGray || type == GOColorSpaceResource::kCalGray)
        return true;
    if (type != GOColorSpaceResource::kDeviceRGB && type != GOColorSpaceResource::kCalRGB &&
        type != GOColorSpaceResource::kDeviceCMYK)
        return false;
    const GOColorValue* value = process->GetValue();
    if (value == nullptr)
        return false;
    GTable<double> components;
    value->GetComponents(components);
    // Three components are read below; a fourth, black in CMYK, is not used.
    if (components.GetCount() < 3)
        return false;
    // The comparator takes a fraction, so a tolerance of 2 percent becomes 0.02.
    const GToleranceComparator equal(GComparatorBase::kEqual, tolerancePercent / 100);
    const double first = components[0];
    const double second = components[1];
    const double third = components[2];
    // The third comparison is needed because nearness does not carry over: with a tolerance of
    // 0.02, the components 0.50, 0.515 and 0.53 pass as neighbours, but the first and last differ
    // by 0.03.
    return equal.Compare(first, second) && equal.Compare(second, third) &&
           equal.Compare(third, first);
}
