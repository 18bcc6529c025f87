#include "model/native/GOCachedFieldDict.h"

#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

namespace {

// The permission to change annotations and form fields.
constexpr uint32_t kFieldChangePermission = 8;

bool CachedFieldIsDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

// The catalog's /AcroForm; the null object when it is missing.
GAObject CachedFieldAcroForm(const GADoc& doc) {
    return doc.GetRoot().Get("AcroForm");
}

// The first index of the very dictionary in the array, or -1.
int32_t CachedFieldIndexIn(const GAArray& fields, const GADict& dict) {
    const int32_t count = fields.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        if (fields.Get(i) == dict)
            return i;
    }
    return -1;
}

// /AcroForm, made as an indirect dictionary when missing; GAExWrongObjectType for another kind.
GADict CachedFieldRequireAcroForm(const GADoc& doc) {
    const GADict root = doc.GetRoot();
    const GAObject existing = root.Get("AcroForm");
    if (!existing.IsNull())
        return GADict(existing);
    const GADict acroForm(doc, GAObjectImp::kCreateIndirect);
    root.Put("AcroForm", acroForm);
    return acroForm;
}

// The document of the field; an empty handle is no field at all.
GADoc CachedFieldDocOf(const GADict& fieldDict) {
    if (!fieldDict.IsValid())
        throw GAExWrongObjectType();
    return fieldDict.GetDoc();
}

} // namespace

GOCachedFieldDict::GOCachedFieldDict(const GADict& fieldDict)
    : GAObjectCache(CachedFieldDocOf(fieldDict)), mDict(fieldDict), mPosition(-1),
      mDocument(fieldDict.GetDoc()) {
    // Made while the document saves: the handle may be replaced like every other, so it is
    // left at once as a save's start would have left it.
    if (!IsValid())
        Detach();
}

GOCachedFieldDict::GOCachedFieldDict(const GADoc& doc, uint32_t creationKind)
    : GAObjectCache(doc), mPosition(-1), mDocument(doc) {
    GODocument::RequireDocPermission(doc, kFieldChangePermission);
    mDict = GADict(doc, creationKind);
    AddField(doc, mDict);
    if (!IsValid())
        Detach();
}

GOCachedFieldDict::~GOCachedFieldDict() {
    mDict.Reset();
    mDocument.Reset();
}

GADict GOCachedFieldDict::GetDict() {
    if (!IsValid())
        return GetDictAtPosition();
    if (!mDict.IsValid() && mPosition != -1)
        mDict = GetDictAtPosition();
    return mDict;
}

GADict GOCachedFieldDict::GetDictAtPosition() const {
    if (mPosition == -1)
        return GADict();
    const GAArray fields = GetFieldsArray();
    if (!fields.IsValid())
        return GADict();
    const GAObject element = fields.Get(mPosition);
    return CachedFieldIsDict(element) ? GADict(element) : GADict();
}

GAArray GOCachedFieldDict::GetFieldsArray() const {
    const GAObject acroForm = CachedFieldAcroForm(mDocument);
    if (!CachedFieldIsDict(acroForm))
        return GAArray();
    return GADict(acroForm).GetArray("Fields");
}

void GOCachedFieldDict::ReloadValue() {
    const GADict dict = GetDict();
    if (!dict.IsValid())
        return;
    GAObject value = dict.Get("V");
    // A direct value has no number to be read again under.
    if (CachedFieldIsDict(value) && !value.IsDirect())
        value.Refetch();
}

void GOCachedFieldDict::ValidityChanged(bool valid) {
    if (!valid)
        Detach();
}

void GOCachedFieldDict::Detach() {
    mPosition = -1;
    // Told from inside the document's save: a damaged /AcroForm must not end the save, it only
    // leaves the field without a position, so that it is not found again.
    try {
        const GAObject acroForm = CachedFieldAcroForm(mDocument);
        if (mDict.IsValid() && CachedFieldIsDict(acroForm)) {
            const GAObject fields = GADict(acroForm).Get("Fields");
            if (fields.GetType() == GAObjectImp::kArray)
                mPosition = CachedFieldIndexIn(GAArray(fields), mDict);
        }
    } catch (const GAException&) {
        mPosition = -1;
    }
    mDict.Reset();
}

void GOCachedFieldDict::AddField(const GADoc& doc, const GADict& fieldDict) {
    GODocument::RequireDocPermission(doc, kFieldChangePermission);
    const GADict acroForm = CachedFieldRequireAcroForm(doc);
    const GAObject existing = acroForm.Get("Fields");
    GAArray fields;
    if (existing.IsNull()) {
        fields = GAArray(doc, GAObjectImp::kCreateIndirect);
        acroForm.Put("Fields", fields);
    } else {
        fields = GAArray(existing);
    }
    fields.Append(fieldDict);
    doc.InvalidatePermissions();
}

bool GOCachedFieldDict::GetFields(const GADoc& doc, GAArray& fields) {
    const GAObject acroForm = CachedFieldAcroForm(doc);
    if (acroForm.IsNull())
        return false;
    const GAObject array = GADict(acroForm).Get("Fields");
    if (array.IsNull())
        return false;
    fields = GAArray(array);
    return true;
}

bool GOCachedFieldDict::IsTopLevelField(const GADict& fieldDict) {
    if (!fieldDict.IsValid())
        return false;
    GAArray fields;
    if (!GetFields(fieldDict.GetDoc(), fields))
        return false;
    for (int32_t i = fields.GetCount() - 1; i >= 0; --i) {
        if (fields.Get(i) == fieldDict)
            return true;
    }
    return false;
}

GADict GOCachedFieldDict::GetTopField(const GADict& fieldDict) {
    if (!fieldDict.IsValid())
        return fieldDict;
    GAArray fields;
    if (!GetFields(fieldDict.GetDoc(), fields) || CachedFieldIndexIn(fields, fieldDict) != -1)
        return fieldDict;
    const GAObject parent = fieldDict.Get("Parent");
    return CachedFieldIsDict(parent) ? GADict(parent) : fieldDict;
}

int32_t GOCachedFieldDict::GetSigFlags(const GADoc& doc) {
    const GAObject acroForm = CachedFieldAcroForm(doc);
    if (acroForm.IsNull())
        return 0;
    const GAObject flags = GADict(acroForm).Get("SigFlags");
    if (flags.IsNull())
        return 0;
    return GANumber(flags).GetInt();
}

void GOCachedFieldDict::SetSigFlags(const GADoc& doc, int32_t flags) {
    GODocument::RequireDocPermission(doc, kFieldChangePermission);
    const GADict acroForm = CachedFieldRequireAcroForm(doc);
    acroForm.Put("SigFlags", GANumber(doc, flags, GAObjectImp::kCreateDirect));
    doc.InvalidatePermissions();
}
