// Save support of GANativeObjectFactory: the save table's gathering, numbering and the
// cross-reference entries of the file being written.
#include "pdf/native/GANativeObjectFactory.h"

#include "core/localization/GProgressSection.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GOutStream.h"
#include "core/streams/GPartialInStream.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/GASaveXRefEntry.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/native/GAStreamNativeImp.h"
#include "pdf/native/GAVFixObjectCompressionForOldAcrobats.h"
#include "pdf/native/GAVGatherSaveInfo.h"
#include "pdf/native/GAVisitorBlock.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GASecurityOptions.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAXRef.h"
#include "pdf/objects/GAXRefOriginal.h"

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
    // Append doubles the storage; reserving the exact size here would copy the whole table
    // for every new number.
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

// The fixers decide by the trailer key an object hangs under (Info or Root), and a walk visits
// every object once, under the first key that reaches it: an object of the catalog's or the
// information dictionary's tree that another trailer key reaches first would escape them. So
// the walk takes those two trees alone first. The second walk, over the whole trailer, shares the
// first one's strategy and so passes over every object the first one reached: each object is
// loaded and visited once, not once per walk.
void WalkBranchesFirst(const GADict& trailer, const GTable<GAVisitor*>& visitors,
                       GAProcessingStrategy& strategy) {
    static const GName kInfo("Info");
    static const GName kRoot("Root");
    const GADoc doc = trailer.GetDoc();
    GADocImp* docImp = doc.GetDocImp();
    if (docImp)
        docImp->PushModifiedState();
    try {
        const GADict branches(doc, GAObjectImp::kCreateDirect);
        for (const GName* key : {&kRoot, &kInfo}) {
            // A direct tree has its container already: the walk over the whole trailer takes
            // it (a read-only document cannot give it an object of its own).
            const GAObject value = trailer.Get(*key);
            if (!value.IsNull() && !value.IsDirect())
                branches.Put(*key, value);
        }
        GAVisitorBlock block(visitors);
        branches.Process(block, strategy);
    } catch (...) {
        if (docImp)
            docImp->PopModifiedState();
        throw;
    }
    if (docImp)
        docImp->PopModifiedState();
}

// A catalog or information dictionary written directly into the trailer (damage that qpdf
// repairs the same way) becomes an indirect object of its own with the same entries: a trailer
// entry must be a reference, and the walks below hand the two trees on in a container of their
// own, which a direct object that has its container already cannot join.
void MakeTrailerTreesIndirect(const GADict& trailer) {
    static const GName kInfo("Info");
    static const GName kRoot("Root");
    const GADoc doc = trailer.GetDoc();
    for (const GName* key : {&kRoot, &kInfo}) {
        const GAObject value = trailer.Get(*key);
        if (value.GetType() != GAObjectImp::kDict || !value.IsDirect())
            continue;
        const GADict direct(value);
        GTable<GName> keys;
        {
            GADictIterator it{direct};
            GName name;
            while (it.NextKey(name))
                keys.Append(name);
        }
        const GADict indirect(doc, GAObjectImp::kCreateIndirect);
        for (int32_t i = 0; i < keys.GetCount(); ++i) {
            const GAObject entry = direct.Get(keys[i]);
            direct.Remove(keys[i]);
            indirect.Put(keys[i], entry);
        }
        trailer.Put(*key, indirect);
    }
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
    GTable<GAVisitor*> visitors;
    for (const auto& fixer : fixers)
        visitors.Append(fixer.get());
    GAVGatherSaveInfo gather(table, merge ? 1 : 0);
    visitors.Append(&gather);
    GADeepProcessingStrategy strategy;
    WalkBranchesFirst(trailer, visitors, strategy);
    GAVisitorBlock block(visitors);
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
        // The set hashes a number to itself and the table hands the numbers out in its own
        // order: grown step by step, numbers past its size would pile up in long runs. Sized for
        // the whole table at once, the numbers of a file (mostly 1 to the object count) each find
        // their own slot.
        if (reserved.Count() == 0)
            reserved = GSet<uint32_t>(table.Count());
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

namespace {

constexpr int64_t kMaxTablePosition = 9999999999LL;

// The factory's per-save state goes back however the save ends, a refusal before the first
// byte included: the compression overrides are forgotten and a lowered generation guard is
// raised again.
class SaveStateScope {
public:
    SaveStateScope(GANativeObjectFactory& factory, int32_t& guard)
        : mFactory(factory), mGuard(guard), mLowered(false) {}
    ~SaveStateScope() {
        mFactory.ClearCompressionOverrides();
        if (mLowered)
            ++mGuard;
    }
    void LowerGenerationGuard() {
        if (mLowered)
            return;
        --mGuard;
        mLowered = true;
    }
    SaveStateScope(const SaveStateScope&) = delete;
    SaveStateScope& operator=(const SaveStateScope&) = delete;

private:
    GANativeObjectFactory& mFactory;
    int32_t& mGuard;
    bool mLowered;
};

bool HasSecurityOptions(const GADocSaveParams& params) {
    return params.GetSecurityOptions() && !params.GetSecurityOptions()->IsAllZero();
}

// Whether the entry lies in an object stream of the file being written.
bool IsPacked(GANativeObjectFactory& factory, const GAObjectId& id, const GASaveInfo& info) {
    return info.mObjStmNumber != 0 && factory.MayCompress(id, info);
}

} // namespace

bool GANativeObjectFactory::IsIncrementalSave(const GADocSaveParams& params) {
    if (!params.IsIncremental() || params.GetRemoveSecurity() || mPendingSet)
        return false;
    if (params.GetFlags() & GADocSaveParams::kLinearize)
        return false;
    const int32_t mode = params.GetObjectStreamMode();
    if (mode == 1 || mode == 2)
        return false;
    GADocImp* doc = GetDocImp();
    return !(doc && doc->WasRepaired());
}

void GANativeObjectFactory::Save(GOutStream& out, int64_t offsetBase,
                                 const GADocSaveParams& params) {
    SaveStateScope state(*this, mGenerationGuard);
    const bool incremental = IsIncrementalSave(params);
    // An append prepared for an update that cannot be one would put a whole file behind the
    // original: refuse before anything changes.
    if (!incremental && offsetBase != 0)
        throw GAExLowLevelNative(GAException::kGeneral);

    if (mWritable)
        MakeTrailerTreesIndirect(GetTrailer());
    DecideSaveSecurity(params);
    if (mPendingSet)
        UpdateEncryptDict();
    else
        WriteUsedKeyLength();

    const int32_t flags = params.GetFlags();
    const bool merge = (flags & GADocSaveParams::kMergeEqualObjects) != 0;
    const bool linearize = !incremental && (flags & GADocSaveParams::kLinearize) != 0;
    const int32_t mode = params.GetObjectStreamMode();

    while (PurgeUnusedNewObjects()) {
    }
    if (!incremental)
        state.LowerGenerationGuard();
    GASaveInfoTable table;
    int64_t position = offsetBase;
    {
        GProgressSection section(0.1);
        GatherSaveInfo(table, incremental, merge, linearize, mode);
        // Loading the objects may have needed the repair scan; the update would then chain to a
        // table that does not describe the file.
        if (incremental && GetDocImp() && GetDocImp()->WasRepaired())
            throw GAExLowLevelNative(GAException::kGeneral);
        if (incremental)
            MarkUnchangedObjects(table);
        else
            position += WriteFileHeader(out);
    }
    if (merge) {
        GProgressSection section(0.5);
        MergeEquivalentObjects(table);
    }
    if (linearize) {
        GProgressSection section(0.3);
        SaveLinearizedBody(out, position, table);
        return;
    }
    RenumberObjects(table);
    GProgressSection section(0.3);
    position = WriteObjects(out, position, table);
    WriteCrossReference(out, position, table, incremental);
    if (!incremental && mPendingSet)
        InstallPendingSecurity();
}

void GANativeObjectFactory::DecideSaveSecurity(const GADocSaveParams& params) {
    if (params.GetRemoveSecurity()) {
        // Dropping the protection is as much a change of it as new passwords are.
        if (mSecurityHandler && !mSecurityHandler->IsOwnerAuthenticated())
            throw GAExLowLevelNative(GAException::kPasswordChangeRights);
        SetPendingSecurityHandler(nullptr);
        return;
    }
    const bool options = HasSecurityOptions(params);
    if (!params.GetUserPassword() && !params.GetOwnerPassword() && !options)
        return;
    if (!mSecurityHandler) {
        CreateSaveSecurity(params);
        return;
    }
    GBuffer owner;
    if (!mSecurityHandler->GetOwnerPassword(owner))
        throw GAExLowLevelNative(GAException::kPasswordChangeRights);
    GBuffer user;
    if (params.GetUserPassword())
        user = *params.GetUserPassword();
    else
        mSecurityHandler->GetUserPassword(user);
    if (params.GetOwnerPassword())
        owner = *params.GetOwnerPassword();
    if (user.IsEmpty() && owner.IsEmpty()) {
        SetPendingSecurityHandler(nullptr);
        return;
    }
    auto handler = std::make_unique<GAStandardSecurityHandler>(*mSecurityHandler);
    handler->SetPasswords(&user, &owner, options ? params.GetSecurityOptions() : nullptr);
    SetPendingSecurityHandler(handler.release());
}

void GANativeObjectFactory::UpdateEncryptDict() {
    static const GName kEncrypt("Encrypt");
    const GADict trailer = GetTrailer();
    if (!mPendingSecurityHandler) {
        trailer.Remove(kEncrypt);
        return;
    }
    GADict encrypt;
    if (mSecurityHandler && trailer.Get(kEncrypt).GetType() == GAObjectImp::kDict)
        encrypt = GADict(trailer.Get(kEncrypt));
    else
        encrypt = GAObject::Attach(CreateDict(GAObjectImp::kCreateDirect)->AsObject());
    // What an earlier handler wrote and this one does not must not stay behind.
    for (const char* key : {"EncryptMetadata", "StmF", "StrF", "CF", "OE", "UE", "Perms"})
        encrypt.Remove(key);
    mPendingSecurityHandler->WriteEncryptDict(encrypt);
    trailer.Put(kEncrypt, encrypt);
}

void GANativeObjectFactory::WriteUsedKeyLength() {
    static const GName kEncrypt("Encrypt");
    static const GName kLength("Length");
    if (!mSecurityHandler)
        return;
    const GAObject encrypt = GetTrailer().Get(kEncrypt);
    if (encrypt.GetType() != GAObjectImp::kDict)
        return;
    // The key length the file was opened with may be a guess where /Length was missing: a
    // reader that takes the default of 40 bits would not open the saved file without it.
    const int32_t bits = mSecurityHandler->GetKeyLength() * 8;
    const GADict dict(encrypt);
    const GAObject length = dict.Get(kLength);
    if (length.GetType() == GAObjectImp::kNumber && GANumber(length).GetInt() == bits &&
        GANumber(length).IsInteger())
        return;
    dict.Put(kLength, GANumber(dict.GetDoc(), bits, 0));
}

void GANativeObjectFactory::MarkUnchangedObjects(GASaveInfoTable& table) {
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        const GAObjectId& id = it.GetId();
        if (!mXRef->IsEntryInUse(id))
            continue;
        GASaveInfo& info = it.GetInfo();
        info.mFirstPass = 1;
        info.mInFile = 1;
        bool changed = mXRef->IsChanged(id);
        if (!changed) {
            GAObjectImp** cached = mCache.Find(id);
            const GAObjectNativeImp* native =
                cached ? GAObjectNativeImp::FromObject(*cached) : nullptr;
            changed = native && native->IsChanged();
        }
        if (!changed)
            info.mMerged = 1;
    }
}

int64_t GANativeObjectFactory::WriteFileHeader(GOutStream& out) {
    int32_t major = 1;
    int32_t minor = 4;
    if (GADocImp* doc = GetDocImp())
        doc->GetVersion(major, minor);
    GBuffer header("%PDF-");
    header += GBuffer(static_cast<long long>(major));
    header += ".";
    header += GBuffer(static_cast<long long>(minor));
    header += "\r%";
    // Bytes above 127 tell transfer programs that the file is binary.
    for (int32_t byte = 0x80; byte <= 0xFC; byte += 4)
        header.AppendByte(static_cast<uint8_t>(byte));
    header += "\r";
    return out.Write(header);
}

int64_t GANativeObjectFactory::WriteObjects(GOutStream& out, int64_t position,
                                            GASaveInfoTable& table) {
    GTable<GAObject> newStreams;
    PackAllObjectStreams(table, newStreams);
    GDict<GAObjectId, GAObjectId> renumber;
    MakeRenumberTable(table, renumber);

    GAObjectId metadata;
    bool hasMetadata = false;
    {
        const GAObject root = GetTrailer().Get("Root");
        if (root.GetType() == GAObjectImp::kDict) {
            const GAObject value = GADict(root).Get("Metadata");
            if (value.GetType() == GAObjectImp::kStream && value.GetImp()->IsIndirect()) {
                metadata.mRefWord = value.GetImp()->GetObjNum();
                metadata.mGeneration = value.GetImp()->GetGenNum();
                hasMetadata = true;
            }
        }
    }

    GASaveInfo* postponed = nullptr;
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        GASaveInfo& info = it.GetInfo();
        const GAObjectId& id = it.GetId();
        if (info.mMerged || IsPacked(*this, id, info))
            continue;
        if (hasMetadata && id == metadata) {
            postponed = &info;
            continue;
        }
        info.mOffset = position + 1;
        position += WriteOneObject(out, id, info, renumber);
    }
    // Readers that look for the document's metadata find it last, just before the
    // cross-reference section.
    if (postponed) {
        postponed->mOffset = position + 1;
        position += WriteOneObject(out, metadata, *postponed, renumber);
    }
    return position + out.Write(GBuffer("\r"));
}

int64_t GANativeObjectFactory::WriteOneObject(GOutStream& out, const GAObjectId& id,
                                              GASaveInfo& info,
                                              const GDict<GAObjectId, GAObjectId>& renumber) {
    GAObjectImp* object = LoadObject(id);
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object);
    if (!native || !native->IsIndirect()) {
        // Nothing could be loaded for the id any more: the references to it read as null.
        GBuffer frame("\r");
        frame += GBuffer(static_cast<unsigned>(info.mNewId.GetNumber()));
        frame += " ";
        frame += GBuffer(static_cast<unsigned>(info.mNewId.mGeneration));
        frame += " obj null\rendobj";
        return out.Write(frame);
    }
    // The cache may let go of the object while it is written.
    const GAObject hold = GAObject::Attach(object);
    const GAObjectNativeImp::WriteCipherScope cipher(GetSaveSecurityHandlerFor(object),
                                                     info.mNewId);
    const GANativeIndirectReference::UnlistedAsNullScope listedOnly;
    return native->Write(out, &renumber);
}

int64_t GANativeObjectFactory::WriteObjectList(GOutStream& out, int64_t position,
                                               GASaveInfoTable& table,
                                               const GTable<GAObjectId>& ids) {
    GDict<GAObjectId, GAObjectId> renumber;
    MakeRenumberTable(table, renumber);
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        const GAObjectId id = PlainId(ids[i]);
        GASaveInfo* info = table.Find(id);
        // A duplicate is written under the number of the object it was merged into.
        if (!info || info->mMerged || IsPacked(*this, id, *info))
            continue;
        info->mOffset = position + 1;
        position += WriteOneObject(out, id, *info, renumber);
    }
    return position;
}

void GANativeObjectFactory::WriteCrossReference(GOutStream& out, int64_t position,
                                                GASaveInfoTable& table, bool incremental) {
    int64_t prev = 0;
    if (incremental) {
        GAPDFFile* file = GetDocImp() ? GetDocImp()->GetPDFFile() : nullptr;
        if (!file)
            throw GAExLowLevelNative(GAException::kGeneral);
        prev = file->FindStartXRef(file->GetSize());
    }
    const bool classic = !table.HoldsObjectStreams() && position <= kMaxTablePosition &&
                         (!incremental || mXRef->HasClassicTable());
    if (classic) {
        int32_t count = 0;
        const int64_t start = position;
        position += WriteXRefTable(out, table, incremental, false, count);
        int64_t size = count;
        if (incremental)
            size = std::max<int64_t>(size, int64_t(mXRef->GetReadMaxObjectNumber()) + 1);
        WriteMainTrailer(out, table, prev, start, size);
        return;
    }
    const GAObjectId number = NextFreeObjectId(table);
    WriteXRefStream(out, position, number.GetNumber(), table, incremental, false, prev, position,
                    -1, false);
}

void GANativeObjectFactory::InstallPendingSecurity() {
    GBuffer password;
    if (mPendingSecurityHandler) {
        GBuffer owner;
        GBuffer user;
        const bool ownerKnown = mPendingSecurityHandler->GetOwnerPassword(owner);
        if (ownerKnown && !owner.IsEmpty())
            password = owner;
        else if (mPendingSecurityHandler->GetUserPassword(user))
            password = user;
        else if (!ownerKnown)
            throw GAExLowLevelNative(GAException::kPasswordChangeRights);
    }
    mOpenPassword = password;
    delete mSecurityHandler;
    mSecurityHandler = mPendingSecurityHandler;
    mPendingSecurityHandler = nullptr;
    mPendingSet = false;
}

void GANativeObjectFactory::MakeRenumberTable(GASaveInfoTable& table,
                                              GDict<GAObjectId, GAObjectId>& out) {
    for (GASaveInfoTable::Iteration it(table); it.Next();)
        out.Set(it.GetId(), it.GetInfo().mNewId);
}

bool GANativeObjectFactory::MayCompress(const GAObjectId& id, const GASaveInfo& entry) {
    return entry.mNewId.mGeneration == 0 && IsCompressed(id);
}

namespace {

// Gathers objects into object streams of at most kObjectsPerStream objects each.
class ObjectStreamPacker {
public:
    ObjectStreamPacker(GANativeObjectFactory& factory, GASaveInfoTable& table)
        : mFactory(factory), mTable(table) {
        GANativeObjectFactory::MakeRenumberTable(table, mRenumber);
    }

    // nextId names a new stream when one begins.
    template <class NextId>
    void Add(const GAObjectId& id, GASaveInfo& info, NextId nextId, GTable<GAObject>& streams) {
        if (!mOpen) {
            mStreamId = nextId();
            mOpen = true;
        }
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(mFactory.LoadObject(id));
        info.mObjStmNumber = mStreamId.GetNumber();
        info.mObjStmIndex = static_cast<uint32_t>(mIndex);
        mOffsets += GBuffer(static_cast<unsigned>(info.mNewId.GetNumber()));
        mOffsets += " ";
        mOffsets += GBuffer(static_cast<long long>(mBodies.Length()));
        mOffsets += " ";
        GMemoryOutStream body(&mBodies);
        const GANativeIndirectReference::UnlistedAsNullScope listedOnly;
        if (native)
            native->WriteBody(body, &mRenumber);
        else
            body.Write(GBuffer(" null"));
        if (++mIndex == GANativeObjectFactory::kObjectsPerStream)
            Finish(streams);
    }

    void Finish(GTable<GAObject>& streams) {
        if (!mOpen)
            return;
        mFactory.MakeObjectStream(mOffsets, mBodies, mIndex, mStreamId, mNewEntries, streams);
        mOffsets.SetLength(0);
        mBodies.SetLength(0);
        mIndex = 0;
        mOpen = false;
    }

    // The new streams' entries go into the save table.
    void Enter() {
        if (mNewEntries.Count() == 0)
            return;
        GANativeObjectFactory::CopySaveEntries(mTable, mNewEntries);
        mTable.SetHoldsObjectStreams(true);
    }

private:
    GANativeObjectFactory& mFactory;
    GASaveInfoTable& mTable;
    GDict<GAObjectId, GAObjectId> mRenumber;
    GASaveInfoTable mNewEntries;
    GBuffer mOffsets;
    GBuffer mBodies;
    int32_t mIndex = 0;
    bool mOpen = false;
    GAObjectId mStreamId;
};

} // namespace

void GANativeObjectFactory::PackAllObjectStreams(GASaveInfoTable& table,
                                                 GTable<GAObject>& newStreams) {
    GTable<GAObjectId> candidates;
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        const GASaveInfo& info = it.GetInfo();
        if (!info.mMerged && MayCompress(it.GetId(), info))
            candidates.Append(it.GetId());
    }
    ObjectStreamPacker packer(*this, table);
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        GASaveInfo* info = table.Find(candidates[i]);
        packer.Add(
            candidates[i], *info, [&] { return NextFreeObjectId(table); }, newStreams);
    }
    packer.Finish(newStreams);
    packer.Enter();
}

uint32_t GANativeObjectFactory::PackObjectStreams(GASaveInfoTable& table,
                                                  const GTable<GAObjectId>& ids, uint32_t firstFree,
                                                  GTable<GAObject>& newStreams) {
    ObjectStreamPacker packer(*this, table);
    uint32_t next = firstFree;
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        const GAObjectId id = PlainId(ids[i]);
        GASaveInfo* info = table.Find(id);
        if (!info || info->mMerged || !MayCompress(id, *info))
            continue;
        packer.Add(
            id, *info,
            [&] {
                GAObjectId streamId;
                streamId.mRefWord = next++;
                streamId.mGeneration = 0;
                return streamId;
            },
            newStreams);
    }
    packer.Finish(newStreams);
    packer.Enter();
    return next;
}

void GANativeObjectFactory::MakeObjectStream(const GBuffer& offsets, const GBuffer& bodies,
                                             int32_t count, const GAObjectId& outputId,
                                             GASaveInfoTable& newEntries,
                                             GTable<GAObject>& newStreams) {
    const GADoc doc(GetDocImp());
    const GADict dict = GAObject::Attach(CreateDict(GAObjectImp::kCreateDirect)->AsObject());
    dict.Put("Type", GAName(doc, GBuffer("ObjStm"), GAObjectImp::kCreateDirect));
    dict.Put("N", GANumber(doc, count, GAObjectImp::kCreateDirect));
    dict.Put("First", GANumber(doc, offsets.Length() + 1, GAObjectImp::kCreateDirect));
    GBuffer data(offsets);
    data += bodies;
    GAObject stream;
    if (static_cast<GAXRef*>(mXRef->GetOriginal()) == mXRef) {
        stream = MakeStreamInMemory(dict, data);
    } else {
        GTable<GAFilter> filters;
        filters.Append(GAFilter(new GAFlateFilterImp()));
        stream = GAStream(doc, dict, data, false, filters);
    }
    newStreams.Append(stream);
    GASaveInfo record;
    record.mNewId = outputId;
    GAObjectId key;
    key.mRefWord = stream.GetImp()->GetObjNum();
    key.mGeneration = stream.GetImp()->GetGenNum();
    newEntries.Insert(key, record);
}

GAObject GANativeObjectFactory::MakeStreamInMemory(const GADict& dict, const GBuffer& data) {
    // A document read without its update layer cannot store anything: the stream keeps its
    // encoded data in memory, under a number from the top of the range that no file object
    // has, and lives in the cache like a new object so that every writer finds it.
    GBuffer encoded;
    {
        GMemoryInStream source(data);
        GAFlateFilterImp flate;
        std::unique_ptr<GInStream> encoder(flate.CreateEncoder(source));
        encoder->CopyAllTo(encoded);
    }
    const GADoc doc(GetDocImp());
    dict.Put("Filter", GAName(doc, GBuffer("FlateDecode"), GAObjectImp::kCreateDirect));
    dict.Put("Length", GANumber(doc, encoded.Length(), GAObjectImp::kCreateDirect));
    GAObjectId key;
    key.mRefWord = GAObjectId::kNumberMask;
    key.mGeneration = 0;
    while (mCache.Find(key))
        --key.mRefWord;
    auto* window =
        new GPartialInStream(new GMemoryInStream(new GBuffer(encoded)), 0, encoded.Length());
    auto* stream = new GAStreamNativeImp(key.mRefWord, 0, dict, window);
    stream->ClearChanged();
    stream->AddRef();
    stream->SetDoc(GetDocImp());
    mCache.Set(key, stream);
    mUseCounts.Set(stream, 0);
    return GAObject::Attach(stream);
}
