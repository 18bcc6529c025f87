/*
 * Merges one document's interactive form into another in two passes. Merge copies the entries the
 * target lacks and hands /CO and /Fields, when both forms have them, to MergeFields, which leaves
 * the arrays alone and records what must change: new parents in mReplacements, unmatched copies in
 * a list per array. After the last entry, FinishFields applies these records to the target's
 * arrays. Names are therefore matched while the target's fields still have their /T and before
 * anything is appended. The map and the lists are not cleared, so one object serves one call of
 * Merge.
 */
#include "model/native/GONativeFormMerge.h"

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPinnedObject.h"
#include "pdf/objects/GAString.h"

#include <utility>

namespace {

// The partial name of a field; a field without a string /T raises GAExWrongObjectType.
GBuffer FormMergePartialName(const GADict& field) {
    return field.GetString("T").GetBytes();
}

bool FormMergeHasKids(const GADict& field) {
    return field.HasKey("Kids");
}

// Appends the elements of the array to the list of kids, each at most once.
void FormMergeAppendKids(const GAArray& list, const GAArray& kids, GSet<GAPinnedObject>& seen) {
    // The set lives across calls, so a kid shared by the two fields being joined is caught as well
    // as one repeated within a single array.
    const int32_t count = kids.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject kid = kids.Get(i);
        if (!seen.Add(GAPinnedObject(kid)))
            throw GAExWrongObjectType();
        list.Append(kid);
    }
}

void FormMergeAppendKid(const GAArray& list, const GAObject& kid, GSet<GAPinnedObject>& seen) {
    if (!seen.Add(GAPinnedObject(kid)))
        throw GAExWrongObjectType();
    list.Append(kid);
}

} // namespace

GONativeFormMerge::GONativeFormMerge(const GADoc& target, GACloneStrategy& strategy)
    : mTarget(target), mStrategy(strategy), mReplacements(5) {}

// Clone works on a local handle, so the caller's value still names the source's object afterwards.
GAObject GONativeFormMerge::CopyIn(const GAObject& value) {
    GAObject copy = value;
    copy.Clone(mStrategy, mTarget);
    return copy;
}

void GONativeFormMerge::Merge(const GADoc& source) {
    const GAObject sourceObject = source.GetRoot().Get("AcroForm");
    if (sourceObject.IsNull())
        return;
    const GADict sourceForm(sourceObject);
    const GADict catalog = mTarget.GetRoot();
    const GAObject targetObject = catalog.Get("AcroForm");
    if (targetObject.IsNull()) {
        mStrategy.ResetTopLevel();
        catalog.Put("AcroForm", CopyIn(sourceForm));
    } else {
        const GADict targetForm(targetObject);
        // The entries are gathered first and the iterator ends with its block, so cloning values
        // cannot disturb the walk over the dictionary.
        std::vector<std::pair<GName, GAObject>> entries;
        {
            GADictIterator iterator(sourceForm);
            GName key;
            GAObject value;
            while (iterator.Next(key, value))
                entries.emplace_back(key, value);
        }
        for (const auto& [key, value] : entries) {
            const bool isCO = key == GName("CO");
            // A key that both forms have, other than /CO and /Fields, keeps the target's value.
            if (!targetForm.HasKey(key))
                targetForm.Put(key, CopyIn(value));
            else if (isCO || key == GName("Fields"))
                MergeFields(GAArray(targetForm.Get(key)), GAArray(value),
                            isCO ? mAddedCO : mAddedFields);
        }
        // Both arrays are finished whatever the source had: a field replaced because of /Fields
        // must also be replaced where the target's /CO lists it, even if the source has no /CO.
        for (const char* key : {"CO", "Fields"}) {
            const GAObject fields = targetForm.Get(key);
            if (!fields.IsNull())
                FinishFields(GAArray(fields), key[0] == 'C' ? mAddedCO : mAddedFields);
        }
    }
    mTarget.InvalidatePermissions();
}

// Builds the parent with nothing but /Kids; FinishFields fills in the rest. A field with kids is
// represented by them and drops out itself, one without becomes a kid. A target field with two
// kids joined to a copy without any gives three kids: the two, then the copy.
GADict GONativeFormMerge::NewParent(const GADict& field, const GADict& copy) {
    const GAArray kids(mTarget, GAObjectImp::kCreateDirect);
    GSet<GAPinnedObject> seen;
    if (FormMergeHasKids(field)) {
        // The field itself must not come back among its kids.
        seen.Add(GAPinnedObject(field));
        FormMergeAppendKids(kids, field.GetArray("Kids"), seen);
    } else {
        FormMergeAppendKid(kids, field, seen);
    }
    if (FormMergeHasKids(copy)) {
        if (!seen.Add(GAPinnedObject(copy)))
            throw GAExWrongObjectType();
        FormMergeAppendKids(kids, copy.GetArray("Kids"), seen);
    } else {
        FormMergeAppendKid(kids, copy, seen);
    }
    const GADict parent(mTarget, GAObjectImp::kCreateIndirect);
    parent.Put("Kids", kids);
    return parent;
}

void GONativeFormMerge::MergeFields(const GAArray& destination, const GAArray& source,
                                    std::vector<GAObject>& added) {
    // Tracks the source fields already handled in this array, so a repeated one is neither joined
    // nor appended again.
    GSet<GAPinnedObject> merged;
    const int32_t sourceCount = source.GetCount();
    for (int32_t j = 0; j < sourceCount; ++j) {
        const GADict field(source.Get(j));
        const GBuffer name = FormMergePartialName(field);
        if (!merged.Add(GAPinnedObject(field)))
            continue;
        GADict copy;
        bool matched = false;
        for (int32_t k = 0; k < destination.GetCount(); ++k) {
            const GADict existing(destination.Get(k));
            if (!(FormMergePartialName(existing) == name))
                continue;
            // Cloned at the first match and reused for further target fields of the same name; a
            // field without a match is cloned below instead.
            if (!copy.IsValid())
                copy = GADict(CopyIn(field));
            mReplacements.Set(GAPinnedObject(existing), GAPinnedObject(NewParent(existing, copy)));
            matched = true;
        }
        if (!matched)
            added.push_back(CopyIn(field));
    }
}

// Puts the recorded parents into the array at the index of the field they replace, so the order of
// the existing elements stays, then appends the unmatched copies.
void GONativeFormMerge::FinishFields(const GAArray& destination,
                                     const std::vector<GAObject>& added) {
    const int32_t count = destination.GetCount();
    for (int32_t k = 0; k < count; ++k) {
        const GAObject element = destination.Get(k);
        const GAPinnedObject* replacement = mReplacements.Find(GAPinnedObject(element));
        if (replacement == nullptr)
            continue;
        const GADict parent(replacement->GetObject());
        if (element.GetType() == GAObjectImp::kDict) {
            const GADict field(element);
            for (const char* key : {"AA", "FT", "T"}) {
                const GAObject value = field.Get(key);
                // A field listed in both /CO and /Fields comes through here twice with the same
                // parent. The second time its keys are already gone, and skipping null keeps the
                // values the parent received the first time.
                if (value.IsNull())
                    continue;
                field.Remove(key);
                parent.Put(key, value);
            }
        }
        const GAArray kids = parent.GetArray("Kids");
        const int32_t kidCount = kids.GetCount();
        for (int32_t i = 0; i < kidCount; ++i) {
            const GADict kid(kids.Get(i));
            // The values come from the target's field alone; those of the source's copy are
            // dropped here. This must follow the move above, because a target field without kids
            // is itself one of these kids.
            for (const char* key : {"AA", "FT", "T"})
                kid.Remove(key);
            kid.Put("Parent", parent);
        }
        destination.Put(k, parent);
    }
    for (const GAObject& field : added) {
        if (field.GetType() == GAObjectImp::kDict)
            destination.Append(field);
    }
}
