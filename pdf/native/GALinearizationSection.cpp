#include "pdf/native/GALinearizationSection.h"

#include "core/streams/GException.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/ObjectUseCounter.h"

GALinearizationSection::GALinearizationSection(uint8_t id, GANativeObjectFactory* factory)
    : mId(id), mFactory(factory) {}

void GALinearizationSection::OpenGroupIfDue() {
    if (!mStartNewGroup)
        return;
    if (mGroups.GetCount() > 0) {
        GALinearizationGroup& last = mGroups[mGroups.GetCount() - 1];
        last.mObjStmCount = GANativeObjectFactory::ObjectStreamCount(last.mCompressedCount);
    }
    mGroups.Append(GALinearizationGroup());
    mStartNewGroup = false;
}

void GALinearizationSection::AddObject(const GAObjectId& id, GASaveInfo& info) {
    OpenGroupIfDue();
    const int32_t groupIndex = mGroups.GetCount() - 1;
    GALinearizationGroup& group = mGroups[groupIndex];
    group.mIds.Append(id);
    info.mSection = mId;
    info.mGroupIndex = groupIndex;
    info.mIndexInGroup = group.mIds.GetCount() - 1;
    ++mCount;
    if (mFactory->IsCompressed(id))
        ++group.mCompressedCount;
    else
        ++group.mPlainCount;
}

void GALinearizationSection::CloseGroup() {
    OpenGroupIfDue();
    mStartNewGroup = true;
}

GALinearizationSection::Counts GALinearizationSection::SumCounts() const {
    Counts sum;
    for (int32_t i = 0; i < mGroups.GetCount(); ++i) {
        const GALinearizationGroup& group = mGroups[i];
        sum.mPlain += group.mPlainCount;
        sum.mCompressed += group.mCompressedCount;
        // The last group may still be open, so every count is worked out afresh.
        sum.mObjectStreams += GANativeObjectFactory::ObjectStreamCount(group.mCompressedCount);
    }
    return sum;
}

GALinearizationSection::Counts GALinearizationSection::AddCounts(const Counts& a, const Counts& b) {
    Counts sum;
    sum.mPlain = a.mPlain + b.mPlain;
    sum.mCompressed = a.mCompressed + b.mCompressed;
    sum.mObjectStreams = a.mObjectStreams + b.mObjectStreams;
    return sum;
}

void GALinearizationSection::NumberObjects(uint32_t& plainCounter, uint32_t& compressedCounter,
                                           GASaveInfoTable& table,
                                           GDict<GAObjectId, GAObjectId>& idMap,
                                           GTable<GAObject>& madeStreams) {
    mMadeStreams = &madeStreams;
    for (int32_t g = 0; g < mGroups.GetCount(); ++g) {
        GALinearizationGroup& group = mGroups[g];
        for (int32_t i = 0; i < group.mIds.GetCount(); ++i) {
            const GAObjectId& id = group.mIds[i];
            GASaveInfo* info = table.Find(id);
            if (!info)
                throw GSimpleException(GException::kGeneral);
            GAObjectId newId;
            newId.mRefWord = mFactory->IsCompressed(id) ? compressedCounter++ : plainCounter++;
            newId.mGeneration = 0;
            info->mNewId = newId;
            idMap.Set(id, newId);
        }
        if (group.mCompressedCount == 0 || group.mPackPending)
            continue;
        group.mFirstStreamNumber = plainCounter;
        group.mPackPending = true;
        plainCounter +=
            static_cast<uint32_t>(GANativeObjectFactory::ObjectStreamCount(group.mCompressedCount));
    }
}

void GALinearizationSection::PackObjectStreams(GASaveInfoTable& table) {
    for (int32_t g = 0; g < mGroups.GetCount(); ++g) {
        GALinearizationGroup& group = mGroups[g];
        if (!group.mPackPending)
            continue;
        if (!mMadeStreams)
            throw GSimpleException(GException::kGeneral);
        group.mPackPending = false;
        const GTable<GAObjectId> placed = group.mIds;
        const int32_t before = mMadeStreams->GetCount();
        const uint32_t end =
            mFactory->PackObjectStreams(table, placed, group.mFirstStreamNumber, *mMadeStreams);
        const uint32_t reserved =
            group.mFirstStreamNumber +
            static_cast<uint32_t>(GANativeObjectFactory::ObjectStreamCount(group.mCompressedCount));
        if (end != reserved)
            throw GSimpleException(GException::kGeneral);
        for (int32_t i = before; i < mMadeStreams->GetCount(); ++i) {
            const GAObjectId streamId = ObjectUseCounter::IdOf((*mMadeStreams)[i]);
            GASaveInfo* info = table.Find(streamId);
            if (!info)
                throw GSimpleException(GException::kGeneral);
            group.mIds.Append(streamId);
            ++group.mPlainCount;
            ++mCount;
            info->mSection = mId;
            info->mGroupIndex = g;
            info->mIndexInGroup = group.mIds.GetCount() - 1;
        }
    }
}

int64_t GALinearizationSection::WriteSection(GOutStream& out, int64_t start,
                                             GASaveInfoTable& table) {
    PackObjectStreams(table);
    int64_t position = start;
    for (int32_t g = 0; g < mGroups.GetCount(); ++g)
        position = mFactory->WriteObjectList(out, position, table, mGroups[g].mIds);
    return position;
}

GAObjectId GALinearizationSection::GetObjectAt(int32_t n) const {
    if (n >= 0) {
        for (int32_t g = 0; g < mGroups.GetCount(); ++g) {
            const GTable<GAObjectId>& ids = mGroups[g].mIds;
            if (n < ids.GetCount())
                return ids[n];
            n -= ids.GetCount();
        }
    }
    throw GSimpleException(GException::kGeneral);
}

const GALinearizationGroup& GALinearizationSection::GetGroup(int32_t i) const {
    if (i < 0 || i >= mGroups.GetCount())
        throw GSimpleException(GException::kGeneral);
    return mGroups[i];
}

int32_t GALinearizationSection::Ordinal(const GASaveInfo& info) const {
    if (info.mSection != mId || info.mGroupIndex < 0 || info.mGroupIndex >= mGroups.GetCount())
        throw GSimpleException(GException::kGeneral);
    int32_t ordinal = 0;
    for (int32_t g = 0; g < info.mGroupIndex; ++g)
        ordinal += mGroups[g].mIds.GetCount();
    return ordinal + info.mIndexInGroup;
}

void GALinearizationSection::CopyRecords(GASaveInfoTable& source, GASaveInfoTable& dest) const {
    for (int32_t g = 0; g < mGroups.GetCount(); ++g) {
        const GTable<GAObjectId>& ids = mGroups[g].mIds;
        for (int32_t i = 0; i < ids.GetCount(); ++i) {
            if (const GASaveInfo* info = source.Find(ids[i]))
                dest.Insert(ids[i], *info);
        }
    }
}

void GALinearizationSection::MoveRecords(GASaveInfoTable& source, GASaveInfoTable& dest) const {
    for (int32_t g = 0; g < mGroups.GetCount(); ++g) {
        const GTable<GAObjectId>& ids = mGroups[g].mIds;
        for (int32_t i = 0; i < ids.GetCount(); ++i) {
            if (const GASaveInfo* info = source.Find(ids[i])) {
                dest.Insert(ids[i], *info);
                source.Remove(ids[i]);
            }
        }
    }
}
