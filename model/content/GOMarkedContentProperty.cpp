#include "model/content/GOMarkedContentProperty.h"

#include "pdf/objects/GAObjectImp.h"

GOMarkedContentProperty::GOMarkedContentProperty(const GBuffer& tag) : mTag(tag) {
    mInlineList.Reset();
}

GOMarkedContentProperty::GOMarkedContentProperty(const GBuffer& tag, const GAObject& propertyList)
    : mTag(tag) {
    mInlineList.Reset();
    SetPropertyList(propertyList);
}

GOMarkedContentProperty::~GOMarkedContentProperty() = default;

const GBuffer& GOMarkedContentProperty::GetTag() const {
    return mTag;
}

bool GOMarkedContentProperty::HasProperties() const {
    return mInlineList.IsValid();
}

GAObject GOMarkedContentProperty::GetPropertyList() const {
    if (mInlineList.IsValid())
        return mInlineList;
    return GAObject();
}

void GOMarkedContentProperty::SetPropertyList(const GAObject& object) {
    if (object.IsValid() && object.GetType() == GAObjectImp::kDict && object->IsInline())
        mInlineList = object;
    else
        mInlineList.Reset();
}

bool GOMarkedContentProperty::IsEqual(const GOMarkedContentProperty& other) const {
    if (mTag != other.mTag)
        return false;
    if (mInlineList.IsValid() != other.mInlineList.IsValid())
        return false;
    return !mInlineList.IsValid() || mInlineList.IsEquivalent(other.mInlineList);
}
