// Save support of GANativeObjectFactory: the save table's gathering, numbering and the
// cross-reference entries of the file being written.
#include "pdf/native/GANativeObjectFactory.h"

#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/GASaveXRefEntry.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/native/GAVFixObjectCompressionForOldAcrobats.h"
#include "pdf/native/GAVGatherSaveInfo.h"
#include "pdf/native/GAVisitorBlock.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GASecurityOptions.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAXRef.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Highest object number a written file may use: beyond it an entry table indexed by number
// would take gigabytes, which only a hostile or broken file asks for.
constexpr uint32_t kMaxOutputNumber = 8388607;

GAObjectId PlainId(const GAObjectId& id) {
    GAObjectId key;
    key.mRefWord = id.mRefWord & GAObjectId::kNumberMask;
    key.mGeneration = id.mGeneration;
    return key;
}

void TellPlain(const GAObject& object) {
    if (!object.IsNull() && !object.IsDirect())
        object->SetCompressed(false);
}

void GrowTo(GTable<GASaveXRefEntry>& entries, uint32_t number) {
    if (number > kMaxOutputNumber)
        throw GAExLowLevel(GAException::kCorruptXRef);
    const int32_t needed = static_cast<int32_t>(number) + 1;
    if (entries.GetCount() >= needed)
        return;
    entries.Reserve(needed);
    while (entries.GetCount() < needed)
        entries.Append(GASaveXRefEntry());
}

GASaveXRefEntry FreeEntry(uint16_t generation, int64_t next) {
    GASaveXRefEntry entry;
    entry.mFlags = GASaveXRefEntry::kSet;
    entry.mGeneration = generation;
    entry.mValue = next;
    return entry;
}

} // namespace

void GANativeObjectFactory::GatherSaveInfo(GASaveInfoTable& table, bool incremental, bool merge,
                                           bool linearize, int32_t objectStreamMode) {
    static const GName kInfo("Info");
    static const GName kRoot("Root");
    const GADict trailer = GetTrailer();
    std::vector<std::unique_ptr<GAVisitor>> fixers;
    if (linearize || objectStreamMode == 1 || objectStreamMode == 2) {
        fixers.push_back(std::make_unique<GAVFixObjectCompressionForOldAcrobats>(0, 0, 2));
        TellPlain(trailer.Get(kInfo));
        TellPlain(trailer.Get(kRoot));
        // A file for readers without object streams is always written whole.
        incremental = false;
    } else {
        if (objectStreamMode == 3)
            fixers.push_back(std::make_unique<GAVFixObjectCompressionForOldAcrobats>(2, 1, 1));
        fixers.push_back(std::make_unique<GAVFixObjectCompressionForOldAcrobats>(0, 0, 0));
        fixers.push_back(std::make_unique<GAVFixObjectCompressionForOldAcrobats>(1, 0, 1));
        TellPlain(trailer.Get(kRoot));
    }
    GAVGatherSaveInfo gather(table, merge ? 1 : 0);
    GTable<GAVisitor*> visitors;
    for (const auto& fixer : fixers)
        visitors.Append(fixer.get());
    visitors.Append(&gather);
    GAVisitorBlock block(visitors);
    GADeepProcessingStrategy strategy;
    trailer.Process(block, strategy);

    if (!incremental)
        return;
    // The file's own object and cross-reference streams stay where they are in an update.
    GTable<GAObjectId> objectStreams;
    GTable<GAObjectId> xrefStreams;
    mXRef->GetObjectStreams(objectStreams);
    mXRef->GetXRefStreams(xrefStreams);
    for (const GTable<GAObjectId>* streams : {&objectStreams, &xrefStreams}) {
        for (int32_t i = 0; i < streams->GetCount(); ++i) {
            GASaveInfo record;
            record.mNewId = PlainId((*streams)[i]);
            table.Insert(record.mNewId, record);
        }
    }
}

GAObjectId GANativeObjectFactory::NextFreeObjectId(GASaveInfoTable& table) {
    GSet<uint32_t>& reserved = table.GetReservedNumbers();
    for (;;) {
        const uint32_t number = table.GetNumberCounter() + 1;
        if (number > GAObjectId::kNumberMask)
            throw GAExLowLevel(GAException::kCorruptXRef);
        table.SetNumberCounter(number);
        if (reserved.Contains(number))
            continue;
        const uint16_t generation = GetGenerationOf(number);
        if (generation == GASaveXRefEntry::kUnsetGeneration)
            continue;
        GAObjectId id;
        id.mRefWord = number;
        id.mGeneration = generation;
        return id;
    }
}

void GANativeObjectFactory::RenumberObjects(GASaveInfoTable& table) {
    {
        GSet<uint32_t>& reserved = table.GetReservedNumbers();
        for (GASaveInfoTable::Iteration it(table); it.Next();) {
            if (it.GetInfo().mInFile)
                reserved.Add(it.GetId().GetNumber());
        }
    }
    GDict<GAObjectId, GAObjectId> renumbered;
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        GASaveInfo& info = it.GetInfo();
        if (info.mInFile || info.mMerged)
            continue;
        if (const GAObjectId* mapped = renumbered.Find(info.mNewId)) {
            info.mNewId = *mapped;
            continue;
        }
        const GAObjectId fresh = NextFreeObjectId(table);
        renumbered.Set(info.mNewId, fresh);
        info.mNewId = fresh;
    }
    // Duplicates follow the object they were merged into.
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        GASaveInfo& info = it.GetInfo();
        if (info.mInFile || !info.mMerged)
            continue;
        if (const GAObjectId* mapped = renumbered.Find(info.mNewId))
            info.mNewId = *mapped;
    }
}

void GANativeObjectFactory::FillXRefEntries(GASaveInfoTable& table,
                                            GTable<GASaveXRefEntry>& entries, bool keepSize,
                                            bool incremental) {
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        const GASaveInfo& info = it.GetInfo();
        if (info.mMerged)
            continue;
        const uint32_t number = info.mNewId.GetNumber();
        GrowTo(entries, number);
        const GAObjectId key = it.GetId();
        // An object that was never packed has no stream to point into: it keeps its offset.
        const bool compressed =
            info.mNewId.mGeneration == 0 && info.mObjStmNumber != 0 && IsCompressed(key);
        const uint16_t xrefStreamBit = IsInXRefStream(key) ? GASaveXRefEntry::kFromXRefStream : 0;
        GASaveXRefEntry& entry = entries[static_cast<int32_t>(number)];
        if (compressed) {
            entry.mFlags = GASaveXRefEntry::kInUse | GASaveXRefEntry::kSet |
                           GASaveXRefEntry::kInObjectStream | xrefStreamBit;
            entry.mGeneration = static_cast<uint16_t>(info.mObjStmIndex);
            entry.mValue = info.mObjStmNumber;
        } else {
            entry.mFlags = GASaveXRefEntry::kInUse | GASaveXRefEntry::kSet | xrefStreamBit;
            entry.mGeneration = info.mNewId.mGeneration;
            entry.mValue = info.mOffset;
        }
    }
    if (incremental)
        return;

    GrowTo(entries, 0);
    entries[0] = FreeEntry(GASaveXRefEntry::kUnsetGeneration, 0);
    const int32_t bound = keepSize ? std::max(mXRef->GetReadMaxObjectNumber(), 0) : 0;

    GTable<GAObjectId> freeList;
    mXRef->GetFreeList(freeList);
    std::vector<GAObjectId> sorted;
    sorted.reserve(static_cast<size_t>(freeList.GetCount()));
    for (int32_t i = 0; i < freeList.GetCount(); ++i)
        sorted.push_back(PlainId(freeList[i]));
    std::sort(sorted.begin(), sorted.end(), [](const GAObjectId& a, const GAObjectId& b) {
        return a.GetNumber() != b.GetNumber() ? a.GetNumber() < b.GetNumber()
                                              : a.mGeneration < b.mGeneration;
    });
    // Free numbers beyond every written object and beyond the kept size would be cut off
    // below anyway; a hostile table must not make the list grow toward them.
    const int64_t reach = std::max<int64_t>(entries.GetCount(), bound);
    int32_t tail = 0;
    for (const GAObjectId& id : sorted) {
        const uint32_t number = id.GetNumber();
        if (static_cast<int64_t>(number) >= reach)
            continue;
        GrowTo(entries, number);
        const int32_t m = static_cast<int32_t>(number);
        if (entries[m].IsSet())
            continue;
        entries[tail] = FreeEntry(entries[tail].mGeneration, number);
        entries[m] = FreeEntry(id.mGeneration, 0);
        tail = m;
    }

    // Entry 0 heads the free list of every table, even one with nothing in use.
    while (entries.GetCount() > std::max(bound, 1) && !entries[entries.GetCount() - 1].IsInUse())
        entries.RemoveLast();
    for (int32_t i = entries.GetCount() - 1; i >= 0; --i) {
        if (entries[i].IsSet() && !entries[i].IsInUse()) {
            entries[i].mValue = 0;
            break;
        }
    }
}

void GANativeObjectFactory::CopySaveEntries(GASaveInfoTable& target, GASaveInfoTable& source) {
    for (GASaveInfoTable::Iteration it(source); it.Next();)
        target.Insert(it.GetId(), it.GetInfo());
}

void GANativeObjectFactory::CreateSaveSecurity(const GADocSaveParams& params) {
    static const GName kID("ID");
    GBuffer owner;
    GBuffer user;
    if (params.GetOwnerPassword())
        owner = *params.GetOwnerPassword();
    else if (mSecurityHandler)
        mSecurityHandler->GetOwnerPassword(owner);
    if (params.GetUserPassword())
        user = *params.GetUserPassword();
    else if (mSecurityHandler)
        mSecurityHandler->GetUserPassword(user);
    if (owner.IsEmpty() && user.IsEmpty())
        return;
    // A fresh handler takes new passwords without asking for the old owner password: a reader
    // who only knows the user password must not get rid of the owner's restrictions this way.
    if (mSecurityHandler && !mSecurityHandler->IsOwnerAuthenticated())
        throw GAExLowLevel(GAException::kPasswordChangeRights);
    GBuffer fileId;
    const GAObject id = GetTrailer().Get(kID);
    if (id.GetType() == GAObjectImp::kArray) {
        const GAArray ids(id);
        if (ids.GetCount() > 0 && ids.Get(0).GetType() == GAObjectImp::kString)
            fileId = GAString(ids.Get(0)).GetBytes();
    }
    const GASecurityOptions options =
        params.GetSecurityOptions() ? *params.GetSecurityOptions() : GASecurityOptions();
    auto handler = std::make_unique<GAStandardSecurityHandler>();
    handler->CreateForSave(user, owner, GBuffer("Standard"), fileId, options);
    SetPendingSecurityHandler(handler.release());
}

void GANativeObjectFactory::Save(GOutStream&, int64_t, const GADocSaveParams&) {
    throw GAExLowLevelNative(GAException::kGeneral);
}

int64_t GANativeObjectFactory::WriteObjectList(GOutStream&, int64_t, GASaveInfoTable&,
                                               const GTable<GAObjectId>&) {
    throw GAExLowLevelNative(GAException::kGeneral);
}

bool GANativeObjectFactory::MayCompress(const GAObjectId& id, const GASaveInfo& entry) {
    return entry.mNewId.mGeneration == 0 && IsCompressed(id);
}

void GANativeObjectFactory::PackAllObjectStreams(GASaveInfoTable&, GTable<GAObject>&) {
    throw GAExLowLevelNative(GAException::kGeneral);
}

uint32_t GANativeObjectFactory::PackObjectStreams(GASaveInfoTable&, const GTable<GAObjectId>&,
                                                  uint32_t, GTable<GAObject>&) {
    throw GAExLowLevelNative(GAException::kGeneral);
}
