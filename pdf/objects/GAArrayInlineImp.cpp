#include "pdf/objects/GAArrayInlineImp.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"

GAArrayInlineImp::GAArrayInlineImp(GAObjectImp* doc) : GAObjectInlineImp(doc) {}

GAArrayInlineImp::~GAArrayInlineImp() {
    ReleaseElements();
}

void GAArrayInlineImp::Put(int32_t index, const GAObject& object) {
    if (index < 0)
        return;
    NoteEdit();
    while (index >= mElements.GetCount())
        Append(GAObject());
    GAObjectImp* value = object.GetImp();
    value->AddRef();
    GAObjectImp* old = mElements[index];
    mElements[index] = value;
    ReleaseLater(old);
}

void GAArrayInlineImp::Insert(int32_t index, const GAObject& object) {
    if (index < 0 || index > mElements.GetCount())
        return;
    NoteEdit();
    GAObjectImp* value = object.GetImp();
    mElements.InsertAt(index, value);
    value->AddRef();
}

void GAArrayInlineImp::Append(const GAObject& object) {
    NoteEdit();
    GAObjectImp* value = object.GetImp();
    mElements.Append(value);
    value->AddRef();
}

void GAArrayInlineImp::Remove(const GAObject& object) {
    const int32_t index = mElements.IndexOf(object.GetImp());
    if (index >= 0)
        RemoveAt(index);
}

void GAArrayInlineImp::RemoveAt(int32_t index) {
    if (index < 0 || index >= mElements.GetCount())
        return;
    NoteEdit();
    GAObjectImp* old = mElements[index];
    mElements.RemoveAt(index);
    ReleaseLater(old);
}

void GAArrayInlineImp::RemoveAll() {
    NoteEdit();
    ReleaseElements();
}

void GAArrayInlineImp::ReleaseElements() {
    while (mElements.GetCount() > 0) {
        GAObjectImp* old = mElements[mElements.GetCount() - 1];
        mElements.RemoveLast();
        ReleaseLater(old);
    }
}

GAObject GAArrayInlineImp::Get(int32_t index) {
    if (index < 0 || index >= mElements.GetCount())
        return GAObject::Attach(GetSharedNull());
    return GAObject::Attach(mElements[index]);
}

GAObject GAArrayInlineImp::CopyToDoc(uint32_t, const GADoc& target, GSet<GAObjectImp*>* visited) {
    return CopyContainerToDoc(this, target, visited);
}
