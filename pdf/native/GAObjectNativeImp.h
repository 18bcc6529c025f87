#pragma once

#include "pdf/objects/GAObjectId.h"
#include "pdf/objects/GAObjectImp.h"

#include <cstdint>

class GADocImp;
class GADuplicateHasher;
class GAObjectFactory;
class GAStandardSecurityHandler;
class GOutStream;
template <class K, class V>
class GDict;
template <typename T>
class GTable;

// The object part of every file-backed object: its identity in the file and its document.
// A direct object carries the number of the indirect object that contains it, so that a change
// anywhere below an indirect object marks that object changed.
class GAObjectNativeImp : public GAObjectImp {
public:
    // Old id to the id an object gets in the file being written.
    using RenumberTable = GDict<GAObjectId, GAObjectId>;

    // What the null object mixes into a content hash.
    static constexpr uint32_t kNullHash = 1000001537u;
    // The word of a direct object that stands in no container.
    static constexpr uint32_t kNoContainer = GAObjectId::kDirectBit;

    // Open while a save writes one indirect object whose strings and stream data are enciphered:
    // the handler and the number and generation the object has in the file being written.
    // Objects written inside the scope (the object and its direct parts) encipher; nothing
    // outside one does (trailers, cross-reference streams, objects packed into an object
    // stream, whose stream is enciphered as a whole). One scope for the process, like the key
    // path; used by one thread. A null handler opens a scope that enciphers nothing.
    class WriteCipherScope {
    public:
        WriteCipherScope(const GAStandardSecurityHandler* handler, const GAObjectId& outputId);
        ~WriteCipherScope();
        WriteCipherScope(const WriteCipherScope&) = delete;
        WriteCipherScope& operator=(const WriteCipherScope&) = delete;

    private:
        const GAStandardSecurityHandler* mOuterHandler;
        GAObjectId mOuterId;
    };
    // The handler of the open scope and the output id it enciphers for; null when none.
    static const GAStandardSecurityHandler* GetWriteCipher(GAObjectId& outputId);

    // The document stays unset until SetDoc.
    GAObjectNativeImp(uint32_t refWord, uint16_t generation);
    ~GAObjectNativeImp() override;

    // A native object of any kind, or null for the shared null, in-memory objects and
    // documents.
    static GAObjectNativeImp* FromObject(GAObjectImp* object) {
        return object && object->IsFileBacked() ? static_cast<GAObjectNativeImp*>(object) : nullptr;
    }

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    bool IsLoaded() const override;
    int32_t GetStorage() const override { return IsDirect() ? kStorageDirect : kStorageIndirect; }
    bool IsIndirect() const override { return (mRefWord & GAObjectId::kDirectBit) == 0; }
    bool IsDirect() const override { return (mRefWord & GAObjectId::kDirectBit) != 0; }
    bool IsInline() const override { return false; }
    bool IsCompressed() const override;
    bool IsInXRefStream() const override;
    void SetCompressed(bool compressed) override;
    uint32_t GetObjNum() const override;
    uint16_t GetGenNum() const override;
    GADoc GetDoc() const override;
    int32_t GetUseCount() const override;
    int64_t GetFileOffset() const override;
    bool IsFileBacked() const final { return true; }

    // What a container stores when this object is put into it: a direct object itself (taking
    // the container's number), an indirect one a new reference object.
    virtual GAObject ValueForContainer(uint32_t containerWord, uint16_t containerGeneration);
    // A direct object leaves its container; it and its direct descendants lose the number.
    virtual void DetachFromContainer();
    // Containers let go of their elements; leaves do nothing.
    virtual void ReleaseContents();
    virtual void SetReference(uint32_t refWord, uint16_t generation);
    // Marks the indirect object holding this one changed and the document modified.
    virtual void MarkChanged();
    virtual bool IsUnshared();
    virtual bool CanSwapOut();
    // The whole object in file syntax, framed when indirect; answers the bytes written.
    virtual int64_t Write(GOutStream& out, const RenumberTable* renumber);
    virtual void SetDoc(GADocImp* doc);
    // The document let go of the load this object came from (a save or a close released its
    // factory): a handle that still holds the object holds it outside any document from now on,
    // so that it never reaches into the next load, whose numbers may differ.
    virtual void LeaveDocument();
    // Replaces the number bits (keeping the flags) and the generation.
    virtual void SetContainerNumber(uint32_t refWord, uint16_t generation);
    virtual void HashInto(GADuplicateHasher& hasher) = 0;
    virtual void Decrypt(GAStandardSecurityHandler& handler);
    // The object's text without the frame.
    virtual int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) = 0;

    // Replaces the number bits and the generation, keeping the flags.
    void SetObjectID(uint32_t number, uint16_t generation);
    // Replaces number, flags and generation.
    void SetIdentity(const GAObjectId& id) { SetReference(id.mRefWord, id.mGeneration); }
    GAObjectId GetId() const { return GAObjectId{mRefWord, mGeneration}; }
    uint32_t GetRefWord() const { return mRefWord; }
    uint16_t GetGeneration() const { return mGeneration; }
    uint32_t GetNumberBits() const { return mRefWord & GAObjectId::kNumberMask; }
    bool IsChanged() const { return (mRefWord & GAObjectId::kChangedBit) != 0; }
    void ClearChanged() { mRefWord &= ~GAObjectId::kChangedBit; }
    GADocImp* GetDocImp() const { return mDoc; }
    // The owning document's factory; throws when there is no document.
    GAObjectFactory* GetFactory() const;

protected:
    // The containing indirect object's id: its own for an indirect object.
    GAObjectId GetContainerId() const;
    // The native direct objects this one holds itself (references excluded); leaves hold none.
    virtual void AppendDirectParts(GTable<GAObjectNativeImp*>& out);
    // Gives every direct object below this one the container number. It walks a worklist, not
    // the stack: a chain of direct containers may be far deeper than the stack allows. Parts
    // that have the number already are not descended into.
    void SetNumberOfDirectParts(uint32_t refWord, uint16_t generation);
    // Tells the document, when there is one, that it changed.
    void SetDocModified();
    // A change to an object that left its document (see LeaveDocument) would reach no file:
    // it is refused with 1000102 rather than dropped without a word.
    void CheckStillInDocument() const;
    // The frame head ("\rN G obj") of an indirect object; 0 bytes for a direct one.
    int64_t WriteFrameHead(GOutStream& out, const RenumberTable* renumber);
    // What a container of this object stores for a value: native values through
    // ValueForContainer, the shared null and in-memory values as they are. A container refuses
    // a value whose direct descendants include it, as it would hold itself.
    GAObject StoredValueFor(const GAObject& value);
    // Use counting of the factory's new objects, for references stored or dropped.
    void AddUseOf(GAObjectImp* stored);
    void RemoveUseOf(GAObjectImp* stored);
    // A stored element that leaves its container: use count lowered, detached, released.
    void DropStored(GAObjectImp* stored);
    // Writes an element or value: native kinds themselves, the null object as " null".
    static int64_t WriteStored(GAObjectImp* stored, GOutStream& out, const RenumberTable* renumber);
    static void HashStored(GAObjectImp* stored, GADuplicateHasher& hasher);

    // Marks a direct value as standing in a container; the number bits cannot tell while the
    // container has no number. Containers set it on what they store.
    static void MarkHeld(GAObjectImp* value);
    // The value left a container that is going away without bookkeeping.
    static void UnmarkHeld(GAObjectImp* value);

    uint32_t mRefWord;
    uint16_t mGeneration;
    // A direct object stands in a container (see MarkHeld).
    bool mHeld;
    GADocImp* mDoc;
    // Set when the document let go of this object (with its direct parts).
    bool mLeftItsDocument = false;
};
