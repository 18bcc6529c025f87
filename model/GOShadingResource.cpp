/*
 * Couples a shading's PDF object with an implementation chosen by its ShadingType, and answers
 * type, colour and box queries through it. Construction from an object, cloning and SetPDFObject
 * all build the implementation with MakeImplementation, so that object and implementation change
 * together. The implementation may be null, and each query has an answer for that case. In a
 * traversal the shading itself is visited first, then its colour space is offered to the
 * processing strategy.
 */
#include "model/GOShadingResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOShadingImp.h"
#include "model/resources/GOShadingImpType1.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

namespace {

constexpr int32_t kShadingClassMissing = 1111008;

// The mesh shadings have no implementation in the model yet; the failure names the class that
// would serve the type, so that the report says which one is missing.
[[noreturn]] void ThrowMissingShadingClass(const char* className) {
    // The context refers to the text, which must outlive it.
    const GString name(className);
    const GExceptionContextScope context(name);
    throw GOSimpleException(kShadingClassMissing);
}

} // namespace

GOShadingResource::GOShadingResource() = default;

GOShadingResource::GOShadingResource(const GAObject& object)
    : mObject(object), mImplementation(MakeImplementation(object)) {}

GOShadingResource::GOShadingResource(const GOShadingResource& source, GOCloneStrategy& strategy)
    : GOResource(source), mObject(source.mObject) {
    // Without a low-level strategy mObject stays as copied from the source.
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mObject.Clone(*lowLevel, strategy.GetTargetDoc());
    // Built only after the clone, so that the implementation reads the copy's object and not the
    // source's.
    mImplementation = MakeImplementation(mObject);
}

GOShadingResource::~GOShadingResource() {
    // Resetting here destroys the implementation before any member, mObject included, whatever
    // order the members are declared in.
    mImplementation.reset();
}

std::unique_ptr<GOShadingImp> GOShadingResource::MakeImplementation(const GAObject& object) {
    // The type is read from the object itself when it is a dictionary; anything else is taken as a
    // stream and its dictionary is read.
    const GADict dict =
        object.GetType() == GAObjectImp::kDict ? GADict(object) : GAStream(object).GetDict();
    switch (dict.GetNumber(GName("ShadingType")).GetInt()) {
    case 1:
        return std::make_unique<GOShadingImpType1>(object);
    case 2:
        return std::make_unique<GOShadingImpType2>(object);
    case 3:
        return std::make_unique<GOShadingImpType3>(object);
    case 4:
        // The call never returns, so case 4 cannot fall through into case 5 although there is no
        // break.
        ThrowMissingShadingClass("GOShadingImpType4");
    case 5:
        ThrowMissingShadingClass("GOShadingImpType5");
    case 6:
    case 7:
        ThrowMissingShadingClass("GOShadingImpType6_7");
    // A number outside 1 to 7 is not a failure: the resource then exists without an
    // implementation.
    default:
        return nullptr;
    }
}

const GOObjectKindSet& GOShadingResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOShadingResource::CloneResource(GOCloneStrategy& strategy) const {
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    const GSharedObject<GOResource> copy(new GOShadingResource(*this, strategy));
    GOObjectFactory::Instance()->RegisterResource(copy.Get());
    // The local handle lets go on return, so the caller's plain pointer relies on the factory's
    // hold.
    return copy.Get();
}

void GOShadingResource::Process(GOVisitor& visitor) {
    // The two steps have separate try blocks: when the visit fails and the handler returns
    // normally, the colour space is still processed.
    try {
        visitor.VisitShadingResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    try {
        GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
        if (strategy.FirstVisitOfResource(GetColorSpace(), visitor)) {
            // The handle keeps the replacement alive until TranslateObject has returned.
            const GSharedObject<GOResource> replacement = strategy.ReplaceResource(this);
            strategy.TranslateObject(this, replacement.Get(), false);
        }
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

GOResource* GOShadingResource::CreateFromObject(const GAObject& object) {
    return GOObjectFactory::Instance()->GetShadingResource(object);
}

void GOShadingResource::SetPDFObject(const GAObject& object) {
    // MakeImplementation can throw, for example for type 4. Building into a local first leaves the
    // old object and implementation in place when it does.
    std::unique_ptr<GOShadingImp> implementation = MakeImplementation(object);
    mImplementation = std::move(implementation);
    mObject = object;
}

int32_t GOShadingResource::GetShadingType() const {
    // 0 means that there is no implementation.
    return mImplementation ? mImplementation->GetShadingType() : 0;
}

bool GOShadingResource::GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) {
    // Without an implementation the answer is false and color is not written.
    return mImplementation && mImplementation->GetColorAt(x, y, color, useNearest);
}

GOColorSpaceResource* GOShadingResource::GetColorSpace() {
    return mImplementation ? mImplementation->GetColorSpace() : nullptr;
}

bool GOShadingResource::SetColorSpace(GOColorSpaceResource* space) {
    return mImplementation && mImplementation->SetColorSpace(space);
}

GRectBase<double>& GOShadingResource::GetBBox(GRectBase<double>& box) {
    // Without an implementation the caller's box is overwritten with a default rectangle, not left
    // as it was.
    box = mImplementation ? mImplementation->GetBBox() : GRectBase<double>();
    return box;
}

void GOShadingResource::GetEndColors(GOColorNValue& first, GOColorNValue& second) {
    // Without an implementation both colours keep the values the caller passed in.
    if (mImplementation)
        mImplementation->GetEndColors(first, second);
}
