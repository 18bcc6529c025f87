#include "pdf/objects/GAXRefOriginal.h"

#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GASimpleException.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint16_t kNeverReused = 0xFFFF;
constexpr int32_t kReuseInUse = -1;

bool Has(const GAXRefOriginal::Entry* entry, uint16_t flag) {
    return entry != nullptr && (entry->mFlags & flag) != 0;
}

} // namespace

GAXRefOriginal::GAXRefOriginal(GAPDFFile* file, int64_t endOffset)
    : mFile(file), mHasClassicTable(false), mWhitespaceSet(false), mSingleSpaceSubsections(true),
      mHeaderOffset(0), mEndOffset(endOffset), mHighestObjectNumber(0) {
    if (mFile != nullptr) {
        mHeaderOffset = mFile->GetHeaderOffset();
        if (mEndOffset == -1)
            mEndOffset = mFile->GetSize();
    }
    if (mEndOffset < 0)
        mEndOffset = 0;
    AddSectionOffset(mEndOffset);
}

GAXRefOriginal::~GAXRefOriginal() = default;

GAObjectId GAXRefOriginal::Key(const GAObjectId& id) {
    return MakeReference(id.GetNumber(), id.mGeneration);
}

GAObjectId GAXRefOriginal::MakeReference(uint32_t objectNumber, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = objectNumber & GAObjectId::kNumberMask;
    id.mGeneration = generation;
    return id;
}

uint16_t GAXRefOriginal::GetMaxGeneration(uint32_t objectNumber) {
    const uint16_t* highest = mHighestGenerations.Find(objectNumber & GAObjectId::kNumberMask);
    return highest != nullptr ? *highest : 0;
}

int64_t GAXRefOriginal::GetObjectOffset(const GAObjectId& id) {
    const Entry* entry = FindEntry(id);
    return entry != nullptr ? PlaceOf(entry->mValue) : 0;
}

GAObjectId GAXRefOriginal::GetFirstObject() {
    GAObjectId first = NullReference();
    int64_t lowest = 0;
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1)) {
        const Entry& entry = mEntries.ValueAt(i);
        if ((entry.mFlags & Entry::kInUse) == 0 || (entry.mFlags & Entry::kCompressed) != 0 ||
            entry.mValue <= 0)
            continue;
        if (IsNullReference(first) || entry.mValue < lowest) {
            first = mEntries.KeyAt(i);
            lowest = entry.mValue;
        }
    }
    return first;
}

GInStream* GAXRefOriginal::OpenObjectData(const GAObjectId& id, bool& encrypted) {
    encrypted = true;
    if (mFile == nullptr || !IsInUse(id))
        return nullptr;
    return mFile->NewStreamAt(GetObjectOffset(id));
}

int64_t GAXRefOriginal::PlaceOf(int64_t offset) const {
    if (mHeaderOffset > 0 && offset > std::numeric_limits<int64_t>::max() - mHeaderOffset)
        return std::numeric_limits<int64_t>::max();
    return mHeaderOffset + offset;
}

int64_t GAXRefOriginal::GetObjectExtent(const GAObjectId& id) {
    if (mFile == nullptr || !IsInUse(id))
        return -1;
    const Entry* entry = FindEntry(id);
    if (entry == nullptr || (entry->mFlags & Entry::kCompressed) != 0)
        return -1;
    if (mBoundaries.empty()) {
        for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1)) {
            const Entry& other = mEntries.ValueAt(i);
            if ((other.mFlags & Entry::kInUse) != 0 && (other.mFlags & Entry::kCompressed) == 0)
                mBoundaries.push_back(PlaceOf(other.mValue));
        }
        for (int32_t i = 0; i < mSectionOffsets.GetCount(); ++i)
            mBoundaries.push_back(PlaceOf(mSectionOffsets[i]));
        mBoundaries.push_back(PlaceOf(mEndOffset));
        std::sort(mBoundaries.begin(), mBoundaries.end());
    }
    const int64_t offset = PlaceOf(entry->mValue);
    if (offset < 0)
        return -1;
    const auto next = std::upper_bound(mBoundaries.begin(), mBoundaries.end(), offset);
    return next == mBoundaries.end() ? -1 : *next - offset;
}

GOutStream* GAXRefOriginal::CreateObjectData(const GAObjectId&) {
    throw GAExLowLevel(GAException::kCreateInReadOnlyDocument);
}

GOutStream* GAXRefOriginal::ReplaceObjectData(const GAObjectId&, int64_t) {
    throw GAExLowLevel(GAException::kCreateInReadOnlyDocument);
}

GInStream* GAXRefOriginal::OpenLastSection() {
    if (mFile == nullptr)
        return nullptr;
    return mFile->NewStreamAt(mFile->FindStartXRef(mEndOffset) + mHeaderOffset);
}

GAObjectId GAXRefOriginal::NewReference() {
    if (mFreeList.GetCount() == 0)
        return NullReference();
    const GAObjectId id = mFreeList[mFreeList.GetCount() - 1];
    mFreeList.RemoveLast();
    return id;
}

bool GAXRefOriginal::FreeReference(const GAObjectId& id) {
    const GAObjectId key = Key(id);
    const int32_t* reuse = mReuseGenerations.Find(key.GetNumber());
    if (reuse == nullptr || *reuse != key.mGeneration)
        return false;
    // Offering a reference twice would hand the same number to two new objects.
    if (mFreeList.IndexOf(key) >= 0)
        return false;
    mFreeList.Append(key);
    SortFreeList();
    return true;
}

int32_t GAXRefOriginal::GetMaxObjectNumber() {
    return static_cast<int32_t>(mHighestObjectNumber);
}

int32_t GAXRefOriginal::GetReadMaxObjectNumber() {
    return GetMaxObjectNumber();
}

bool GAXRefOriginal::IsInUse(const GAObjectId& id) {
    const int32_t* reuse = mReuseGenerations.Find(id.GetNumber());
    if (reuse != nullptr && *reuse != kReuseInUse)
        return false;
    return Has(FindEntry(id), Entry::kInUse);
}

void GAXRefOriginal::GetFreeList(GTable<GAObjectId>& out) {
    out = mFreeList;
}

bool GAXRefOriginal::IsEntryInUse(const GAObjectId& id) {
    return Has(FindEntry(id), Entry::kInUse);
}

bool GAXRefOriginal::IsCompressed(const GAObjectId& id) {
    return Has(FindEntry(id), Entry::kCompressed);
}

bool GAXRefOriginal::IsFromXRefStream(const GAObjectId& id) {
    return Has(FindEntry(id), Entry::kFromStream);
}

GAObjectId GAXRefOriginal::GetObjectStreamReference(const GAObjectId& id) {
    const Entry* entry = FindEntry(id);
    if (entry == nullptr)
        return NullReference();
    GAObjectId stream;
    stream.mRefWord =
        (static_cast<uint32_t>(entry->mValue) & GAObjectId::kNumberMask) | GAObjectId::kDirectBit;
    stream.mGeneration = 0;
    return stream;
}

void GAXRefOriginal::GetObjectStreams(GTable<GAObjectId>& out) {
    out.RemoveAll();
    GDict<uint32_t, bool> seen;
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1)) {
        const Entry& entry = mEntries.ValueAt(i);
        if ((entry.mFlags & Entry::kCompressed) == 0)
            continue;
        const uint32_t number = static_cast<uint32_t>(entry.mValue) & GAObjectId::kNumberMask;
        if (seen.Find(number) != nullptr)
            continue;
        seen.Set(number, true);
        out.Append(MakeReference(number, 0));
    }
}

void GAXRefOriginal::GetXRefStreams(GTable<GAObjectId>& out) {
    out = mXRefStreams;
}

const GPathName& GAXRefOriginal::GetPathName() {
    static const GPathName kNoPath;
    return mFile != nullptr ? mFile->GetPathName() : kNoPath;
}

void GAXRefOriginal::GetInUseReferences(GTable<GAObjectId>& out) {
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1)) {
        if ((mEntries.ValueAt(i).mFlags & Entry::kInUse) != 0)
            out.Append(mEntries.KeyAt(i));
    }
}

void GAXRefOriginal::AddEntry(uint32_t objectNumber, uint16_t generation, int64_t value, bool inUse,
                              bool compressed, bool fromStream) {
    const uint32_t number = objectNumber & GAObjectId::kNumberMask;
    if (number > mHighestObjectNumber)
        mHighestObjectNumber = number;
    uint16_t* highest = mHighestGenerations.Find(number);
    if (highest == nullptr)
        mHighestGenerations.Set(number, generation);
    else if (generation > *highest)
        *highest = generation;

    mBoundaries.clear();
    const GAObjectId key = MakeReference(number, generation);
    Entry* entry = mEntries.Find(key);
    if (entry == nullptr) {
        mEntries.Set(key, Entry());
        entry = mEntries.Find(key);
    }
    // Sections are read newest first: an older definition never overrides a newer one.
    if ((entry->mFlags & Entry::kDefined) != 0)
        return;
    entry->mGeneration = generation;
    entry->mValue = value;
    entry->mFlags = static_cast<uint16_t>(Entry::kDefined | (inUse ? Entry::kInUse : 0) |
                                          (compressed ? Entry::kCompressed : 0) |
                                          (fromStream ? Entry::kFromStream : 0));

    if (generation == kNeverReused || number == 0)
        return;
    int32_t* reuse = mReuseGenerations.Find(number);
    if (reuse == nullptr) {
        mReuseGenerations.Set(number, inUse ? kReuseInUse : generation);
        return;
    }
    if (*reuse == kReuseInUse)
        return;
    const int32_t candidate = inUse ? generation + 1 : generation;
    if (candidate > *reuse)
        *reuse = candidate;
}

void GAXRefOriginal::SetCompressedEntry(uint32_t objectNumber, uint32_t streamNumber) {
    const uint32_t number = objectNumber & GAObjectId::kNumberMask;
    if (number == 0)
        return;
    mEntries.Remove(MakeReference(number, 0));
    mBoundaries.clear();
    AddEntry(number, 0, streamNumber & GAObjectId::kNumberMask, true, true, false);
    // The number is in use now, whatever an older entry said about reusing it; numbers handed
    // out from the free list before stay handed out.
    mReuseGenerations.Set(number, kReuseInUse);
    for (int32_t i = mFreeList.GetCount() - 1; i >= 0; --i) {
        if (mFreeList[i].GetNumber() == number)
            mFreeList.RemoveAt(i);
    }
}

void GAXRefOriginal::AddSectionOffset(int64_t offset) {
    const int64_t* begin = mSectionOffsets.GetElements();
    const int64_t* end = begin + mSectionOffsets.GetCount();
    const int64_t* at = std::lower_bound(begin, end, offset);
    if (at != end && *at == offset)
        return;
    mBoundaries.clear();
    mSectionOffsets.InsertAt(static_cast<int32_t>(at - begin), offset);
}

void GAXRefOriginal::AddXRefStream(const GAObjectId& id) {
    const GAObjectId key = Key(id);
    if (mXRefStreams.IndexOf(key) < 0)
        mXRefStreams.Append(key);
}

void GAXRefOriginal::SetWhitespace(const GBuffer& whitespace) {
    if (mWhitespaceSet)
        return;
    mWhitespace = whitespace;
    mWhitespaceSet = true;
}

void GAXRefOriginal::RebuildFreeList() {
    mFreeList.RemoveAll();
    for (int32_t i = mReuseGenerations.Next(0); i >= 0; i = mReuseGenerations.Next(i + 1)) {
        const int32_t reuse = mReuseGenerations.ValueAt(i);
        // A number whose generations are used up cannot be given out again.
        if (reuse == kReuseInUse || reuse >= kNeverReused)
            continue;
        mFreeList.Append(MakeReference(mReuseGenerations.KeyAt(i), static_cast<uint16_t>(reuse)));
    }
    SortFreeList();
}

void GAXRefOriginal::SortFreeList() {
    GAObjectId* begin = mFreeList.GetElements();
    std::sort(begin, begin + mFreeList.GetCount(), [](const GAObjectId& a, const GAObjectId& b) {
        if (a.GetNumber() != b.GetNumber())
            return a.GetNumber() > b.GetNumber();
        return a.mGeneration > b.mGeneration;
    });
}

void GAXRefOriginal::CorrectOffsets(const GDict<GAObjectId, int64_t>& found) {
    mBoundaries.clear();
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1)) {
        Entry& entry = mEntries.ValueAt(i);
        // A compressed entry's value names its object stream, not a place in the file.
        if ((entry.mFlags & Entry::kInUse) == 0 || (entry.mFlags & Entry::kCompressed) != 0 ||
            entry.mValue <= 0)
            continue;
        const int64_t* offset = found.Find(mEntries.KeyAt(i));
        if (offset == nullptr)
            throw GASimpleException(GAException::kCorruptXRef);
        entry.mValue = *offset;
    }
}
