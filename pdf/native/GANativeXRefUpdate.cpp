/*
 * Layers an editing session's new, changed and deleted objects over the cross-reference table read
 * from a file. NewReference and CreateObjectData mark a reference as having its own text,
 * FreeReference clears those marks and may record a deletion, and the queries consult these
 * records before falling back to the original table. Texts pass through one temporary index shared
 * by the read, write and patch streams. Numbers above mFileHighest belong to this session, and
 * mHighest follows the top one in use.
 */
#include "pdf/native/GANativeXRefUpdate.h"

#include "core/containers/GTable.h"
#include "core/streams/GBufferedOutStreamDecorator.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeTempInStream.h"
#include "pdf/native/GANativeTempIndex.h"
#include "pdf/native/GANativeTempOutStream.h"
#include "pdf/native/GANativeTempPatchStream.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAXRefOriginal.h"

GAXRef* GANativeXRefUpdate::Make(GAXRefOriginal* original) {
    return new GANativeXRefUpdate(original);
}

GANativeXRefUpdate::GANativeXRefUpdate(GAXRefOriginal* original)
    : mOriginal(nullptr), mFileReferenceHighest(0) {
    // If this call throws, no destructor runs, so the original still belongs to the caller.
    mFileHighest = static_cast<uint32_t>(original->GetMaxObjectNumber());
    mHighest = mFileHighest;
    mOriginal = original;
}

GANativeTempIndex& GANativeXRefUpdate::MakeTempIndex() const {
    // The file and its index are set together or not at all, so a set mIndex also means that
    // mTempFile is valid.
    if (mIndex)
        return *mIndex;
    const GPathName path =
        GANativePDFTempFile::CreateUniqueFile(GString("Osv_xRefUpdate_XXXXX"), nullptr);
    try {
        mTempFile = std::make_unique<GANativePDFTempFile>(path);
    } catch (...) {
        // No object owns the path yet, so it has to be deleted by hand here.
        path.DeleteFileNoThrow();
        throw;
    }
    try {
        mIndex = std::make_unique<GANativeTempIndex>(mTempFile.get());
    } catch (...) {
        // Dropping the file keeps HasTempFile false and lets the next call start afresh.
        mTempFile.reset();
        throw;
    }
    return *mIndex;
}

void GANativeXRefUpdate::TakeOriginalNumbers() {
    // Once numbers are handed out, those above mFileHighest may be new objects, and raising the
    // limit would make them count as the file's.
    if (HasHandedOutNumbers())
        return;
    mFileHighest = static_cast<uint32_t>(mOriginal->GetMaxObjectNumber());
    mHighest = mFileHighest;
}

GANativeXRefUpdate::~GANativeXRefUpdate() {
    // The index holds a plain pointer to the temporary file, so it must go first.
    mIndex.reset();
    mTempFile.reset();
    delete mOriginal;
}

bool GANativeXRefUpdate::HasOwnText(const GAObjectId& id) const {
    return mModified.Contains(id) || mNew.Contains(id);
}

uint16_t GANativeXRefUpdate::GetMaxGeneration(uint32_t objectNumber) {
    if (objectNumber > mFileHighest)
        return 0;
    return mOriginal->GetMaxGeneration(objectNumber);
}

int64_t GANativeXRefUpdate::GetObjectOffset(const GAObjectId& id) {
    // A changed object of the file still answers the offset of its old text; a new one has no
    // place in the file and gives 0.
    if (mNew.Contains(id))
        return 0;
    return mOriginal->GetObjectOffset(id);
}

GAObjectId GANativeXRefUpdate::GetFirstObject() {
    return mOriginal->GetFirstObject();
}

GInStream* GANativeXRefUpdate::OpenObjectData(const GAObjectId& id, bool& encrypted) {
    encrypted = false;
    if (IsDeleted(id))
        return nullptr;
    if (!HasOwnText(id))
        return mOriginal->OpenObjectData(id, encrypted);
    return new GANativeTempInStream(id, &MakeTempIndex());
}

int64_t GANativeXRefUpdate::GetObjectExtent(const GAObjectId& id) {
    if (IsDeleted(id) || HasOwnText(id))
        return -1;
    return mOriginal->GetObjectExtent(id);
}

GOutStream* GANativeXRefUpdate::CreateObjectData(const GAObjectId& id) {
    // Objects numbered above the file's highest are not marked as changed; they count as having
    // own text through mNew.
    if (id.GetNumber() <= mFileHighest)
        mModified.Add(id);
    GANativeTempIndex& index = MakeTempIndex();
    auto* target = new GANativeTempOutStream(id, &index);
    return new GBufferedOutStreamDecorator(target, index.GetBlockSize());
}

GInStream* GANativeXRefUpdate::OpenLastSection() {
    return mOriginal->OpenLastSection();
}

GAObjectId GANativeXRefUpdate::NewReference() {
    mHandedOut = true;
    GAObjectId id = mOriginal->NewReference();
    // Runs until a deleted number is usable or no deletion records are left; a number of 0 means
    // none was found yet.
    while (id.GetNumber() == 0 && mDeleted.Count() > 0) {
        const int32_t slot = mDeleted.Next(0);
        GAObjectId reused = mDeleted.KeyAt(slot);
        const bool raise = mDeleted.ValueAt(slot) != 0;
        mDeleted.Remove(reused);
        // A number whose generations are used up stays unused.
        if (raise && reused.mGeneration == 0xFFFF)
            continue;
        // A file object deleted at generation 3 comes back as generation 4, while a number whose
        // record holds 0 keeps its generation.
        if (raise)
            ++reused.mGeneration;
        id = reused;
    }
    if (id.GetNumber() == 0) {
        // With a file highest of 100 and a reference to 150, the next number is 151; with a
        // reference to 5000000 the gap is too large and it is 101. The first test also keeps the
        // unsigned subtraction from wrapping.
        if (mFileReferenceHighest > mHighest &&
            mFileReferenceHighest - mFileHighest <= kMaxReservedGap)
            mHighest = mFileReferenceHighest;
        if (mHighest >= GAObjectId::kNumberMask)
            throw GAExLowLevel(GAException::kLowLevel);
        ++mHighest;
        id.mRefWord = mHighest;
        id.mGeneration = 0;
    }
    // A deletion recorded for a number beyond the highest one (a caller's choice, not the file's)
    // must still count it, or a save would size its table too short for the new object.
    if (id.GetNumber() > mHighest)
        mHighest = id.GetNumber();
    id.mRefWord = id.GetNumber() | kNewReferenceBits;
    mNew.Add(id);
    return id;
}

bool GANativeXRefUpdate::FreeReference(const GAObjectId& id) {
    if (!mOriginal->FreeReference(id)) {
        // The original is asked directly, since only an object in use in the file needs a higher
        // generation on reuse.
        const bool inFile = id.GetNumber() <= mFileHighest && mOriginal->IsInUse(id);
        mDeleted.Set(id, inFile ? 1 : 0);
    }
    mModified.Remove(id);
    mNew.Remove(id);
    // Testing mIndex first keeps a deletion from creating the temporary file.
    if (mIndex)
        mIndex->Release(id);
    // Only numbers this update added are given back: a deleted object of the file keeps its
    // deletion record, or it would be in use again.
    GAObjectId top;
    top.mRefWord = mHighest;
    top.mGeneration = 0;
    // With a file highest of 10 and new objects 11 and 12, freeing 11 leaves its record because 12
    // is still on top. Freeing 12 then removes both records and brings mHighest back to 10.
    while (mHighest > mFileHighest && mDeleted.Find(top)) {
        mDeleted.Remove(top);
        --mHighest;
        top.mRefWord = mHighest;
    }
    return true;
}

int32_t GANativeXRefUpdate::GetMaxObjectNumber() {
    return static_cast<int32_t>(mHighest);
}

int32_t GANativeXRefUpdate::GetReadMaxObjectNumber() {
    return static_cast<int32_t>(mFileHighest);
}

bool GANativeXRefUpdate::IsInUse(const GAObjectId& id) {
    if (IsDeleted(id))
        return false;
    if (HasOwnText(id))
        return true;
    return mOriginal->IsInUse(id);
}

GOutStream* GANativeXRefUpdate::ReplaceObjectData(const GAObjectId& id, int64_t offset) {
    if (IsDeleted(id) || !HasOwnText(id))
        return nullptr;
    GANativeTempIndex& index = MakeTempIndex();
    // A patch must start inside the stored text: a length of 100 allows offsets 0 to 99.
    if (offset < 0 || offset >= index.GetLength(id))
        return nullptr;
    return new GANativeTempPatchStream(id, offset, &index);
}

void GANativeXRefUpdate::GetFreeList(GTable<GAObjectId>& out) {
    out.RemoveAll();
    mOriginal->GetFreeList(out);
    // Adds the deletions that the original table did not take over itself.
    for (int32_t i = mDeleted.Next(0); i >= 0; i = mDeleted.Next(i + 1))
        out.Append(mDeleted.KeyAt(i));
}

bool GANativeXRefUpdate::IsEntryInUse(const GAObjectId& id) {
    return mOriginal->IsEntryInUse(id);
}

bool GANativeXRefUpdate::IsChanged(const GAObjectId& id) {
    return mModified.Contains(id);
}

bool GANativeXRefUpdate::IsCompressed(const GAObjectId& id) {
    // Text rewritten here no longer comes from an object stream, whatever the file's entry says.
    if (HasOwnText(id))
        return false;
    return mOriginal->IsCompressed(id);
}

bool GANativeXRefUpdate::IsFromXRefStream(const GAObjectId& id) {
    if (HasOwnText(id))
        return false;
    return mOriginal->IsFromXRefStream(id);
}

GAObjectId GANativeXRefUpdate::GetObjectStreamReference(const GAObjectId& id) {
    return mOriginal->GetObjectStreamReference(id);
}

void GANativeXRefUpdate::GetObjectStreams(GTable<GAObjectId>& out) {
    mOriginal->GetObjectStreams(out);
}

void GANativeXRefUpdate::GetXRefStreams(GTable<GAObjectId>& out) {
    mOriginal->GetXRefStreams(out);
}

bool GANativeXRefUpdate::HasClassicTable() {
    return mOriginal->HasClassicTable();
}

const GTable<int64_t>& GANativeXRefUpdate::GetSectionOffsets() {
    return mOriginal->GetSectionOffsets();
}

const GADict& GANativeXRefUpdate::GetTrailer() {
    return mOriginal->GetTrailer();
}
