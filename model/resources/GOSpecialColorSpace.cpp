#include "model/resources/GOSpecialColorSpace.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOCalibratedColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"

namespace {

constexpr int32_t kCouldNotGetTintFunction = 1112013;
constexpr int32_t kCouldNotSetTintFunction = 1112014;
constexpr int32_t kCouldNotGetAlternate = 1112024;
constexpr int32_t kCouldNotSetAlternate = 1112025;
// The bits the family codes of the device and of the CIE-based spaces carry.
constexpr int32_t kDeviceFamilyBit = 0x200;
constexpr int32_t kCIEFamilyBit = 0x400;

// The element of the space's array, made usable in the array's document in the array's storage
// form; object-layer failures pass.
void PutIntoSpaceArray(const GAObject& space, int32_t index, GAObject element) {
    if (!space.IsValid() || !element.IsValid())
        throw GAExWrongObjectType();
    const GAArray array(space);
    element.MoveToDoc(array.GetDoc(), array->IsInline());
    array.Put(index, element);
}

// What a device space's AdoptValue makes of an N value of these components, made without the N
// value: colours are resolved in great numbers. Null for other spaces and counts.
std::unique_ptr<GOColorValue> DeviceValueOf(int32_t type, const GTable<double>& c) {
    switch (type) {
    case GOColorSpaceResource::kDeviceCMYK:
        return c.GetCount() == 4 ? std::make_unique<GOCMYKValue>(c[0], c[1], c[2], c[3]) : nullptr;
    case GOColorSpaceResource::kDeviceRGB:
        return c.GetCount() == 3 ? std::make_unique<GORGBValue>(c[0], c[1], c[2]) : nullptr;
    case GOColorSpaceResource::kDeviceGray:
        return c.GetCount() == 1 ? std::make_unique<GOTintValue>(c[0]) : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

GOSpecialColorSpace::~GOSpecialColorSpace() {
    mTintTransform = nullptr;
    mAlternate = nullptr;
}

const GOObjectKindSet& GOSpecialColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOUniformColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

void GOSpecialColorSpace::GetFamilyName(GBuffer& name) const {
    GOCalibratedColorSpace::ReadFamilyName(GetPDFObject(), name);
}

GOColorSpaceResource* GOSpecialColorSpace::GetProcessSpace() {
    return GetAlternateSpace().Get();
}

GOColorSpaceResource* GOSpecialColorSpace::LookUpAlternate() const {
    if (!GetPDFObject().IsValid())
        throw GAExWrongObjectType();
    const GAArray array(GetPDFObject());
    return GOObjectFactory::Instance()->GetColorSpaceResource(array.Get(2), false);
}

GSharedObject<GOColorSpaceResource> GOSpecialColorSpace::GetAlternateSpace() const {
    if (!mAlternate.IsNull())
        return mAlternate;
    try {
        GOColorSpaceResource* alternate = LookUpAlternate();
        // Resolving a colour follows the alternates one special space at a time, so the chain is
        // walked once here, without recursion, before this space commits to it.
        const GOColorSpaceResource* step = alternate;
        for (int32_t depth = 1;; ++depth) {
            if (step == this || depth > kMaxAlternateDepth)
                throw GOSimpleException(kCouldNotGetAlternate);
            const auto* special = dynamic_cast<const GOSpecialColorSpace*>(step);
            if (!special)
                break;
            step = special->mAlternate.IsNull() ? special->LookUpAlternate()
                                                : special->mAlternate.Get();
        }
        mAlternate = alternate;
    } catch (const GException&) {
        throw GOSimpleException(kCouldNotGetAlternate);
    }
    return mAlternate;
}

void GOSpecialColorSpace::SetAlternateSpace(GOColorSpaceResource* space) {
    mAlternate = nullptr;
    try {
        if (!space)
            throw GAExWrongObjectType();
        PutIntoSpaceArray(GetPDFObject(), 2, space->GetPDFObject());
    } catch (const GException&) {
        throw GOSimpleException(kCouldNotSetAlternate);
    }
}

GSharedObject<GOFunction> GOSpecialColorSpace::GetTintTransform() const {
    if (!mTintTransform.IsNull())
        return mTintTransform;
    GOFunction* function = nullptr;
    try {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        function = GOObjectFactory::Instance()->GetFunction(GAArray(GetPDFObject()).Get(3));
    } catch (const GException&) {
        throw GOSimpleException(kCouldNotGetTintFunction);
    }
    if (!function)
        throw GOSimpleException(kCouldNotGetTintFunction);
    mTintTransform = function;
    return mTintTransform;
}

void GOSpecialColorSpace::SetTintTransform(GOFunction* function) {
    mTintTransform = nullptr;
    try {
        if (!function)
            throw GAExWrongObjectType();
        PutIntoSpaceArray(GetPDFObject(), 3, function->GetPDFObject());
    } catch (const GException&) {
        throw GOSimpleException(kCouldNotSetTintFunction);
    }
}

std::unique_ptr<GOColorSpec>
GOSpecialColorSpace::ResolveThroughTintTransform(const GOColorValue& value) {
    GOFunction* tint = mTintTransform.IsNull() ? GetTintTransform().Get() : mTintTransform.Get();
    GOColorSpaceResource* alternate =
        mAlternate.IsNull() ? GetAlternateSpace().Get() : mAlternate.Get();
    if (value.GetKind() == GOColorValue::kN) {
        tint->Evaluate(static_cast<const GOColorNValue&>(value).GetComponentTable(), mTintOutputs);
    } else {
        // One-component values append to the table.
        mTintInputs.RemoveAll();
        value.GetComponents(mTintInputs);
        tint->Evaluate(mTintInputs, mTintOutputs);
    }
    std::unique_ptr<GOColorValue> deviceValue = DeviceValueOf(alternate->GetType(), mTintOutputs);
    auto spec = std::make_unique<GOColorSpec>(
        alternate,
        deviceValue ? std::move(deviceValue) : std::make_unique<GOColorNValue>(mTintOutputs));
    if (!spec->GetValue())
        return nullptr;
    // Device and CIE-based spaces give their colours as they are, so the colour in such an
    // alternate is the answer its own resolving would copy.
    if ((alternate->GetType() & (kDeviceFamilyBit | kCIEFamilyBit)) != 0)
        return spec;
    return spec->ResolveThroughAlternates();
}
