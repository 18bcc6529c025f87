#include "model/resources/GOSpecialColorSpace.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOCalibratedColorSpace.h"
#include "model/GOColorSpec.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"

namespace {

constexpr int32_t kCouldNotGetTintFunction = 1112013;
constexpr int32_t kCouldNotSetTintFunction = 1112014;
constexpr int32_t kCouldNotGetAlternate = 1112024;
constexpr int32_t kCouldNotSetAlternate = 1112025;

// The element of the space's array, made usable in the array's document in the array's storage
// form; object-layer failures pass.
void PutIntoSpaceArray(const GAObject& space, int32_t index, GAObject element) {
    if (!space.IsValid() || !element.IsValid())
        throw GAExWrongObjectType();
    const GAArray array(space);
    element.MoveToDoc(array.GetDoc(), array->IsInline());
    array.Put(index, element);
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
GOSpecialColorSpace::ResolveThroughTintTransform(const GTable<double>& components) {
    const GSharedObject<GOFunction> tint = GetTintTransform();
    GTable<double> outputs;
    tint->Evaluate(components, outputs);
    const GSharedObject<GOColorSpaceResource> alternate = GetAlternateSpace();
    const GOColorSpec spec(alternate.Get(), std::make_unique<GOColorNValue>(outputs));
    return spec.ResolveThroughAlternates();
}
