#include "model/resources/GOInteractiveFormManager.h"

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOSignatureField.h"
#include "model/native/GOCachedFieldDict.h"
#include "model/native/GOTextField.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectCache.h"

#include <cstring>

namespace {

constexpr int32_t kDidRemoveSignatureField = GADocDigSignatureMessage::kDidRemoveField;

const char* const kFormManagerActionTypeNames[GOInteractiveFormManager::kActionTypeCount] = {
    "Unknown",     "GoTo",      "GoToR",
    "Launch",      "Thread",    "URI",
    "Sound",       "Movie",     "Hide",
    "SubmitForm",  "ResetForm", "ImportData",
    "JavaScript",  "Named",     "NextPage",
    "PrevPage",    "FirstPage", "LastPage",
    "SetOCGState", "Rendition", "Trans",
    "GoTo3DView",  "SetState",  "NOP",
    "GoToDPart",   "GoToE",     "RichMediaExecute",
};

const GName& FormKeyFT() {
    static const GName key("FT");
    return key;
}

const GName& FormKeyParent() {
    static const GName key("Parent");
    return key;
}

const GName& FormKeyKids() {
    static const GName key("Kids");
    return key;
}

bool FormManagerIsDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

bool FormManagerIsArray(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kArray;
}

// Removes every element that is this very object; how many went.
int32_t FormManagerRemoveAll(const GAArray& array, const GAObject& object) {
    int32_t removed = 0;
    for (int32_t i = array.GetCount() - 1; i >= 0; --i) {
        if (array.Get(i).GetImp() == object.GetImp()) {
            array.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

} // namespace

// Marks the field index stale when the document's objects change hands (a save or a close).
class GOInteractiveFormManager::IndexGuard : public GAObjectCache {
public:
    IndexGuard(const GADoc& doc, GOInteractiveFormManager* owner)
        : GAObjectCache(doc), mOwner(owner) {}

protected:
    void ValidityChanged(bool) override { mOwner->mFieldIndexStale = true; }

private:
    GOInteractiveFormManager* mOwner;
};

GOInteractiveFormManager::Listener::~Listener() = default;

GOInteractiveFormManager::GOInteractiveFormManager(const GADoc& doc)
    : GOInteractiveFormManager(doc, ListenerHolder()) {}

GOInteractiveFormManager::GOInteractiveFormManager(const GADoc& doc, ListenerHolder listener)
    : mDoc(doc), mOwnsListener(listener.mOwned), mListener(listener.mListener) {
    try {
        mIndexGuard = std::make_unique<IndexGuard>(mDoc, this);
        if (mListener)
            mListener->SetDocument(mDoc);
        Connect(kDidRemoveSignatureField);
    } catch (...) {
        if (mOwnsListener)
            delete mListener;
        throw;
    }
}

GOInteractiveFormManager::~GOInteractiveFormManager() {
    // Fields go before the document handle, their dictionary caches being registered under the
    // document; the newest first, since a field is always newer than its parent, so that no
    // field's end takes a chain of parents with it.
    mFieldIndex.clear();
    while (mFields.GetCount() > 0)
        mFields.RemoveAt(mFields.GetCount() - 1);
    if (mOwnsListener)
        delete mListener;
}

bool GOInteractiveFormManager::IsListedField(const GADict& fieldDict, const GAArray& fields) const {
    const GAObjectImp* wanted = fieldDict.GetImp();
    const int32_t count = fields.GetCount();
    const auto listedAt = [&]() {
        const auto found = mListedIndex.find(wanted);
        return found != mListedIndex.end() && found->second < count &&
               fields.Get(found->second).GetImp() == wanted;
    };
    if (listedAt())
        return true;
    // /Fields changed, or the dictionary is not listed: read the array once more.
    mListedIndex.clear();
    for (int32_t i = count - 1; i >= 0; --i)
        mListedIndex[fields.Get(i).GetImp()] = i;
    return listedAt();
}

GOInteractiveFormField* GOInteractiveFormManager::FindIndexed(const GAObjectImp* dict) {
    for (int32_t pass = 0; pass < 2; ++pass) {
        if (mFieldIndexStale || pass == 1) {
            mFieldIndex.clear();
            // The first field of a dictionary wins, as the walk of the table did.
            for (int32_t i = mFields.GetCount() - 1; i >= 0; --i)
                mFieldIndex[mFields[i]->GetDict().GetImp()] = mFields[i].Get();
            mFieldIndexStale = false;
        }
        const auto found = mFieldIndex.find(dict);
        if (found == mFieldIndex.end())
            return nullptr;
        if (found->second->GetDict().GetImp() == dict)
            return found->second;
    }
    return nullptr;
}

void GOInteractiveFormManager::IndexField(GOInteractiveFormField* field) {
    if (!mFieldIndexStale)
        mFieldIndex.emplace(field->GetDict().GetImp(), field);
}

void GOInteractiveFormManager::ForgetIndexed(GOInteractiveFormField*) {
    // Built again on the next lookup: another cached field of the same dictionary may be there
    // to take the place of the one that goes.
    mFieldIndexStale = true;
}

GSharedObject<GOInteractiveFormField>
GOInteractiveFormManager::FindCached(const GADict& fieldDict) {
    return GSharedObject<GOInteractiveFormField>(FindIndexed(fieldDict.GetImp()));
}

GSharedObject<GOInteractiveFormField>
GOInteractiveFormManager::MakeField(const GADict& fieldDict,
                                    const GSharedObject<GOInteractiveFormField>& parent) {
    const GAObject type = fieldDict.Get(FormKeyFT());
    if (type.GetType() != GAObjectImp::kName)
        return GSharedObject<GOInteractiveFormField>();
    const GAName name(type);
    GSharedObject<GOInteractiveFormField> field;
    if (name.EqualsChars("Tx"))
        field = new GOTextField(fieldDict, parent.Get());
    else if (name.EqualsChars("Sig"))
        field = new GOSignatureField(fieldDict, parent.Get());
    else
        field = new GOInteractiveFormField(fieldDict, parent.Get());
    mFields.Append(field);
    IndexField(field.Get());
    if (mListener)
        mListener->FieldCreated(field.Get());
    return field;
}

GSharedObject<GOInteractiveFormField> GOInteractiveFormManager::GetField(const GADict& fieldDict) {
    GAArray fields;
    if (!fieldDict.IsValid() || !GOCachedFieldDict::GetFields(mDoc, fields) ||
        !IsListedField(fieldDict, fields))
        return GSharedObject<GOInteractiveFormField>();
    return GetListedField(fieldDict, fields);
}

GSharedObject<GOInteractiveFormField>
GOInteractiveFormManager::GetListedField(const GADict& fieldDict, const GAArray& fields) {
    if (GSharedObject<GOInteractiveFormField> cached = FindCached(fieldDict); !cached.IsNull())
        return cached;

    // The fields above this one that have no object yet, nearest first. Every step is a
    // listed dictionary not met before, so the walk ends within the length of /Fields.
    GTable<GADict> chain;
    chain.Append(fieldDict);
    GSet<GAObjectImp*> visited;
    visited.Add(fieldDict.GetImp());
    GSharedObject<GOInteractiveFormField> parent;
    for (;;) {
        const GAObject up = chain[chain.GetCount() - 1].Get(FormKeyParent());
        if (!FormManagerIsDict(up) || visited.Contains(up.GetImp()))
            break;
        const GADict upDict(up);
        if (!IsListedField(upDict, fields))
            break;
        parent = FindCached(upDict);
        if (!parent.IsNull())
            break;
        visited.Add(upDict.GetImp());
        chain.Append(upDict);
    }
    // From the top down, each field's object (or none, without /FT) is its child's parent.
    for (int32_t i = chain.GetCount() - 1; i >= 0; --i)
        parent = MakeField(chain[i], parent);
    return parent;
}

GSharedObject<GOInteractiveFormField>
GOInteractiveFormManager::CreateSignatureField(const GString& partialName,
                                               GOInteractiveFormField* parent) {
    GSharedObject<GOInteractiveFormField> field;
    field = new GOSignatureField(mDoc, parent, partialName);
    mFields.Append(field);
    IndexField(field.Get());
    if (mListener)
        mListener->FieldCreated(field.Get());
    return field;
}

void GOInteractiveFormManager::FindFieldsByType(GTable<GSharedObject<GOInteractiveFormField>>& out,
                                                const GBuffer& fieldType, int32_t mode) {
    out.RemoveAll();
    GAArray fields;
    if (!GOCachedFieldDict::GetFields(mDoc, fields))
        return;
    const int32_t count = fields.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GSharedObject<GOInteractiveFormField> field =
            GetListedField(fields.GetDict(i), fields);
        if (field.IsNull() || !(field->GetFieldType() == fieldType))
            continue;
        bool keep = false;
        switch (mode) {
        case kFieldsWithoutWidget:
            keep = !field->IsWidgetField();
            break;
        case kAllFields:
            keep = true;
            break;
        case kFieldsWithWidget:
            keep = field->IsWidgetField();
            break;
        default:
            break;
        }
        if (keep)
            out.Append(field);
    }
}

void GOInteractiveFormManager::DropCached(const GADict& fieldDict) {
    for (int32_t i = mFields.GetCount() - 1; i >= 0; --i) {
        if (mFields[i]->GetDict().GetImp() != fieldDict.GetImp())
            continue;
        // The field may be the last holder of others: it dies after it left the table.
        const GSharedObject<GOInteractiveFormField> dropped = mFields[i];
        ForgetIndexed(dropped.Get());
        mFields.RemoveAt(i);
    }
}

void GOInteractiveFormManager::DetachField(const GADict& fieldDict) {
    mDoc.InvalidatePermissions();
    const GAObject parent = fieldDict.Get(FormKeyParent());
    if (FormManagerIsDict(parent)) {
        const GADict parentDict(parent);
        const GAObject kids = parentDict.Get(FormKeyKids());
        if (FormManagerIsArray(kids)) {
            const GAArray kidsArray(kids);
            if (FormManagerRemoveAll(kidsArray, fieldDict) > 0 && kidsArray.GetCount() == 0)
                parentDict.Remove(FormKeyKids());
        }
    }
    DropCached(fieldDict);
    static const GName kAcroForm("AcroForm");
    static const GName kFields("Fields");
    FormManagerRemoveAll(mDoc.GetRoot().GetDict(kAcroForm).GetArray(kFields), fieldDict);
}

void GOInteractiveFormManager::RemoveField(const GADict& fieldDict) {
    // Depth first without recursion: each frame empties its dictionary's /Kids from the last
    // element, and a kid is finished with its whole sub-tree before its elder sibling.
    GSet<GAObjectImp*> visited;
    visited.Add(fieldDict.GetImp());
    DetachField(fieldDict);
    GTable<GAArray> frames;
    auto pushKids = [&frames](const GADict& dict) {
        const GAObject kids = dict.Get(FormKeyKids());
        if (FormManagerIsArray(kids))
            frames.Append(GAArray(kids));
    };
    pushKids(fieldDict);
    while (frames.GetCount() > 0) {
        const GAArray kids = frames[frames.GetCount() - 1];
        const int32_t count = kids.GetCount();
        if (count == 0) {
            frames.RemoveAt(frames.GetCount() - 1);
            continue;
        }
        const GAObject kid = kids.Get(count - 1);
        kids.RemoveAt(count - 1);
        if (!FormManagerIsDict(kid) || visited.Contains(kid.GetImp()))
            continue;
        visited.Add(kid.GetImp());
        const GADict kidDict(kid);
        DetachField(kidDict);
        pushKids(kidDict);
    }
}

void GOInteractiveFormManager::PurgeUnusedFields() {
    for (int32_t i = mFields.GetCount() - 1; i >= 0; --i) {
        if (mFields[i]->GetRefCount() != 1)
            continue;
        const GSharedObject<GOInteractiveFormField> dropped = mFields[i];
        ForgetIndexed(dropped.Get());
        mFields.RemoveAt(i);
    }
}

void GOInteractiveFormManager::Receive(int32_t /*id*/, const GADocDigSignatureMessage& message) {
    if (message.mField.IsValid())
        DropCached(message.mField);
    mDoc.InvalidatePermissions();
}

const char* GOInteractiveFormManager::GetActionTypeName(int32_t index) {
    if (index < 0 || index >= kActionTypeCount)
        return kFormManagerActionTypeNames[0];
    return kFormManagerActionTypeNames[index];
}

int32_t GOInteractiveFormManager::GetActionTypeIndex(const GBuffer& name) {
    for (int32_t i = 0; i < kActionTypeCount; ++i) {
        const char* entry = kFormManagerActionTypeNames[i];
        const size_t length = std::strlen(entry);
        if (size_t(name.Length()) == length && std::memcmp(name.Data(), entry, length) == 0)
            return i;
    }
    return 0;
}
