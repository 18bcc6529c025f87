/*
 * Holds a viewing mode as an XObject resource of the document model and converts it to and from a
 * dictionary that carries the XObject's stream. Reading and moving to another document go through
 * the object factory, so the model has to be started before either can produce a resource.
 * Equality, hash and order go by the identity of the object held, whereas equivalence compares the
 * contents of the streams.
 */
#include "report/values/GrValueViewingMode.h"

#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFuzzyEquivStrategy.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

#include <cstdint>

namespace {

const GName kGrValueViewingModeType("Type");
const GName kViewingModeKey("ViewingMode");

} // namespace

GrValueViewingMode::~GrValueViewingMode() = default;

void GrValueViewingMode::Read(const GAObject& stored) {
    const GAStream stream = GADict(stored).GetStream(kViewingModeKey);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Reading has no earlier resource to fall back on and so reports a missing factory, while
    // KeepCopyIn silently leaves the value alone in the same case.
    if (factory == nullptr)
        throw GCustomException(GException::kGeneral,
                               GString("A viewing mode needs the document model to be started"));
    mXObject = factory->GetXObjectResource(stream);
}

GAObject GrValueViewingMode::Write(const GADoc& target) const {
    if (mXObject.IsNull())
        return GAObject();
    GAObject copy = mXObject->GetPDFObject();
    GADeepCloneStrategy strategy;
    // The dictionary below belongs to the target, so it gets a clone made for that document
    // instead of the stream the resource holds.
    copy.Clone(strategy, target);
    copy.MoveToDoc(target, false);
    const GADict dict(target, GAObjectImp::kCreateDirect);
    dict.Put(kGrValueViewingModeType,
             GAName(target, ValueTypeName(kViewingMode), GAObjectImp::kCreateDirect));
    dict.Put(kViewingModeKey, copy);
    return dict;
}

// Taken from the object's address, cut to 32 bits: 0x100001000 and 0x200001000 both give
// 0x00001000. It therefore changes from run to run and must not be stored.
uint32_t GrValueViewingMode::Hash() const {
    if (mXObject.IsNull())
        return 0;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mXObject->GetPDFObject().GetImp()));
}

// Compares the resource pointers, so two values without an XObject are equal. The kind test has to
// come first, because the cast is only valid for a viewing mode.
bool GrValueViewingMode::Equals(const GrValue& other) const {
    return other.GetType() == kViewingMode &&
           static_cast<const GrValueViewingMode&>(other).mXObject.Get() == mXObject.Get();
}

bool GrValueViewingMode::Less(const GrValue& other) const {
    if (other.GetType() != kViewingMode)
        return KindLess(other);
    // The order follows addresses and is not repeatable between runs. A value without an XObject
    // hashes to 0, so no other viewing mode comes before it.
    return Hash() < other.Hash();
}

bool GrValueViewingMode::IsEquivalent(const GrValue& other) const {
    if (other.GetType() != kViewingMode)
        return false;
    const GrValueViewingMode& mode = static_cast<const GrValueViewingMode&>(other);
    // A missing XObject matches only another missing one; this return also keeps the dereferences
    // below away from null.
    if (mXObject.IsNull() || mode.mXObject.IsNull())
        return mXObject.IsNull() && mode.mXObject.IsNull();
    GAFuzzyEquivStrategy strategy;
    return mXObject->GetPDFObject()->IsEquivalent(mode.mXObject->GetPDFObject(), strategy);
}

void GrValueViewingMode::Accept(GrValueVisitor& visitor) const {
    visitor.VisitViewingMode(*this);
}

void GrValueViewingMode::KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    GAObject copy;
    // The order of the tests matters: the resource is checked before it is dereferenced, and the
    // factory before CopyInto, so that nothing is copied into the target when no model could read
    // it.
    if (mXObject.IsNull() || factory == nullptr ||
        !CopyInto(mXObject->GetPDFObject(), target, strategy, copy))
        return;
    // A copy the model cannot read keeps the value as it was.
    try {
        // The new resource stays in a local until it is known to exist, so a null result or an
        // exception leaves mXObject untouched.
        const GSharedObject<GOResource> xobject(factory->GetXObjectResource(copy));
        if (!xobject.IsNull())
            mXObject = xobject;
    } catch (const GException&) {
    }
}
