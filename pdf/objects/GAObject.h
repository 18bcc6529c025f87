#pragma once

#include "pdf/objects/GAObjectImp.h"

#include <cstdint>

class GACloneStrategy;
class GADoc;
class GAPinnedObject;
class GAProcessingStrategy;
class GAVisitor;
template <class K, class V>
class GDict;

// The value handle of a PDF object of any kind: one pointer to the object part of an
// implementation, holding one counted reference. Default-constructed it refers to the shared
// null object; only Reset (or a failed attach) leaves it empty.
class GAObject {
public:
    GAObject() : mImp(GAObjectImp::GetSharedNull()) { AddRef(); }
    GAObject(const GAObject& other) : mImp(other.mImp) { AddRef(); }
    GAObject(GAObject&& other) noexcept : mImp(other.mImp) { other.mImp = nullptr; }
    ~GAObject() {
        if (mImp)
            mImp->Release();
    }

    // The new object gains its reference before the old one loses its own, so that assigning
    // a handle of the same object never deletes it.
    GAObject& operator=(const GAObject& other) {
        Assign(other.mImp);
        return *this;
    }
    GAObject& operator=(GAObject&& other) noexcept {
        if (this != &other) {
            GAObjectImp* old = mImp;
            mImp = other.mImp;
            other.mImp = nullptr;
            if (old)
                old->Release();
        }
        return *this;
    }

    // A handle of a raw implementation, counting one reference; null gives an empty handle.
    static GAObject Attach(GAObjectImp* imp) { return GAObject(imp); }
    // Releases the reference and leaves the handle empty.
    void Reset() { Assign(nullptr); }

    bool IsValid() const { return mImp != nullptr; }
    GAObjectImp* GetImp() const { return mImp; }
    GAObjectImp* operator->() const { return mImp; }

    int32_t GetType() const { return mImp->GetType(); }
    bool IsNull() const { return mImp->IsNullObject(); }
    GADoc GetDoc() const;
    uint32_t GetObjNum() const { return mImp->GetObjNum(); }
    bool IsDirect() const { return mImp->IsDirect(); }
    int32_t GetUseCount() const { return mImp->GetUseCount(); }

    // Walks the graph below the object depth-first, without recursion. The handle must not be
    // empty.
    void Process(GAVisitor& visitor, GAProcessingStrategy& strategy) const;
    // Replaces the object by its clone in the target under the strategy.
    void Clone(GACloneStrategy& strategy, const GADoc& target);
    // Makes the object usable in the target (with the storage asked for); true when the handle
    // now refers to another object.
    bool MoveToDoc(const GADoc& target, bool inMemory);
    // Storage kind 2 (in memory) or 0 (file-backed direct).
    void ConvertStorage(uint32_t storageKind, const GADoc& target);
    // The object with every mapped object substituted, copy-on-write: each rewritten container
    // is a shallow clone, recorded in the map so that it is rewritten once.
    static GAObject ReplaceObjects(const GAObject& object,
                                   GDict<GAPinnedObject, GAPinnedObject>& map);
    // Replaces the object by the document's current object of the same number and generation;
    // meant for indirect objects. When the current object is of another kind, the handle is
    // left as it was and GAExWrongObjectType is thrown.
    void Refetch();

    // Equal content under the default equivalence strategy.
    bool IsEquivalent(const GAObject& other) const;

    // Same implementation, not equal content.
    bool operator==(const GAObject& other) const { return mImp == other.mImp; }
    bool operator!=(const GAObject& other) const { return mImp != other.mImp; }

protected:
    explicit GAObject(GAObjectImp* imp) : mImp(imp) { AddRef(); }
    // For the typed handles: takes the source's implementation once its kind was checked.
    struct Checked {};
    GAObject(const GAObject& other, Checked) : mImp(other.mImp) { AddRef(); }

    void AddRef() const {
        if (mImp)
            mImp->AddRef();
    }
    void Assign(GAObjectImp* imp) {
        if (imp)
            imp->AddRef();
        GAObjectImp* old = mImp;
        mImp = imp;
        if (old)
            old->Release();
    }

    GAObjectImp* mImp;
};
