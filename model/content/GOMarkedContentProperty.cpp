/*
 * Keeps the tag of one marked-content level together with its property list, which sits either in
 * a counted resource or in an inline object. The setters clear one form when they fill the other,
 * and the readers and the comparison rely on that.
 */
#include "model/content/GOMarkedContentProperty.h"

#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAObjectImp.h"

GOMarkedContentProperty::GOMarkedContentProperty(const GBuffer& tag) : mTag(tag) {
    mInlineList.Reset();
}

GOMarkedContentProperty::GOMarkedContentProperty(
    const GBuffer& tag, const GSharedObject<GOPropertiesResource>& resource)
    : mTag(tag), mResource(resource) {
    mInlineList.Reset();
}

GOMarkedContentProperty::GOMarkedContentProperty(const GBuffer& tag, const GAObject& propertyList)
    : mTag(tag) {
    mInlineList.Reset();
    SetPropertyList(propertyList);
}

GOMarkedContentProperty::GOMarkedContentProperty(const GOMarkedContentProperty& source,
                                                 GOCloneStrategy& strategy)
    : GRefCount(), mTag(source.mTag), mInlineList(source.mInlineList) {
    // The cast gives null when the strategy returns nothing or another kind of resource, and the
    // copy then has no resource.
    if (!source.mResource.IsNull())
        mResource =
            dynamic_cast<GOPropertiesResource*>(strategy.CloneResource(source.mResource.Get()));
    // Without a low-level strategy the handle copied in the initialiser list stays, so both levels
    // refer to the same inline list.
    if (mInlineList.IsValid() && strategy.GetLowLevelStrategy())
        mInlineList.Clone(*strategy.GetLowLevelStrategy(), strategy.GetTargetDoc());
}

GOMarkedContentProperty::~GOMarkedContentProperty() = default;

const GBuffer& GOMarkedContentProperty::GetTag() const {
    return mTag;
}

bool GOMarkedContentProperty::HasProperties() const {
    return !mResource.IsNull() || mInlineList.IsValid();
}

GAObject GOMarkedContentProperty::GetPropertyList() const {
    if (!mResource.IsNull())
        return mResource->GetPDFObject();
    if (mInlineList.IsValid())
        return mInlineList;
    return GAObject();
}

GSharedObject<GOPropertiesResource> GOMarkedContentProperty::GetPropertiesResource() const {
    return mResource;
}

void GOMarkedContentProperty::SetPropertyList(const GAObject& object) {
    // Validity is tested first, so the type is asked only of a valid object.
    if (!object.IsValid() || object.GetType() != GAObjectImp::kDict) {
        mResource = nullptr;
        mInlineList.Reset();
    } else if (object->IsInline()) {
        mInlineList = object;
        mResource = nullptr;
    } else {
        GOResource* resource = GOObjectFactory::Instance()->GetPropertiesResource(object);
        // A null result from the factory or the cast ends as a level without properties, because
        // the setter also clears the inline list.
        SetPropertiesResource(
            GSharedObject<GOPropertiesResource>(dynamic_cast<GOPropertiesResource*>(resource)));
    }
}

void GOMarkedContentProperty::SetPropertiesResource(
    const GSharedObject<GOPropertiesResource>& resource) {
    mResource = resource;
    mInlineList.Reset();
}

bool GOMarkedContentProperty::IsEqual(const GOMarkedContentProperty& other) const {
    if (mTag != other.mTag)
        return false;
    // An inline list never equals a resource, even with the same entries. Past this test both
    // levels have an inline list or neither has.
    if (mInlineList.IsValid() != other.mInlineList.IsValid())
        return false;
    if (mInlineList.IsValid())
        return mInlineList.IsEquivalent(other.mInlineList);
    // Compares which resource is held, not its contents: two resources with identical dictionaries
    // count as different.
    return mResource == other.mResource;
}
