/*
 * Wraps a property list dictionary as a counted resource and leaves the lookup and registration of
 * resources to the object factory. CloneResource builds the copy through the private constructor
 * and then registers it, while SetPDFObject only exchanges the wrapped dictionary.
 */
#include "model/resources/GOPropertiesResource.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"

GOPropertiesResource::GOPropertiesResource(const GADict& dict) : mDict(dict) {}

GOPropertiesResource::GOPropertiesResource(const GOPropertiesResource& source,
                                           GOCloneStrategy& strategy)
    : GOResource(source), mDict(source.mDict) {
    // Without a low-level strategy the copy stays on the source's own dictionary.
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mDict.Clone(*lowLevel, strategy.GetTargetDoc());
}

GOPropertiesResource::~GOPropertiesResource() = default;

const GOObjectKindSet& GOPropertiesResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOPropertiesResource::CloneResource(GOCloneStrategy& strategy) const {
    auto* copy = new GOPropertiesResource(*this, strategy);
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    GSharedObject<GOResource> held(copy);
    GOObjectFactory::Instance()->RegisterResource(copy);
    // The local holder lets go on return, so the pointer handed back lives on the factory's
    // reference.
    return copy;
}

void GOPropertiesResource::Process(GOVisitor& visitor) {
    // Only GException and its subclasses go to the visitor's handler; anything else propagates.
    try {
        visitor.VisitPropertiesResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

GOResource* GOPropertiesResource::CreateFromObject(const GAObject& object) {
    return GOObjectFactory::Instance()->GetPropertiesResource(GADict(object));
}

void GOPropertiesResource::SetPDFObject(const GAObject& object) {
    mDict = GADict(object);
}
