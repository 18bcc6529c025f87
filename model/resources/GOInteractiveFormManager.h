#pragma once

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class GAArray;
class GAObjectImp;
class GADict;
class GBuffer;
class GOInteractiveFormField;
class GString;

// The field objects of one document's interactive form (the catalog's /AcroForm /Fields): one
// object per top-level field dictionary, made on first request and kept in a cache, so that
// everyone asking for a field dictionary of the document shares one object. It finds fields by
// type, removes a field with its whole sub-tree from the form, and forgets the fields whose
// dictionary a signature operation changed (signal 748).
//
// The object factory keeps one manager per document (GOObjectFactory::GetFormManager). The
// page test of the page-limited clone strategies is the object layer's IsPageObject
// (pdf/objects/GAHandleFunctions.h).
class GOInteractiveFormManager : private GNonCopyable, public GReceiver<GADocDigSignatureMessage> {
public:
    // Told of every field object the manager makes.
    class Listener {
    public:
        virtual ~Listener();
        // Once, at the manager's construction.
        virtual void SetDocument(const GADoc& doc) = 0;
        virtual void FieldCreated(GOInteractiveFormField* field) = 0;
    };
    // The listener a manager takes over, and whether it takes its ownership too.
    struct ListenerHolder {
        Listener* mListener = nullptr;
        bool mOwned = false;
    };

    // Widget modes of FindFieldsByType.
    enum : int32_t {
        kFieldsWithoutWidget = 0,
        kAllFields = 1,
        kFieldsWithWidget = 2,
    };
    static constexpr int32_t kActionTypeCount = 27;

    // Connects the manager to signal 748 for its whole life. The object factory's managers have
    // no listener.
    explicit GOInteractiveFormManager(const GADoc& doc);
    GOInteractiveFormManager(const GADoc& doc, ListenerHolder listener);
    ~GOInteractiveFormManager() override;

    const GADoc& GetDocument() const { return mDoc; }

    // The field object of a dictionary listed in /AcroForm /Fields (by identity): the cached one,
    // else a new one by /FT (Tx a text field, Sig a signature field, any other name a plain
    // field) whose parent is the field of its /Parent. Null for a dictionary not listed, one
    // without a name under /FT, or an empty handle. A /Parent chain that comes back to a
    // dictionary it passed ends there: that field has no parent.
    GSharedObject<GOInteractiveFormField> GetField(const GADict& fieldDict);
    // The top-level fields of the type, in the order of /Fields (kids are not descended into):
    // mode 0 those without a widget, 1 all, 2 those with one; any other mode none. An element
    // of /Fields that is no dictionary raises GAExWrongObjectType.
    void FindFieldsByType(GTable<GSharedObject<GOInteractiveFormField>>& out,
                          const GBuffer& fieldType, int32_t mode);
    // A new signature field of the partial name in the manager's document (appended to /AcroForm
    // /Fields), kept among the manager's fields; the listener hears of it.
    GSharedObject<GOInteractiveFormField> CreateSignatureField(const GString& partialName,
                                                               GOInteractiveFormField* parent);
    // Takes the field out of its parent's /Kids (removing a /Kids this empties), out of the
    // cache and out of /AcroForm /Fields, then removes its kids, last first, the same way; a
    // dictionary met again below the field is taken out of /Kids but not descended into. A
    // document without an /AcroForm dictionary holding a /Fields array raises
    // GAExWrongObjectType once the field left its parent and the cache.
    void RemoveField(const GADict& fieldDict);
    // Drops the fields only the cache still holds.
    void PurgeUnusedFields();
    int32_t GetCachedFieldCount() const { return mFields.GetCount(); }

    // Drops the cached fields of the message's field dictionary; the document's cached
    // permissions are read again afterwards.
    void Receive(int32_t id, const GADocDigSignatureMessage& message) override;

    // The action type under the index (0 Unknown, 1 GoTo ... 26 RichMediaExecute); "Unknown"
    // for an index outside 0 to 26.
    static const char* GetActionTypeName(int32_t index);
    // The index of the action type of that name; 0 (Unknown) when none has it.
    static int32_t GetActionTypeIndex(const GBuffer& name);

private:
    // Whether the dictionary is an element of /AcroForm /Fields.
    bool IsListedField(const GADict& fieldDict, const GAArray& fields) const;
    // GetField of a dictionary known to be an element of the fields.
    GSharedObject<GOInteractiveFormField> GetListedField(const GADict& fieldDict,
                                                         const GAArray& fields);
    GSharedObject<GOInteractiveFormField> FindCached(const GADict& fieldDict);
    GSharedObject<GOInteractiveFormField>
    MakeField(const GADict& fieldDict, const GSharedObject<GOInteractiveFormField>& parent);
    void DropCached(const GADict& fieldDict);
    // Steps of RemoveField for one dictionary, before its kids.
    void DetachField(const GADict& fieldDict);

    // The cache's field of the dictionary object, through the index (built again when stale).
    GOInteractiveFormField* FindIndexed(const GAObjectImp* dict);
    void IndexField(GOInteractiveFormField* field);
    void ForgetIndexed(GOInteractiveFormField* field);
    class IndexGuard;

    GADoc mDoc;
    bool mOwnsListener;
    Listener* mListener;
    GTable<GSharedObject<GOInteractiveFormField>> mFields;
    // The cached fields by their dictionary object, and the position of each element of
    // /Fields by its object: lookups in constant time. A field's dictionary object changes
    // when its document saves, so the field index is built again after every save (the guard
    // hears of it); a position is checked against /Fields before it answers, and a miss reads
    // /Fields again.
    std::unordered_map<const GAObjectImp*, GOInteractiveFormField*> mFieldIndex;
    bool mFieldIndexStale = false;
    mutable std::unordered_map<const GAObjectImp*, int32_t> mListedIndex;
    std::unique_ptr<IndexGuard> mIndexGuard;
};
