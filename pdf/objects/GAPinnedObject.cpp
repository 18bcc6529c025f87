#include "pdf/objects/GAPinnedObject.h"

#include "pdf/objects/GAObjectFactory.h"

#include <cstdint>

namespace {

uint32_t Identity(const GAObject& handle) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle.GetImp()));
}

} // namespace

GAPinnedObject::GAPinnedObject(const GAObject& object) : mObject(GAObject::Attach(nullptr)) {
    if (object->IsIndirect()) {
        mId.mRefWord = object->GetObjNum();
        mId.mGeneration = object->GetGenNum();
        mDoc = object.GetDoc();
        AddUse();
    } else {
        mObject = object;
    }
}

GAPinnedObject::GAPinnedObject(const GAPinnedObject& other)
    : mDoc(other.mDoc), mObject(other.mObject), mId(other.mId) {
    AddUse();
}

GAPinnedObject& GAPinnedObject::operator=(const GAPinnedObject& other) {
    if (this == &other)
        return *this;
    RemoveUse();
    mDoc = other.mDoc;
    mObject = other.mObject;
    mId = other.mId;
    AddUse();
    return *this;
}

GAPinnedObject::~GAPinnedObject() {
    RemoveUse();
}

// A closed document has released its object table; a pin may outlive it (the walks' sets and
// clone maps are often dropped after the documents they point into), and then counts nothing.
GAObjectFactory* GAPinnedObject::OpenFactory() const {
    return mDoc.IsValid() ? mDoc.GetObjectFactory() : nullptr;
}

void GAPinnedObject::AddUse() const {
    if (GAObjectFactory* factory = OpenFactory())
        factory->AddUse(mId);
}

void GAPinnedObject::RemoveUse() const {
    if (GAObjectFactory* factory = OpenFactory())
        factory->RemoveUse(mId);
}

GAObject GAPinnedObject::GetObject() const {
    if (!mDoc.IsValid())
        return mObject;
    GAObjectFactory* factory = OpenFactory();
    return factory ? factory->GetObject(mId) : GAObject();
}

uint32_t GAPinnedObject::Hash() const {
    return (mId.mRefWord * 8u) ^ mId.mGeneration ^ Identity(mDoc) ^ Identity(mObject);
}

bool GAPinnedObject::operator==(const GAPinnedObject& other) const {
    return mDoc == other.mDoc && mObject == other.mObject && mId == other.mId;
}
