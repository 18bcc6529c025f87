/*
 * Wraps a shading object and hands the work to an implementation chosen by its ShadingType. The
 * object and the implementation have to match, so the constructors that take a source and
 * SetPDFObject build a new implementation for the object they store. An unknown type is no error:
 * the implementation is then null and the accessors give neutral answers such as 0, false, null or
 * a zero box.
 */
#include "model/elements/GOShadingResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOShadingImp.h"
#include "model/resources/GOShadingImpType1.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "model/resources/GOShadingImpType4.h"
#include "model/resources/GOShadingImpType5.h"
#include "model/resources/GOShadingImpType6_7.h"
#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

// Starts without an implementation; SetPDFObject can supply the object and the implementation
// later.
GOShadingResource::GOShadingResource() = default;

GOShadingResource::GOShadingResource(const GAObject& object)
    : mObject(object), mImplementation(MakeImplementation(object)) {}

// The copy first refers to the source's object and gets its own only if the strategy has a
// low-level strategy. Without one, both resources wrap the same object, each with its own
// implementation.
GOShadingResource::GOShadingResource(const GOShadingResource& source, GOCloneStrategy& strategy)
    : GOResource(source), mObject(source.mObject) {
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mObject.Clone(*lowLevel, strategy.GetTargetDoc());
    // Has to follow the cloning, or the copy's implementation would be built on the source's
    // object.
    mImplementation = MakeImplementation(mObject);
}

GOShadingResource::~GOShadingResource() {
    mImplementation.reset();
}

// Whatever is not a dictionary is handled as a stream, since mesh shadings carry their data in
// one. The implementation receives the whole object, not just the dictionary read here for the
// type.
std::unique_ptr<GOShadingImp> GOShadingResource::MakeImplementation(const GAObject& object) {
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
        return std::make_unique<GOShadingImpType4>(object);
    case 5:
        return std::make_unique<GOShadingImpType5>(object);
    // One class serves both patch mesh types, so it receives the object and not a type chosen
    // here.
    case 6:
    case 7:
        return std::make_unique<GOShadingImpType6_7>(object);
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
    // The local handle lets go on return, and the factory's entry then keeps the copy alive. The
    // caller gets a plain pointer and takes its own reference if it needs to keep it.
    return copy.Get();
}

void GOShadingResource::Process(GOVisitor& visitor) {
    try {
        visitor.VisitShadingResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    // A separate try block, so a failed visit of the shading that the handler absorbs does not
    // keep its colour space from being offered to the strategy.
    try {
        GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
        if (strategy.FirstVisitOfResource(GetColorSpace(), visitor)) {
            const GSharedObject<GOResource> replacement = strategy.ReplaceResource(this);
            strategy.TranslateObject(this, replacement.Get(), false);
        }
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// Goes through the factory instead of calling the constructor; the state of this resource plays no
// part.
GOResource* GOShadingResource::CreateFromObject(const GAObject& object) {
    return GOObjectFactory::Instance()->GetShadingResource(object);
}

void GOShadingResource::SetPDFObject(const GAObject& object) {
    // Built before either member changes: if the new object cannot be read, the throw leaves the
    // old object and its implementation together.
    std::unique_ptr<GOShadingImp> implementation = MakeImplementation(object);
    mImplementation = std::move(implementation);
    mObject = object;
}

int32_t GOShadingResource::GetShadingType() const {
    return mImplementation ? mImplementation->GetShadingType() : 0;
}

// Without an implementation the answer is false and the colour is not written.
bool GOShadingResource::GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) {
    return mImplementation && mImplementation->GetColorAt(x, y, color, useNearest);
}

GOColorSpaceResource* GOShadingResource::GetColorSpace() {
    return mImplementation ? mImplementation->GetColorSpace() : nullptr;
}

bool GOShadingResource::SetColorSpace(GOColorSpaceResource* space) {
    return mImplementation && mImplementation->SetColorSpace(space);
}

// Returns the caller's own box, so the call can be used in an expression. The zero box given
// without an implementation is what GOShading::GetBBox takes as painting nothing.
GRectBase<double>& GOShadingResource::GetBBox(GRectBase<double>& box) {
    box = mImplementation ? mImplementation->GetBBox() : GRectBase<double>();
    return box;
}

// Without an implementation neither colour is written and nothing reports it, so callers should
// pass in colours that already hold usable values.
void GOShadingResource::GetEndColors(GOColorNValue& first, GOColorNValue& second) {
    if (mImplementation)
        mImplementation->GetEndColors(first, second);
}
