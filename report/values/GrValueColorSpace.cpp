/*
 * Holds a colour space resource together with a message id naming its kind. SetColorSpace derives
 * the name from the resource, while Read takes it from the stored form and KeepCopyIn leaves it
 * alone. Equals and Hash go by the identity of the resource and its PDF object, whereas
 * IsEquivalent compares the PDF definitions and so works across documents. KeepCopyIn can change
 * the identity, so it has to run before the value is filed in a hashed table.
 */
#include "report/values/GrValueColorSpace.h"

#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADefaultEquivStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

#include <cstdint>

namespace {

const GName kGrValueColorSpaceType("Type");
const GName kColorSpaceKey("ColorSpace");
const GName kName("Name");
const GName kSubtype("Subtype");

constexpr int32_t kUnknownSpace = 5201030;

// The report's name of a space kind; a DeviceN space whose attributes say NChannel has its own.
int32_t NameIDOf(const GOColorSpaceResource& space) {
    switch (space.GetType()) {
    case GOColorSpaceResource::kDeviceGray:
        return 5201031;
    case GOColorSpaceResource::kDeviceRGB:
        return 5201032;
    case GOColorSpaceResource::kDeviceCMYK:
        return 5201033;
    case GOColorSpaceResource::kCalGray:
        return 5201034;
    case GOColorSpaceResource::kCalRGB:
        return 5201035;
    case GOColorSpaceResource::kLab:
        return 5201036;
    case GOColorSpaceResource::kICCBased:
        return 5201037;
    case GOColorSpaceResource::kSeparation:
        return 5201038;
    case GOColorSpaceResource::kDeviceN: {
        const GAObject& object = space.GetPDFObject();
        if (object.GetType() == GAObjectImp::kArray) {
            // A DeviceN array holds the family name, colorant names, alternate space and tint
            // transform, then optional attributes at index 4. Each type is checked before its
            // wrapper is made, so anything unexpected falls through to the plain DeviceN name: a
            // Subtype of NChannel gives 5201045, everything else 5201039.
            const GAObject attributes = GAArray(object).Get(4);
            if (attributes.GetType() == GAObjectImp::kDict) {
                const GAObject subtype = GADict(attributes).Get(kSubtype);
                if (subtype.GetType() == GAObjectImp::kName &&
                    GAName(subtype).EqualsChars("NChannel"))
                    return 5201045;
            }
        }
        return 5201039;
    }
    case GOColorSpaceResource::kIndexed:
        return 5201044;
    case GOColorSpaceResource::kShadingPattern:
        return 5201043;
    case GOColorSpaceResource::kTilingPattern:
        return 5201040;
    case GOColorSpaceResource::kUncoloredTilingPattern:
        return 5201041;
    case GOColorSpaceResource::kTilingBase:
        return 5201042;
    case GOColorSpaceResource::kEmptyPattern:
        return 5201046;
    default:
        return kUnknownSpace;
    }
}

} // namespace

GrValueColorSpace::GrValueColorSpace() : mName(kUnknownSpace) {}

GrValueColorSpace::~GrValueColorSpace() = default;

void GrValueColorSpace::Read(const GAObject& stored) {
    const GADict dict(stored);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Without a factory the colour space stays as it was and only the name is read.
    if (factory != nullptr)
        mSpace = factory->GetColorSpaceResource(dict.Get(kColorSpaceKey), true);
    mName.Read(dict.GetDict(kName));
}

GAObject GrValueColorSpace::Write(const GADoc& target) const {
    // The name alone is not stored: without a colour space there is no dictionary at all.
    if (mSpace.IsNull())
        return GAObject();
    // Without a current report database to share copies across values, each value copies
    // its own.
    GAObject copy = mSpace->GetPDFObject();
    GADeepCloneStrategy strategy;
    copy.Clone(strategy, target);
    copy.MoveToDoc(target, false);
    const GADict dict(target, GAObjectImp::kCreateDirect);
    dict.Put(kGrValueColorSpaceType,
             GAName(target, ValueTypeName(kColorSpace), GAObjectImp::kCreateDirect));
    dict.Put(kColorSpaceKey, copy);
    dict.Put(kName, mName.Write(target));
    return dict;
}

uint32_t GrValueColorSpace::Hash() const {
    if (mSpace.IsNull())
        return 0;
    // Taken from the address of the PDF object, so it holds only within this run. Values that
    // share a resource share that object, which keeps the hash in step with Equals.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mSpace->GetPDFObject().GetImp()));
}

bool GrValueColorSpace::Equals(const GrValue& other) const {
    // Two values without a colour space are equal too, matching their common hash of 0.
    return other.GetType() == kColorSpace &&
           static_cast<const GrValueColorSpace&>(other).mSpace.Get() == mSpace.Get();
}

bool GrValueColorSpace::Less(const GrValue& other) const {
    // Two colour spaces are never less than each other, even when Equals tells them apart, so this
    // order must not be used to decide whether they are the same.
    return other.GetType() != kColorSpace && KindLess(other);
}

bool GrValueColorSpace::IsEquivalent(const GrValue& other) const {
    if (other.GetType() != kColorSpace)
        return false;
    const GrValueColorSpace& space = static_cast<const GrValueColorSpace&>(other);
    if (mSpace.IsNull() || space.mSpace.IsNull())
        return mSpace.IsNull() && space.mSpace.IsNull();
    GADefaultEquivStrategy strategy;
    // Compares definitions, so two separate resources can be equivalent here and still fail
    // Equals.
    return mSpace->GetPDFObject()->IsEquivalent(space.mSpace->GetPDFObject(), strategy);
}

void GrValueColorSpace::Accept(GrValueVisitor& visitor) const {
    visitor.VisitColorSpace(*this);
}

void GrValueColorSpace::KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    GAObject copy;
    // CopyInto comes last because it may add a copy to the target, which is pointless without a
    // space to copy or a factory to read the copy.
    if (mSpace.IsNull() || factory == nullptr ||
        !CopyInto(mSpace->GetPDFObject(), target, strategy, copy))
        return;
    // A copy the model cannot read keeps the value as it was.
    try {
        // Taken before the old one goes.
        const GSharedObject<GOColorSpaceResource> space(factory->GetColorSpaceResource(copy, true));
        // A null resource is treated like an exception: the value goes on holding its former
        // colour space.
        if (!space.IsNull())
            mSpace = space;
    } catch (const GException&) {
    }
}

void GrValueColorSpace::GetName(GString& out) const {
    out = mName.GetText();
}

void GrValueColorSpace::SetColorSpace(GOColorSpaceResource* space) {
    mSpace = space;
    // The name is worked out once, here, and does not follow later changes to the resource; null
    // resets it to the unknown name.
    mName.SetID(space != nullptr ? NameIDOf(*space) : kUnknownSpace);
}
