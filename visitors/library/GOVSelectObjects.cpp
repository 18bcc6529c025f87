#include "visitors/library/GOVSelectObjects.h"

#include <utility>

GOVSelectObjects::GOVSelectObjects(const ObjectSetHandle& objects) : mObjects(objects) {
    SetSubID(0);
}

GOVSelectObjects::GOVSelectObjects(const GTable<GOObject*>& objects)
    : GOVSelectObjects(ObjectSetHandle(new ObjectSet)) {
    for (int32_t i = 0; i < objects.GetCount(); ++i)
        mObjects.Get()->Add(objects[i]);
}

GOVSelectObjects::GOVSelectObjects(Predicate predicate) : mPredicate(std::move(predicate)) {
    SetSubID(0);
}

GOVSelectObjects::GOVSelectObjects(const GOVSelectObjects& other) = default;

GOVSelectObjects::~GOVSelectObjects() = default;

GOVisitorBase* GOVSelectObjects::Clone() const {
    return new GOVSelectObjects(*this);
}

void GOVSelectObjects::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectObjects::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectObjects::SelectObject(GOObject* object) {
    if (!mObjects.IsNull())
        return mObjects.Get()->Contains(object);
    // An empty predicate throws std::bad_function_call.
    return mPredicate(*object);
}
