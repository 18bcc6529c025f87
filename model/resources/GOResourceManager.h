#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;
class GOResource;
class GOXObject;

// The view of one resources dictionary (a page's, a form's, a pattern's, a Type 3 font's or an
// appearance's). Content parsing resolves the names its operators use through it; content
// generation asks it for a name for every resource it writes, and it adds new resources under
// unique names and drops what the new content no longer uses. Names missing here are looked
// up in the parent, which then keeps the names its children borrowed.
//
// The manager builds no resources: the object factory hands out the one resource of each PDF
// object. Its owner creates and deletes it; it is not counted.
class GOResourceManager {
public:
    // The seven kinds a resources dictionary holds, in the order of the name caches.
    enum Kind : int32_t {
        kExtGState = 0,
        kColorSpace,
        kXObject,
        kFont,
        kProperties,
        kShading,
        kPattern,
        kKindCount
    };

    // Over an existing resources dictionary; new objects go to its document. An object that is
    // no dictionary throws GAExWrongObjectType, one of no document GAException 1000102.
    explicit GOResourceManager(const GAObject& resources);
    // Without a resources dictionary yet; new objects go to the document (GAException 1000102
    // for an empty handle).
    explicit GOResourceManager(const GADoc& doc);
    virtual ~GOResourceManager();

    GOResourceManager(const GOResourceManager&) = delete;
    GOResourceManager& operator=(const GOResourceManager&) = delete;

    // The key ("ExtGState", ...) and the prefix of new names ("GS", ...) of a kind.
    static const GName& GetKindKey(Kind kind);
    static const char* GetNamePrefix(Kind kind);

    // Moves the manager under another parent (or none). An owned old parent is deleted when the
    // parent changes.
    void SetParent(GOResourceManager* parent, bool owns);
    GOResourceManager* GetParent() const { return mParent; }

    // Replaces the resources dictionary; the caches start empty and the modified flag clear.
    void SetResourcesDict(const GAObject& resources);
    // The resources dictionary, or the null object when there is none.
    const GAObject& GetResourcesDict() const { return mResources; }
    void ClearCaches();
    void ClearModified() { mModified = 0; }
    // Set when the manager created or replaced its resources dictionary: the owner then stores
    // GetWritableResources under its "Resources" key and calls ClearModified.
    bool IsModified() const { return mModified != 0; }
    // Type 3 fonts keep their resources whole: generation then neither unshares nor prunes.
    void SetKeepUnusedResources(bool keep) { mKeepUnused = keep ? 1 : 0; }
    bool KeepsUnusedResources() const { return mKeepUnused != 0; }
    const GADoc& GetDocument() const { return mDoc; }

    // Lookups by name. The resources are borrowed from the object factory. A missing name is
    // asked of the parent; without one, the kind's GOSimpleException is thrown.
    GOColorSpaceResource* GetColorSpace(const GBuffer& name, bool throwIfMissing, bool inherit);
    GOResource* GetExtGState(const GBuffer& name);
    GOResource* GetFont(const GBuffer& name);
    GOResource* GetXObject(const GBuffer& name);
    GOResource* GetProperties(const GBuffer& name);
    GOResource* GetShading(const GBuffer& name);
    GOColorSpaceResource* GetPattern(const GBuffer& name);
    // The colour space of a colour-space operand: device names and "Pattern" give the shared
    // spaces, anything else is looked up.
    GOColorSpaceResource* ResolveColorSpace(const GBuffer& name);
    // The default spaces of this dictionary alone (never the parent's); null when absent.
    GOColorSpaceResource* GetDefaultCMYK();
    GOColorSpaceResource* GetDefaultGray();
    GOColorSpaceResource* GetDefaultRGB();
    // A new element for the XObject of the name, owned by the caller: an image element for an
    // image, a PostScript XObject element for a PostScript resource, a plain XObject element for
    // any other XObject but forms, whose elements raise GOSimpleException 1111008 until their
    // class is part of the model; null for a resource of another family.
    std::unique_ptr<GOXObject> CreateXObjectElement(const GBuffer& name);
    // The object under the name in the kind's subdictionary, or the null object.
    GAObject LookupEntry(const GName& kindKey, const GBuffer& name) const;

    // The name under which the resource's PDF object stands, adding it under a new unique name
    // when needed and marking the name used; empty for a resource of no resource kind.
    GBuffer AddResource(GOResource* resource);
    // AddResource's name in PDF name syntax without the slash, ready for a content stream.
    GBuffer GetNameForResource(GOResource* resource);
    // Enters the resource under a name that the kind's subdictionary does not hold yet, and
    // returns that name.
    GBuffer AddUnderUniqueName(GOResource* resource, const GName& kindKey, const char* prefix);
    // A new, empty graphics-state parameter dictionary's resource; AddResource enters it once
    // it is used.
    GOResource* CreateExtGState();

    // null removes the entry.
    void SetDefaultCMYK(GOColorSpaceResource* space);
    void SetDefaultGray(GOColorSpaceResource* space);
    void SetDefaultRGB(GOColorSpaceResource* space);

    // The resources dictionary, created (from the nearest ancestor's entries) when absent.
    GADict GetWritableResources();
    // Takes over the kind subdictionaries of another resources dictionary, as shallow copies.
    void CopyResourcesFrom(const GAObject& resources);
    // Gives this manager private copies of a shared resources dictionary and of shared kind
    // subdictionaries.
    void UnshareResources();

    // Content generation: Begin, one GetNameForResource per resource written, End. End drops
    // the entries the new content did not use (keeping the default spaces and the names that
    // children borrowed) and brings the ProcSet entry in line with the save options.
    void BeginContentGeneration();
    void EndContentGeneration();
    // True when it changed the resources.
    bool UpdateProcSet();

    // A child resolved the name through this manager: keep it when pruning.
    void NoteBorrowedName(const GBuffer& name, GOResourceManager* child);
    void ForgetBorrowedNames(GOResourceManager* child);
    // The current generation keeps every entry: a form that draws on these resources without
    // naming which is painted.
    void KeepAllEntries();
    // The current generation keeps the entries under the name: a stream painted by the content
    // draws on them.
    void KeepName(const GBuffer& name) { mUsedNames.Add(name); }

private:
    // The object-to-name map's value; the handle keeps the key object alive.
    struct NamedObject {
        GAObject mObject;
        GBuffer mName;
    };
    using NameSet = GSet<GBuffer>;
    // New names of one kind in the current generation: the last number tried, and the number
    // of entries the kind held when its first new name was chosen.
    struct NameCounter {
        int64_t mLast;
        int64_t mPresent;
    };

    bool HasResources() const;
    GOResource* LookUp(Kind kind, const GBuffer& name);
    void SetDefaultSpace(const char* name, GOColorSpaceResource* space);
    void Remember(Kind kind, const GBuffer& name, const GAObject& object);
    const GBuffer* FindName(const GAObject& object) const;
    void ForgetObject(const GAObject& object);
    void ForgetBorrowedNamesInParent();
    void DetachFromParent();
    bool IsBorrowedByChild(const GBuffer& name) const;
    void PruneUnused();

    GDict<GAObjectImp*, NamedObject> mObjectNames;
    GAObject mResources;
    GADoc mDoc;
    uint8_t mModified = 0;
    uint8_t mKeepUnused = 0;
    bool mOwnsParent = false;
    GOResourceManager* mParent = nullptr;
    GTable<GOResourceManager*> mChildren;
    GDict<GBuffer, GAObject> mNameCaches[kKindCount];
    NameSet mUsedNames;
    GDict<GOResourceManager*, NameSet> mBorrowedNames;
    GDict<GName, NameCounter> mNameCounters;
};
