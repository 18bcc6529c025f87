/*
 * Holds a tag with an optional property list, kept either as a resource or as an inline
 * dictionary; setting one clears the other. ApplyProperties makes the choice for both the
 * constructor and SetProperties, which tell the owner afterwards. Process lets the processing
 * strategy exchange the resource before the visitor sees the mark.
 */
#include "model/elements/GOMark.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAObject.h"

GOMark::GOMark(const GBuffer& tag, const GAObject& properties, int32_t type)
    : mTag(tag), mType(type) {
    // SetPropertiesResource is virtual, but during construction the call inside resolves to this
    // class, so no subclass override runs here.
    ApplyProperties(properties);
    NotifyChanged();
}

GOMark::GOMark(const GBuffer& tag, GOResource* resource, int32_t type)
    : mTag(tag), mHasProperties(resource != nullptr), mResource(resource), mType(type) {}

GOMark::GOMark(const GBuffer& tag, int32_t type) : mTag(tag), mType(type) {}

GOMark::GOMark(const GOMark& other, GOCloneStrategy& strategy)
    : GOContentObject(other, strategy), mTag(other.mTag), mHasProperties(other.mHasProperties),
      mResource(strategy.CloneResource(other.mResource.Get())), mInline(other.mInline),
      mType(other.mType) {
    // Without a low-level strategy mInline stays as the initialiser took it from the other mark.
    if (mInline.IsValid())
        if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
            mInline.Clone(*lowLevel, strategy.GetTargetDoc());
}

GOMark::~GOMark() = default;

const GOObjectKindSet& GOMark::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOMark::Clone(GOCloneStrategy& strategy) const {
    return std::unique_ptr<GOObject>(new GOMark(*this, strategy));
}

void GOMark::Process(GOVisitor& visitor) {
    if (!mResource.IsNull()) {
        GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
        // The strategy is asked about the first visit before the selection is tested, so it hears
        // of the resource on unselected marks too.
        if (strategy.FirstVisitOfResource(mResource.Get(), visitor) && IsSelected()) {
            // The extra handle keeps the old resource alive after mResource is reassigned, since
            // TranslateObject still needs it.
            const GSharedObject<GOResource> old = mResource;
            mResource = strategy.ReplaceResource(old.Get());
            strategy.TranslateObject(old.Get(), mResource.Get(), false);
            strategy.Stop();
            NotifyChanged();
        }
    }
    // Only the visit is guarded: an exception from the replacement above goes to the caller, not
    // to the visitor's handler.
    try {
        visitor.VisitMark(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

GAObject GOMark::GetProperties() const {
    if (!mHasProperties)
        return GAObject();
    if (!mResource.IsNull())
        return mResource->GetPDFObject();
    if (mInline.IsValid())
        return mInline;
    return GAObject();
}

void GOMark::ApplyProperties(const GAObject& object) {
    if (!object.IsValid() || object.GetType() != GAObjectImp::kDict) {
        SetPropertiesResource(nullptr);
        return;
    }
    // An inline dictionary has no resource behind it, so the old resource is dropped here and the
    // flag set by hand.
    if (object->IsInline()) {
        mHasProperties = true;
        mResource = nullptr;
        mInline = GADict(object);
        return;
    }
    SetPropertiesResource(GOObjectFactory::Instance()->GetPropertiesResource(object));
}

void GOMark::SetProperties(const GAObject& object) {
    ApplyProperties(object);
    NotifyChanged();
}

// Does not call NotifyChanged; SetProperties does so itself after ApplyProperties.
void GOMark::SetPropertiesResource(GOResource* resource) {
    mHasProperties = resource != nullptr;
    mResource = resource;
    mInline = GADict();
}
