#include "pdf/native/GANativeObjectFactory.h"

#include "core/memory/GAllocator.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GOutStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/streams/GStreamTokenizer.h"
#include "core/text/GString.h"
#include "pdf/native/GAArrayIteratorNativeImp.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GABoolNativeImp.h"
#include "pdf/native/GADictIteratorNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/native/GANativeXRefParser.h"
#include "pdf/native/GANativeXRefUpdate.h"
#include "pdf/native/GANumberNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/native/GAStreamNativeImp.h"
#include "pdf/native/GAStringNativeImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADefaultEquivStrategy.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAEntrySetters.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAXRef.h"
#include "pdf/objects/GAXRefOriginal.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every live native factory; replacing a stream's data walks it.
GTable<GANativeObjectFactory*>& LiveFactories() {
    static GTable<GANativeObjectFactory*> factories;
    return factories;
}

GAObjectId MakeId(uint32_t number, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = number & GAObjectId::kNumberMask;
    id.mGeneration = generation;
    return id;
}

// Only the number and the generation name an object; the flag bits travel with the word.
GAObjectId KeyOf(const GAObjectId& id) {
    return MakeId(id.GetNumber(), id.mGeneration);
}

// Lowers a re-entrancy guard for a scope and restores it on every exit.
class GuardLowering {
public:
    explicit GuardLowering(int32_t& guard) : mGuard(guard) { --mGuard; }
    ~GuardLowering() { ++mGuard; }
    GuardLowering(const GuardLowering&) = delete;
    GuardLowering& operator=(const GuardLowering&) = delete;

private:
    int32_t& mGuard;
};

const GName kLengthKey("Length");
const GName kComponentsKey("TOLK:OstrivoNrComponents");
const GName kPlaceholderKey("TOLK:OstrivoLength");
constexpr double kPlaceholderValue = 999999999;
// "TOLK:OstrivoLength 999999999" after the slash: what the patch writes over.
constexpr int32_t kPlaceholderWidth = 28;

// Far beyond the object streams that writers make (a few hundred objects), small enough that
// a compressed bomb posing as one cannot take the memory of the process.
constexpr int64_t kMaxObjectStreamData = int64_t(256) * 1024 * 1024;

[[noreturn]] void ThrowCorrupt() {
    throw GASimpleException(GAException::kParserError);
}

GAObjectImp* SharedNull() {
    return GAObjectImp::GetSharedNull();
}

// An integer entry of an object stream's dictionary within [0, limit]; anything else is a
// broken stream, so that a hostile count never sizes a loop or a table.
int32_t ReadBoundedEntry(const GADict& dict, const GName& key, int64_t limit) {
    const GAObject value = dict.Get(key);
    GANumberImp* number = value.GetImp()->AsNumber();
    if (!number || !number->IsInteger())
        ThrowCorrupt();
    const int64_t n = number->GetLong();
    if (n < 0 || n > limit)
        ThrowCorrupt();
    return static_cast<int32_t>(n);
}

// The number/offset pairs at the start of an object stream's data. Whatever is not an integer
// is passed over where an integer is expected.
class OffsetTableReader {
public:
    explicit OffsetTableReader(const GBuffer& data)
        : mTokenizer(new GMemoryInStream(data), GDict<GBuffer, int32_t>(5), Separators()) {}

    int64_t NextInteger() {
        for (;;) {
            int32_t type;
            try {
                type = mTokenizer.NextToken();
            } catch (const GException&) {
                // Over-long words and numbers beyond 63 bits.
                ThrowCorrupt();
            }
            if (type == GStreamTokenizer::kInteger)
                return mTokenizer.GetLong();
            if (type == GStreamTokenizer::kEnd)
                ThrowCorrupt();
        }
    }

private:
    static GTable<uint8_t> Separators() {
        static const uint8_t kBytes[] = {0x09, 0x08, 0x0B, 0x0D, 0x0A, 0x00, 0x20};
        GTable<uint8_t> separators;
        for (uint8_t byte : kBytes)
            separators.Append(byte);
        return separators;
    }

    GStreamTokenizer mTokenizer;
};

// An object number of the offset table; values that name no object become 0.
uint32_t ToObjectNumber(int64_t value) {
    return value > 0 && value <= GAObjectId::kNumberMask ? static_cast<uint32_t>(value) : 0;
}

} // namespace

// Marks an object stream as being read for a scope. A stream being read again inside its own
// reading (it lists itself, or its Length lies in it) or too deep a chain of streams is a broken
// stream rather than endless or exponential work.
class GANativeObjectFactory::ObjectStreamScope {
public:
    ObjectStreamScope(GANativeObjectFactory& factory, const GAObjectId& container)
        : mOpen(factory.mOpenObjectStreams) {
        const GAObjectId key = KeyOf(container);
        if (key.GetNumber() == 0 || mOpen.GetCount() >= kMaxObjectStreamNesting)
            ThrowCorrupt();
        for (int32_t i = 0; i < mOpen.GetCount(); ++i) {
            if (mOpen[i] == key)
                ThrowCorrupt();
        }
        // A stream is never stored in an object stream, so such a container is broken.
        if (factory.mXRef->IsCompressed(key))
            ThrowCorrupt();
        mOpen.Append(key);
    }
    ~ObjectStreamScope() { mOpen.RemoveLast(); }
    ObjectStreamScope(const ObjectStreamScope&) = delete;
    ObjectStreamScope& operator=(const ObjectStreamScope&) = delete;

private:
    GTable<GAObjectId>& mOpen;
};

struct GANativeObjectFactory::ObjectStreamContents {
    GAObjectId container;
    // The decoded data; the parser keeps windows on clones of it, so the bytes are shared.
    std::unique_ptr<GMemoryInStream> data;
    int32_t first = 0;
    int64_t bodyLength = 0;
    // The table's entries in its order, and the start offsets in ascending order: an object
    // ends where the next one starts.
    std::vector<uint32_t> numbers;
    std::vector<int64_t> offsets;
    std::vector<int64_t> starts;
    // Kept streams only: the entries by object number, in table order within a number; the
    // entries that yielded no object once; and, at a number's first entry, whether none of its
    // entries yields one.
    std::vector<uint32_t> byNumber;
    std::vector<bool> tried;
    std::vector<bool> exhausted;
    // The table ends before its N pairs: only the pairs before the break are listed, and an
    // object is read from its offset to the end of the data.
    bool shortTable = false;
};

GANativeObjectFactory::GANativeObjectFactory(GADocImp* doc, GAXRef* xref)
    : GAObjectFactory(doc), mLoadCounter(0), mCallCounter(0), mTrimGuard(1), mCache(5),
      mUseCounts(5), mCompressionOverrides(5), mDamage(5), mStreamsReadWhole(5), mStreamsKept(5),
      mObjectStreamReads(0), mClonedStreams(5), mClonedIterationCount(0), mXRef(xref),
      mGenerationGuard(1), mXRefStreamIdsKnown(false), mTrailerLoaded(false),
      mSecurityHandler(nullptr), mPendingSet(false), mPendingSecurityHandler(nullptr),
      mSecurityError(0), mWritable(false) {
    GReceiver<GEmptyMessage>::Connect(GAllocator::kLowMemoryMessageId);
    GReceiver<GADoc>::Connect(kSaveOrCloseSignal);
    LiveFactories().Append(this);
}

GANativeObjectFactory::~GANativeObjectFactory() {
    const int32_t index = LiveFactories().IndexOf(this);
    if (index >= 0)
        LiveFactories().RemoveAt(index);
    mTrailer = GADict();
    // The files behind this load close with it, and the document loads anew: objects that
    // handles keep must neither read those files nor count uses in the next factory.
    for (int32_t i = mCache.Next(0); i >= 0; i = mCache.Next(i + 1)) {
        if (GAObjectNativeImp* native = GAObjectNativeImp::FromObject(mCache.ValueAt(i)))
            native->LeaveDocument();
    }
    ReleaseCachedObjects();
    // Objects that others still hold outlive the factory; the cache's own hold goes.
    GTable<GAObjectImp*> rest;
    for (int32_t i = mCache.Next(0); i >= 0; i = mCache.Next(i + 1))
        rest.Append(mCache.ValueAt(i));
    mCache.RemoveAll();
    mUseCounts.RemoveAll();
    mClonedStreams.RemoveAll();
    for (int32_t i = 0; i < rest.GetCount(); ++i)
        rest[i]->Release();
    for (int32_t i = 0; i < mRevisionXRefs.GetCount(); ++i)
        delete mRevisionXRefs[i];
    delete mPendingSecurityHandler;
    delete mSecurityHandler;
}

// Creation

void GANativeObjectFactory::PrepareCreation(uint32_t creationKind, uint32_t& refWord,
                                            uint16_t& generation) {
    TrimCache(false);
    if (creationKind == GAObjectImp::kCreateIndirect) {
        const GAObjectId id = mXRef->NewReference();
        if (GAXRef::IsNullReference(id))
            throw GAExLowLevel(GAException::kCreateInReadOnlyDocument);
        refWord = id.GetNumber();
        generation = id.mGeneration;
    } else {
        refWord = kNewDirectRefWord;
        generation = 0;
    }
}

void GANativeObjectFactory::FinishCreation(GAObjectNativeImp* object, uint32_t creationKind) {
    object->SetDoc(GetDocImp());
    if (creationKind != GAObjectImp::kCreateIndirect)
        return;
    object->AddRef();
    GuardLowering guard(mTrimGuard);
    mCache.Set(KeyOf(object->GetId()), object);
    mUseCounts.Set(object, 0);
}

template <class Native, class... Args>
Native* GANativeObjectFactory::CreateNative(uint32_t creationKind, const Args&... args) {
    uint32_t word;
    uint16_t generation;
    PrepareCreation(creationKind, word, generation);
    Native* object = new Native(word, generation, args...);
    FinishCreation(object, creationKind);
    return object;
}

GAArrayImp* GANativeObjectFactory::CreateArray(uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineArray();
    return CreateNative<GAArrayNativeImp>(creationKind);
}

GAArrayIteratorImp* GANativeObjectFactory::CreateArrayIterator(GAArrayImp* array, bool reverse) {
    GAArrayNativeImp* native = dynamic_cast<GAArrayNativeImp*>(array);
    if (!native || array->AsObject()->IsInline())
        return CreateInlineArrayIterator(array, reverse);
    return new GAArrayIteratorNativeImp(native, reverse);
}

GABoolImp* GANativeObjectFactory::CreateBool(bool value, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineBool(value);
    return CreateNative<GABoolNativeImp>(creationKind, value);
}

GADictImp* GANativeObjectFactory::CreateDict(uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineDict();
    return CreateNative<GADictNativeImp>(creationKind);
}

GADictIteratorImp* GANativeObjectFactory::CreateDictIterator(GADictImp* dict) {
    GADictNativeImp* native = dynamic_cast<GADictNativeImp*>(dict);
    if (!native || dict->AsObject()->IsInline())
        return CreateInlineDictIterator(dict);
    return new GADictIteratorNativeImp(native);
}

GANameImp* GANativeObjectFactory::CreateName(const GBuffer& bytes, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineName(bytes);
    return CreateNative<GANameNativeImp>(creationKind, bytes);
}

GANumberImp* GANativeObjectFactory::CreateNumber(double value, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineNumber(value);
    return CreateNative<GANumberNativeImp>(creationKind, value);
}

GAStringImp* GANativeObjectFactory::CreateString(const GBuffer& bytes, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineString(bytes);
    return CreateNative<GAStringNativeImp>(creationKind, bytes);
}

GAObject GANativeObjectFactory::FindEquivalentObject(const GAObject& object) {
    GTable<GAObjectImp*> snapshot;
    {
        GuardLowering guard(mTrimGuard);
        for (int32_t i = mCache.Next(0); i >= 0; i = mCache.Next(i + 1))
            snapshot.Append(mCache.ValueAt(i));
    }
    GAObjectImp* self = object.GetImp();
    // An object that two containers share is never replaced by another one.
    if (GetUseCount(self) > 1)
        return GAObject();
    // The snapshot's objects stay alive while they are compared, whatever the comparison loads.
    GTable<GAObject> held;
    for (int32_t i = 0; i < snapshot.GetCount(); ++i)
        held.Append(GAObject::Attach(snapshot[i]));
    for (int32_t i = 0; i < held.GetCount(); ++i) {
        GAObjectImp* candidate = held[i].GetImp();
        if (candidate == self || !candidate->IsIndirect())
            continue;
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(candidate);
        if (!native || native->GetDocImp() != GetDocImp())
            continue;
        GADefaultEquivStrategy strategy;
        if (candidate->IsEquivalent(object, strategy))
            return held[i];
    }
    return GAObject();
}

int64_t GANativeObjectFactory::GetObjectOffset(const GAObjectId& id) {
    if (!mXRef->IsInUse(KeyOf(id)))
        throw GAExLowLevelNative(GAException::kNoOffsetForNewObject);
    return mXRef->GetObjectOffset(KeyOf(id));
}

void GANativeObjectFactory::ReleaseUnusedObjects() {
    mKeptStream.reset();
    ReleaseCachedObjects();
    for (int32_t i = 0; i < mRevisionXRefs.GetCount(); ++i)
        delete mRevisionXRefs[i];
    mRevisionXRefs.RemoveAll();
}

GAObject GANativeObjectFactory::ReloadObject(const GAObjectId& id) {
    const GAObjectId key = KeyOf(id);
    if (GAObjectImp** cached = mCache.Find(key)) {
        GAObjectImp* object = *cached;
        mCache.Remove(key);
        ForgetStreamReadWhole(key);
        mUseCounts.Remove(object);
        object->Release();
    }
    return GAObject::Attach(LoadObject(key));
}

void GANativeObjectFactory::GetRevisionXRefs(GTable<GAXRef*>& out) {
    out.RemoveAll();
    const int32_t earlier = mXRef->GetSectionOffsets().GetCount() - 1;
    for (int32_t i = 0; i < earlier; ++i)
        out.Append(GetRevisionXRef(i));
    out.Append(mXRef->GetOriginal());
}

void GANativeObjectFactory::AddUse(const GAObjectId& id) {
    if (id.IsDirect())
        return;
    GAObjectImp* const* object = mCache.Find(KeyOf(id));
    if (!object)
        return;
    if (int32_t* count = mUseCounts.Find(*object))
        ++*count;
}

void GANativeObjectFactory::RemoveUse(const GAObjectId& id) {
    if (id.IsDirect())
        return;
    GAObjectImp* const* object = mCache.Find(KeyOf(id));
    if (!object)
        return;
    if (int32_t* count = mUseCounts.Find(*object))
        --*count;
}

GAObject GANativeObjectFactory::GetObject(const GAObjectId& id) {
    return GAObject::Attach(LoadObject(id));
}

int64_t GANativeObjectFactory::GetObjectOffsetInRevision(const GAObjectId& id, int32_t revision) {
    GAXRef* xref = GetRevisionXRef(revision);
    if (!xref->IsEntryInUse(KeyOf(id)))
        throw GAExLowLevel(GAException::kNoOffsetForNewObject);
    return xref->GetObjectOffset(KeyOf(id));
}

void GANativeObjectFactory::GetRevisionOffsets(GTable<int64_t>& out) {
    out = mXRef->GetSectionOffsets();
}

// Loading

GAObjectImp* GANativeObjectFactory::LoadObject(const GAObjectId& requested) {
    const GAObjectId id = KeyOf(requested);
    if (GAObjectImp** cached = mCache.Find(id))
        return *cached;
    if (id.GetNumber() == 0)
        return SharedNull();
    // Security opens with the trailer; until it has, and after it failed, nothing of the file
    // may be handed out, or ciphertext would pass for plain data.
    if (!mTrailerLoaded)
        GetTrailer();
    if (mSecurityError != 0)
        throw GAExLowLevel(mSecurityError);
    TrimCache(false);
    GuardLowering guard(mTrimGuard);
    if (mXRef->IsCompressed(id))
        return LoadCompressed(id);
    // Whether bytes at a place the object was looked for broke the grammar beyond recovery.
    bool unreadable = false;
    // The first copy of the object that could be read only by recovering from errors; a clean
    // copy at the repair position is preferred to it. Empty until there is one.
    GAObject recovered = GAObject::Attach(nullptr);
    bool recoveredEncrypted = true;
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<GInStream> input;
        bool encrypted = true;
        // Only the table's own place of the object has an extent the table knows.
        int64_t extent = -1;
        if (attempt == 0) {
            input.reset(mXRef->OpenObjectData(id, encrypted));
            extent = mXRef->GetObjectExtent(id);
        } else if (mRepairSource) {
            try {
                input.reset(mRepairSource(id.GetNumber(), id.mGeneration));
            } catch (const GASimpleException& e) {
                // A file the scan cannot read has no other place for the object.
                if (e.GetErrorId() != GAException::kParserError)
                    throw;
            }
            encrypted = true;
        }
        if (!input)
            break;
        GAObject parsed;
        bool damaged = false;
        try {
            parsed = encrypted ? ParseFileObject(*input, damaged, extent)
                               : ParsePDFObject(*input, damaged, extent);
        } catch (const GASimpleException& e) {
            if (e.GetErrorId() != GAException::kParserError)
                throw;
            unreadable = true;
            continue;
        }
        ++mLoadCounter;
        GAObjectImp* object = parsed.GetImp();
        if (object->IsNullObject())
            break;
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object);
        if (!native || !native->IsIndirect() || native->GetNumberBits() != id.GetNumber() ||
            native->GetGeneration() != id.mGeneration)
            continue;
        if (!damaged)
            return EnterLoaded(native, id, encrypted);
        if (!recovered.IsValid()) {
            recovered = parsed;
            recoveredEncrypted = encrypted;
        }
    }
    if (recovered.IsValid()) {
        GAObjectImp* loaded =
            EnterLoaded(GAObjectNativeImp::FromObject(recovered.GetImp()), id, recoveredEncrypted);
        mDamage.Set(id, Damage::kRecovered);
        return loaded;
    }
    if (unreadable)
        mDamage.Set(id, Damage::kUnreadable);
    return SharedNull();
}

GANativeObjectFactory::Damage GANativeObjectFactory::GetDamage(const GAObjectId& id) const {
    const Damage* damage = mDamage.Find(KeyOf(id));
    return damage ? *damage : Damage::kNone;
}

void GANativeObjectFactory::GetDamagedObjects(GTable<GAObjectId>& out) const {
    out.RemoveAll();
    for (int32_t slot = mDamage.Next(0); slot >= 0; slot = mDamage.Next(slot + 1))
        out.Append(mDamage.KeyAt(slot));
    GAObjectId* first = out.GetElements();
    std::sort(first, first + out.GetCount(), [](const GAObjectId& a, const GAObjectId& b) {
        return a.GetNumber() != b.GetNumber() ? a.GetNumber() < b.GetNumber()
                                              : a.mGeneration < b.mGeneration;
    });
}

GAObject GANativeObjectFactory::ParseStreamObject(GInStream& input, const GAObjectId& id) {
    uint32_t unused = 0;
    auto* update = dynamic_cast<GANativeXRefUpdate*>(mXRef);
    const GANativeIndirectReference::FileReadScope scope(update ? update->FileReferenceHighest()
                                                                : unused);
    return ParsePDFObjectNumbered(input, id);
}

GAObject GANativeObjectFactory::ParseFileObject(GInStream& input, bool& damaged, int64_t extent) {
    uint32_t unused = 0;
    auto* update = dynamic_cast<GANativeXRefUpdate*>(mXRef);
    const GANativeIndirectReference::FileReadScope scope(update ? update->FileReferenceHighest()
                                                                : unused);
    return ParsePDFObject(input, damaged, extent);
}

GAObjectImp* GANativeObjectFactory::EnterLoaded(GAObjectNativeImp* object, const GAObjectId& id,
                                                bool encrypted) {
    object->AddRef();
    object->SetDoc(GetDocImp());
    mCache.Set(id, object);
    try {
        if (mSecurityHandler && encrypted && NeedsEncryption(object, mSecurityHandler))
            object->Decrypt(*mSecurityHandler);
    } catch (...) {
        mCache.Remove(id);
        object->Release();
        throw;
    }
    return object;
}

GAObjectImp* GANativeObjectFactory::LoadCompressed(const GAObjectId& id) {
    const GAObjectId container = KeyOf(mXRef->GetObjectStreamReference(id));
    // The stream was read whole and nothing it yielded has left the cache since, so it has no
    // object for this one: reading it again would answer the same, at the cost of the whole
    // stream for every such lookup.
    if (mStreamsReadWhole.Contains(container))
        return SharedNull();
    // A stream whose table does not read is kept too, so that each lookup of it parses one
    // object instead of decoding the whole stream again.
    bool shortTable = false;
    bool readAgain = false;
    try {
        if ((mKeptStream && mKeptStream->container == container) ||
            ReadObjectStreamForLookup(container)) {
            if (!mKeptStream->shortTable)
                return LoadKeptObject(id);
            shortTable = true;
        } else {
            mStreamsReadWhole.Add(container);
        }
    } catch (const GASimpleException&) {
        readAgain = true;
    }
    if (shortTable || readAgain) {
        try {
            if (shortTable)
                LoadShortTableObject(id);
            else
                LoadFromObjectStream(container, id);
        } catch (const GASimpleException& e) {
            if (e.GetErrorId() != GAException::kParserError)
                throw;
            // Whoever meets the failure (a save, a page walk) learns which object could not
            // be read, and from which object stream: "object 12 0 (object stream 7)".
            const std::string where = "object " + std::to_string(id.GetNumber()) + " " +
                                      std::to_string(id.mGeneration) + " (object stream " +
                                      std::to_string(container.GetNumber()) + ")";
            const GString text(where.c_str());
            const GExceptionContextScope scope(text);
            ThrowCorrupt();
        }
    }
    GAObjectImp** cached = mCache.Find(id);
    return cached ? *cached : SharedNull();
}

GAObject GANativeObjectFactory::GetObject(uint32_t number, uint16_t generation) {
    return GetObject(MakeId(number, generation));
}

bool GANativeObjectFactory::IsLoaded(const GAObjectId& id) const {
    return id.GetNumber() == 0 || mCache.Find(KeyOf(id)) != nullptr;
}

int32_t GANativeObjectFactory::GetObjectUseCount(const GAObjectId& id) {
    GAObjectImp* const* object = mCache.Find(KeyOf(id));
    return object ? GetUseCount(*object) : -1;
}

int32_t GANativeObjectFactory::GetUseCount(GAObjectImp* object) const {
    const int32_t* count = mUseCounts.Find(object);
    return count ? *count : -1;
}

// Trailer and security

GADict GANativeObjectFactory::GetTrailer() {
    if (!mTrailerLoaded) {
        TakeTrailer();
        OpenSecurity(mOpenPassword);
    }
    return mTrailer;
}

void GANativeObjectFactory::TakeTrailer() {
    mTrailer = mXRef->GetTrailer();
    mTrailerLoaded = true;
    // A table without a trailer reads as an empty one, so that every question about it has an
    // answer.
    if (!mTrailer.IsValid())
        mTrailer = GAObject::Attach(CreateDict(GAObjectImp::kCreateDirect)->AsObject());
    // The reader parsed the trailer before this document existed; its references resolve here.
    if (mTrailer.IsValid()) {
        if (GAObjectNativeImp* native = GAObjectNativeImp::FromObject(mTrailer.GetImp()))
            native->SetDoc(GetDocImp());
    }
}

void GANativeObjectFactory::SetPassword(const GBuffer& password) {
    if (!mTrailerLoaded)
        TakeTrailer();
    OpenSecurity(password);
}

void GANativeObjectFactory::NoteDamage(int32_t messageId, const GAObjectId& id) {
    auto* doc = dynamic_cast<GADocNativeImp*>(GetDocImp());
    if (!doc)
        return;
    GLocalizedMessage note(messageId);
    const bool direct = id.GetNumber() == 0;
    note.AddArgument(direct ? GString("-") : GString(static_cast<long long>(id.GetNumber())));
    note.AddArgument(direct ? GString("-") : GString(static_cast<long long>(id.mGeneration)));
    doc->NoteDamage(note);
}

bool GANativeObjectFactory::DropDamagedEncrypt() {
    static const GName kEncrypt("Encrypt");
    // The reference as stored, before resolving it can replace it by null.
    GAObjectId named = MakeId(0, 0);
    if (auto* trailer = dynamic_cast<GADictNativeImp*>(mTrailer.GetImp())) {
        for (int32_t slot = trailer->NextSlot(0); slot >= 0; slot = trailer->NextSlot(slot + 1)) {
            const GAObjectImp* stored = trailer->StoredAtSlot(slot);
            if (trailer->KeyAtSlot(slot) == kEncrypt && stored &&
                stored->GetType() == GAObjectImp::kReference)
                named = MakeId(stored->GetObjNum(), stored->GetGenNum());
        }
    }
    const GAObject encrypt = mTrailer.Get(kEncrypt);
    if (encrypt.GetType() == GAObjectImp::kDict)
        return false;
    // An object that reads as a value of another kind is an error of the file's maker; one
    // that does not read at all (or is not there) leaves no security to open, and the other
    // readers take the file for unencrypted.
    const bool damaged =
        encrypt.IsNull() || (named.GetNumber() != 0 && GetDamage(named) != Damage::kNone);
    if (!damaged)
        return false;
    // Gone from the trailer, the entry cannot make a save write a dangling Encrypt either.
    mTrailer.Remove(kEncrypt);
    NoteDamage(GAException::kEncryptNotADictionary, named);
    return true;
}

void GANativeObjectFactory::OpenSecurity(const GBuffer& password) {
    if (!mTrailer.IsValid() || !mTrailer.HasKey("Encrypt"))
        return;
    // The Encrypt dictionary is plain text; it must load while no failure blocks loading.
    mSecurityError = 0;
    try {
        if (DropDamagedEncrypt())
            return;
        GADict encrypt;
        GBuffer fileId;
        try {
            encrypt = mTrailer.Get("Encrypt");
            if (mTrailer.HasKey("ID")) {
                const GAArray ids = mTrailer.Get("ID");
                if (ids.GetCount() > 0)
                    fileId = GAString(ids.Get(0)).GetBytes();
            }
        } catch (const GAExWrongObjectType&) {
            throw GAExLowLevel(GAException::kEncryptionTrailer);
        }
        bool keyLengthGuessed = false;
        GAStandardSecurityHandler* handler =
            GAStandardSecurityHandler::Open(encrypt, fileId, password, &keyLengthGuessed);
        delete mSecurityHandler;
        mSecurityHandler = handler;
        if (keyLengthGuessed) {
            const GAObjectImp* imp = encrypt.GetImp();
            NoteDamage(GAException::kEncryptKeyLengthGuessed,
                       imp->IsIndirect() ? MakeId(imp->GetObjNum(), imp->GetGenNum())
                                         : MakeId(0, 0));
        }
        // A repaired file's object streams could not be read before they could be decrypted.
        if (auto* doc = dynamic_cast<GADocNativeImp*>(GetDocImp()))
            doc->EnterEncryptedObjectStreams();
    } catch (const GException& e) {
        // Without a handler, loading stops here: nothing may pass undecrypted.
        if (!mSecurityHandler)
            mSecurityError = e.GetErrorId() != 0 ? e.GetErrorId() : GAException::kUnknownPassword;
        throw;
    }
}

GADict GANativeObjectFactory::GetRoot() {
    const GADict trailer = GetTrailer();
    const GAObject root = trailer.Get("Root");
    if (root.GetType() == GAObjectImp::kDict)
        return GADict(root);
    if (!mWritable)
        throw GAExWrongObjectType();
    const GADict fresh = GAObject::Attach(CreateDict(GAObjectImp::kCreateIndirect)->AsObject());
    // Without its Type the catalog of a saved new document would not be one.
    fresh.Put("Type", GAObject::Attach(
                          CreateName(GBuffer("Catalog"), GAObjectImp::kCreateDirect)->AsObject()));
    trailer.Put("Root", fresh);
    return fresh;
}

GAObject GANativeObjectFactory::GetInfo() {
    const GAObject info = GetTrailer().Get("Info");
    return info.GetType() == GAObjectImp::kDict ? info : GAObject();
}

GAObject GANativeObjectFactory::GetID() {
    return GetTrailer().Get("ID");
}

GADict GANativeObjectFactory::GetEncryptDict() {
    return GADict(GetTrailer().Get("Encrypt"));
}

GAObject GANativeObjectFactory::GetLinearizationDict() {
    const GAObjectId first = mXRef->GetFirstObject();
    if (GAXRef::IsNullReference(first))
        return GAObject();
    const GAObject object = GetObject(first);
    if (object.GetType() != GAObjectImp::kDict)
        return GAObject();
    const GADict dict(object);
    static const char* const kKeys[] = {"Linearized", "L", "H", "O", "E", "N", "T"};
    for (const char* key : kKeys) {
        if (!dict.HasKey(key))
            return GAObject();
    }
    return object;
}

GAStandardSecurityHandler* GANativeObjectFactory::GetSecurityHandlerFor(GAObjectImp* object) {
    return HandlerFor(object, mSecurityHandler);
}

GAStandardSecurityHandler* GANativeObjectFactory::GetSaveSecurityHandlerFor(GAObjectImp* object) {
    return HandlerFor(object, mPendingSet ? mPendingSecurityHandler : mSecurityHandler);
}

GAStandardSecurityHandler* GANativeObjectFactory::HandlerFor(GAObjectImp* object,
                                                             GAStandardSecurityHandler* handler) {
    if (!object || object->IsNullObject())
        return handler;
    if (!handler || !GetTrailer().HasKey("Encrypt"))
        return nullptr;
    return NeedsEncryption(object, handler) ? handler : nullptr;
}

void GANativeObjectFactory::SetPendingSecurityHandler(GAStandardSecurityHandler* handler) {
    if (handler != mPendingSecurityHandler)
        delete mPendingSecurityHandler;
    mPendingSecurityHandler = handler;
    mPendingSet = true;
}

bool GANativeObjectFactory::NeedsEncryption(GAObjectImp* object,
                                            GAStandardSecurityHandler* handler) {
    if (!object->IsIndirect())
        return true;
    const uint32_t number = object->GetObjNum();
    const GAObject encrypt = GetTrailer().Get("Encrypt");
    if (encrypt.GetImp()->IsIndirect() && encrypt.GetImp()->GetObjNum() == number)
        return false;
    // Files that say EncryptMetadata false keep their metadata streams in clear text, with
    // AES-256 (version 5) as with crypt filters (version 4); deciphering them would turn the XML
    // into noise or fail. Writers and readers treat every stream of type Metadata so.
    if (handler && handler->GetVersion() >= 4 && !handler->GetEncryptMetadata()) {
        const GAObject root = GetTrailer().Get("Root");
        if (root.GetType() == GAObjectImp::kDict) {
            const GAObject metadata = GADict(root).Get("Metadata");
            if (metadata.GetImp()->IsIndirect() && metadata.GetImp()->GetObjNum() == number)
                return false;
        }
        if (GAStreamImp* stream = object->AsStream()) {
            const GAObject type = stream->GetDict().Get("Type");
            if (type.GetType() == GAObjectImp::kName &&
                GAName(type).GetValue() == GBuffer("Metadata"))
                return false;
        }
    }
    return !IsXRefStreamObject(object);
}

bool GANativeObjectFactory::IsXRefStreamObject(GAObjectImp* object) {
    if (object->GetType() != GAObjectImp::kStream || !object->IsIndirect())
        return false;
    if (!mXRefStreamIdsKnown) {
        mXRef->GetXRefStreams(mXRefStreamIds);
        mXRefStreamIdsKnown = true;
    }
    const GAObjectId id = MakeId(object->GetObjNum(), object->GetGenNum());
    for (int32_t i = 0; i < mXRefStreamIds.GetCount(); ++i) {
        if (mXRefStreamIds[i] == id)
            return true;
    }
    return false;
}

uint16_t GANativeObjectFactory::GetGenerationOf(uint32_t number) {
    GuardLowering guard(mGenerationGuard);
    if (mGenerationGuard < 0)
        return 0;
    return mXRef->GetMaxGeneration(number);
}

GAXRef* GANativeObjectFactory::GetRevisionXRef(int32_t revision) {
    const GTable<int64_t>& offsets = mXRef->GetSectionOffsets();
    const int32_t earlier = offsets.GetCount() - 1;
    if (revision == earlier || earlier < 0)
        return mXRef;
    if (revision < 0 || revision > earlier)
        throw GAExLowLevel(GAException::kNoOffsetForNewObject);
    while (mRevisionXRefs.GetCount() < earlier)
        mRevisionXRefs.Append(nullptr);
    if (!mRevisionXRefs[revision]) {
        GAPDFFile* file = GetDocImp()->GetPDFFile();
        // A document without a file of its own has no earlier revisions to read.
        if (!file)
            throw GAExLowLevel(GAException::kNoOffsetForNewObject);
        std::unique_ptr<GAXRefOriginal> xref(new GAXRefOriginal(file, offsets[revision]));
        GANativeXRefParser parser(GetDocImp(), *xref);
        parser.ReadAllSections();
        mRevisionXRefs[revision] = xref.release();
    }
    return mRevisionXRefs[revision];
}

// Object streams

void GANativeObjectFactory::ReadObjectStream(const GAObjectId& container, GBuffer& data,
                                             int32_t& count, int32_t& first) {
    ++mObjectStreamReads;
    const GAObject loaded = GetObject(container);
    GAStreamImp* stream = loaded.GetImp()->AsStream();
    if (!stream || !loaded.GetImp()->IsIndirect())
        ThrowCorrupt();
    const GADict dict = stream->GetDict();
    std::unique_ptr<GInStream> decoded;
    try {
        decoded.reset(stream->OpenData(true));
        GBuffer chunk;
        while (decoded->Read(chunk, GInStream::kCopyChunkSize) > 0) {
            if (int64_t(data.Length()) + chunk.Length() > kMaxObjectStreamData)
                ThrowCorrupt();
            data += chunk;
        }
    } catch (const GAException&) {
        throw;
    } catch (const GException&) {
        // Filter failures of the container make it a broken object stream.
        ThrowCorrupt();
    }
    first = ReadBoundedEntry(dict, "First", data.Length());
    // Every pair takes at least two digits, so a count beyond that is a lie of the file.
    count = ReadBoundedEntry(dict, "N", first / 2 + 1);
}

std::unique_ptr<GANativeObjectFactory::ObjectStreamContents>
GANativeObjectFactory::ReadObjectStreamContents(const GAObjectId& container) {
    auto contents = std::make_unique<ObjectStreamContents>();
    contents->container = container;
    GBuffer* data = new GBuffer;
    // Adopted by the memory stream below; until then owned here.
    std::unique_ptr<GBuffer> dataOwner(data);
    int32_t count = 0;
    ReadObjectStream(container, *data, count, contents->first);
    {
        OffsetTableReader table(*data);
        for (int32_t i = 0; i < count; ++i) {
            uint32_t number = 0;
            int64_t offset = 0;
            try {
                number = ToObjectNumber(table.NextInteger());
                offset = table.NextInteger();
            } catch (const GASimpleException& e) {
                if (e.GetErrorId() != GAException::kParserError)
                    throw;
                contents->shortTable = true;
                break;
            }
            contents->numbers.push_back(number);
            contents->offsets.push_back(offset);
        }
    }
    contents->bodyLength = int64_t(data->Length()) - contents->first;
    contents->starts = contents->offsets;
    std::sort(contents->starts.begin(), contents->starts.end());
    contents->data.reset(new GMemoryInStream(dataOwner.release()));
    return contents;
}

void GANativeObjectFactory::EnterStreamObject(const ObjectStreamContents& contents, size_t entry) {
    const GAObjectId id = MakeId(contents.numbers[entry], 0);
    const int64_t offset = contents.offsets[entry];
    if (offset < 0 || offset >= contents.bodyLength || !BelongsToStream(id, contents.container))
        return;
    const auto next = std::upper_bound(contents.starts.begin(), contents.starts.end(), offset);
    const int64_t end =
        next == contents.starts.end() ? contents.bodyLength : std::min(*next, contents.bodyLength);
    GPartialInStream body(*contents.data, contents.first + offset, end - offset);
    GAObject parsed;
    try {
        parsed = ParseStreamObject(body, id);
    } catch (const GASimpleException& e) {
        if (e.GetErrorId() != GAException::kParserError)
            throw;
        return;
    }
    ++mLoadCounter;
    GAObjectImp* element = parsed.GetImp();
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(element);
    // Null and bare references stand for no object of their own.
    if (!native || !native->IsDirect() || element->IsNullObject() ||
        element->GetType() == GAObjectImp::kReference)
        return;
    CacheStreamObject(id, element, native);
}

void GANativeObjectFactory::CacheStreamObject(const GAObjectId& id, GAObjectImp* object,
                                              GAObjectNativeImp* native) {
    native->SetDoc(GetDocImp());
    object->AddRef();
    // The parse made the direct objects of a container with the number already (ParseStreamObject
    // is given id): the object alone takes it, as a leaf always does.
    if (GAParseContext::IsNumberedWhileBuilding())
        native->GAObjectNativeImp::SetReference(id.mRefWord, 0);
    else
        native->SetReference(id.mRefWord, 0);
    mCache.Set(id, object);
}

bool GANativeObjectFactory::ReadObjectStreamForLookup(const GAObjectId& container) {
    ObjectStreamScope scope(*this, container);
    std::unique_ptr<ObjectStreamContents> contents = ReadObjectStreamContents(container);
    const size_t count = contents->numbers.size();
    if (!contents->shortTable &&
        (count < kObjectByObjectCount || mStreamsKept.Contains(container))) {
        for (size_t i = 0; i < count; ++i)
            EnterStreamObject(*contents, i);
        return false;
    }
    std::vector<uint32_t>& byNumber = contents->byNumber;
    byNumber.resize(count);
    for (size_t i = 0; i < count; ++i)
        byNumber[i] = static_cast<uint32_t>(i);
    const std::vector<uint32_t>& numbers = contents->numbers;
    std::stable_sort(byNumber.begin(), byNumber.end(),
                     [&](uint32_t a, uint32_t b) { return numbers[a] < numbers[b]; });
    if (!contents->shortTable) {
        contents->tried.assign(count, false);
        contents->exhausted.assign(count, false);
        mStreamsKept.Add(container);
    }
    mKeptStream = std::move(contents);
    return true;
}

GAObjectImp* GANativeObjectFactory::LoadKeptObject(const GAObjectId& id) {
    if (id.mGeneration != 0)
        return SharedNull();
    // The parse may allocate, and a low-memory notice then releases the kept stream: the lookup
    // holds it until it is done.
    const std::shared_ptr<ObjectStreamContents> hold = mKeptStream;
    ObjectStreamContents& kept = *hold;
    const std::vector<uint32_t>& numbers = kept.numbers;
    const uint32_t number = id.GetNumber();
    const auto first =
        std::lower_bound(kept.byNumber.begin(), kept.byNumber.end(), number,
                         [&](uint32_t entry, uint32_t wanted) { return numbers[entry] < wanted; });
    if (first == kept.byNumber.end() || numbers[*first] != number || kept.exhausted[*first])
        return SharedNull();
    // The entries of the number in table order until one yields the object, as a read of all of
    // them takes them; a body that yielded nothing once yields nothing again.
    bool found = false;
    for (auto entry = first; entry != kept.byNumber.end() && numbers[*entry] == number && !found;
         ++entry) {
        if (kept.tried[*entry])
            continue;
        {
            ObjectStreamScope scope(*this, kept.container);
            EnterStreamObject(kept, *entry);
        }
        found = mCache.Find(id) != nullptr;
        if (!found)
            kept.tried[*entry] = true;
    }
    if (!found) {
        kept.exhausted[*first] = true;
        return SharedNull();
    }
    return *mCache.Find(id);
}

void GANativeObjectFactory::LoadShortTableObject(const GAObjectId& id) {
    const GAObjectId wanted = MakeId(id.GetNumber(), 0);
    const std::shared_ptr<ObjectStreamContents> hold = mKeptStream;
    const ObjectStreamContents& kept = *hold;
    ObjectStreamScope scope(*this, kept.container);
    // The first pair that lists the number gives its offset, as a scan of the table finds it.
    const std::vector<uint32_t>& numbers = kept.numbers;
    const auto entry =
        std::lower_bound(kept.byNumber.begin(), kept.byNumber.end(), wanted.GetNumber(),
                         [&](uint32_t at, uint32_t number) { return numbers[at] < number; });
    if (entry == kept.byNumber.end() || numbers[*entry] != wanted.GetNumber())
        ThrowCorrupt();
    EnterFromOffset(*kept.data, kept.first, kept.bodyLength, kept.offsets[*entry], wanted);
}

void GANativeObjectFactory::EnterFromOffset(GInStream& data, int32_t first, int64_t bodyLength,
                                            int64_t offset, const GAObjectId& wanted) {
    if (offset < 0 || offset > bodyLength)
        ThrowCorrupt();
    const int64_t start = first + offset;
    GPartialInStream body(data, start, bodyLength - offset);
    const GAObject parsed = ParseStreamObject(body, wanted);
    ++mLoadCounter;
    GAObjectImp* object = parsed.GetImp();
    if (object->IsNullObject())
        return;
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object);
    if (!native || !native->IsDirect() || object->GetType() == GAObjectImp::kReference)
        ThrowCorrupt();
    if (mCache.Find(wanted))
        return;
    CacheStreamObject(wanted, object, native);
}

bool GANativeObjectFactory::BelongsToStream(const GAObjectId& id, const GAObjectId& container) {
    if (id.GetNumber() == 0 || !mXRef->IsCompressed(id))
        return false;
    if (mXRef->GetObjectStreamReference(id) != container || container.mGeneration != 0)
        return false;
    return mXRef->IsInUse(id) && !mCache.Find(id);
}

void GANativeObjectFactory::LoadFromObjectStream(const GAObjectId& containerId,
                                                 const GAObjectId& wantedId) {
    const GAObjectId container = KeyOf(containerId);
    const GAObjectId wanted = MakeId(wantedId.GetNumber(), 0);
    ObjectStreamScope scope(*this, container);
    GBuffer* data = new GBuffer;
    std::unique_ptr<GBuffer> dataOwner(data);
    int32_t count = 0;
    int32_t first = 0;
    ReadObjectStream(container, *data, count, first);
    int64_t offset = -1;
    {
        OffsetTableReader table(*data);
        bool found = false;
        for (int32_t i = 0; i < count && !found; ++i) {
            const uint32_t number = ToObjectNumber(table.NextInteger());
            const int64_t at = table.NextInteger();
            if (number == wanted.GetNumber()) {
                found = true;
                offset = at;
            }
        }
        if (!found)
            ThrowCorrupt();
    }
    const int64_t bodyLength = int64_t(data->Length()) - first;
    GMemoryInStream whole(dataOwner.release());
    EnterFromOffset(whole, first, bodyLength, offset, wanted);
}

bool GANativeObjectFactory::IsCompressed(const GAObjectId& id) {
    if (const bool* wish = mCompressionOverrides.Find(KeyOf(id)))
        return *wish;
    return mXRef->IsCompressed(KeyOf(id));
}

bool GANativeObjectFactory::IsInXRefStream(const GAObjectId& id) {
    if (const bool* wish = mCompressionOverrides.Find(KeyOf(id)))
        return *wish;
    return mXRef->IsFromXRefStream(KeyOf(id));
}

void GANativeObjectFactory::SetCompressionOverride(const GAObjectId& id, bool compressed) {
    mCompressionOverrides.Set(KeyOf(id), compressed);
}

void GANativeObjectFactory::ClearCompressionOverrides() {
    mCompressionOverrides.RemoveAll();
}

int32_t GANativeObjectFactory::ObjectStreamCount(int32_t objectCount) {
    return objectCount <= 0 ? 0 : (objectCount - 1) / kObjectsPerStream + 1;
}

// Storage and memory release

int64_t GANativeObjectFactory::WriteStreamFrame(GOutStream& out, const GAObjectId& id,
                                                const GADict& dict, GInStream& data,
                                                int64_t& dataLength, int64_t* placeholderOffset) {
    GBuffer head("\r");
    head += GBuffer(static_cast<unsigned>(id.GetNumber()));
    head += " ";
    head += GBuffer(static_cast<unsigned>(id.mGeneration));
    head += " obj\n";
    int64_t written = out.Write(head);
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(dict.GetImp());
    if (!native)
        throw GAExLowLevelNative(GAException::kGeneral);
    if (placeholderOffset) {
        GADictNativeImp* nativeDict = dynamic_cast<GADictNativeImp*>(native);
        if (!nativeDict)
            throw GAExLowLevelNative(GAException::kGeneral);
        int64_t keyOffset = -1;
        const int64_t body = nativeDict->WriteBodyNotingKey(out, kPlaceholderKey, keyOffset);
        *placeholderOffset = keyOffset < 0 ? -1 : written + keyOffset;
        written += body;
    } else {
        written += native->WriteBody(out, nullptr);
    }
    written += out.Write(GBuffer("\rstream\n"));
    dataLength = data.CopyTo(out);
    out.Write(GBuffer("\rendstream\rendobj"));
    return written;
}

GPartialInStream* GANativeObjectFactory::StoreStreamData(const GAObjectId& id, const GADict& dict,
                                                         GInStream& data, bool encoded,
                                                         const GTable<GAFilter>& filters) {
    GADocFactory* docFactory = GADocFactory::GetDefault();
    if (!docFactory)
        throw GAExLowLevelNative(GAException::kGeneral);
    std::unique_ptr<GInStream> encoder;
    GInStream* source = &data;
    if (!encoded && filters.GetCount() > 0) {
        encoder.reset(ApplyEncoderChain(*docFactory, data, filters));
        source = encoder.get();
    }
    docFactory->SetFilters(dict, filters);
    uint32_t lengthKind = GAObjectImp::kCreateDirect;
    if (dict.HasKey(kLengthKey)) {
        const GAObject old = dict.Get(kLengthKey);
        if (!old.IsNull())
            lengthKind = static_cast<uint32_t>(old.GetImp()->GetStorage());
        dict.Remove(kLengthKey);
    }
    dict.Remove(kComponentsKey);
    dict.Put(
        kPlaceholderKey,
        GAObject::Attach(CreateNumber(kPlaceholderValue, GAObjectImp::kCreateDirect)->AsObject()));

    int64_t dataLength = 0;
    int64_t headLength = 0;
    int64_t placeholderOffset = -1;
    {
        std::unique_ptr<GOutStream> out(mXRef->CreateObjectData(id));
        headLength = WriteStreamFrame(*out, id, dict, *source, dataLength, &placeholderOffset);
        out->Flush();
    }
    if (placeholderOffset < 0)
        throw GAExLowLevelNative(GAException::kGeneral);
    const GAObject length =
        GAObject::Attach(CreateNumber(static_cast<double>(dataLength), lengthKind)->AsObject());
    dict.Remove(kPlaceholderKey);
    dict.Put(kLengthKey, length);

    GBuffer patch("Length ");
    if (lengthKind == GAObjectImp::kCreateDirect) {
        patch += GBuffer(static_cast<long long>(dataLength));
        patch += " ";
    } else {
        patch += GBuffer(static_cast<unsigned>(length.GetImp()->GetObjNum()));
        patch += " ";
        patch += GBuffer(static_cast<unsigned>(length.GetImp()->GetGenNum()));
        patch += " R";
    }
    while (patch.Length() < kPlaceholderWidth)
        patch.AppendByte(' ');
    // Patched exactly where the frame put the placeholder: a string of the dictionary may hold
    // the same text. A patch that does not fit would leave a broken object behind.
    {
        std::unique_ptr<GOutStream> out(mXRef->ReplaceObjectData(id, placeholderOffset));
        if (!out || patch.Length() != kPlaceholderWidth || out->Write(patch) != kPlaceholderWidth)
            throw GAExLowLevelNative(GAException::kGeneral);
        out->Flush();
    }
    if (GAObjectNativeImp* native = GAObjectNativeImp::FromObject(dict.GetImp()))
        native->ClearChanged();
    bool fromFile = false;
    GInStream* stored = mXRef->OpenObjectData(id, fromFile);
    if (!stored)
        throw GAExLowLevelNative(GAException::kGeneral);
    return new GPartialInStream(stored, headLength, dataLength);
}

GAStreamImp* GANativeObjectFactory::CreateStream(const GADict& dict, GInStream& data, bool encoded,
                                                 const GTable<GAFilter>& filters) {
    // The dictionary becomes a direct part of the stream. An indirect one is an object of the
    // table in its own right: the stream would renumber it under the cache's feet and both
    // would release it.
    if (!dict.IsValid() || !dict.IsDirect())
        throw GAExWrongObjectType();
    const GAObjectId id = mXRef->NewReference();
    if (GAXRef::IsNullReference(id))
        throw GAExLowLevel(GAException::kCreateInReadOnlyDocument);
    TrimCache(false);
    GuardLowering guard(mTrimGuard);
    GAStreamNativeImp* stream = nullptr;
    try {
        std::unique_ptr<GPartialInStream> stored(StoreStreamData(id, dict, data, encoded, filters));
        stream = new GAStreamNativeImp(id.GetNumber(), id.mGeneration, dict, stored.get());
        stored.release();
    } catch (...) {
        // The number was never used.
        mXRef->FreeReference(id);
        throw;
    }
    stream->ClearChanged();
    stream->AddRef();
    stream->SetDoc(GetDocImp());
    mCache.Set(KeyOf(id), stream);
    mUseCounts.Set(stream, 0);
    return stream;
}

GAStreamImp* GANativeObjectFactory::CreateExternalStream(const GADict& dict, const GPathName& path,
                                                         const GTable<GAFilter>& filters) {
    const GADict fileSpec = GAObject::Attach(CreateDict(GAObjectImp::kCreateDirect)->AsObject());
    FillFileSpec(path, fileSpec);
    dict.Put("F", fileSpec);
    const GBuffer none;
    GMemoryInStream empty(none);
    return CreateStream(dict, empty, true, filters);
}

GAStreamImp* GANativeObjectFactory::CloneStream(const GAStream& source, GACloneStrategy& strategy) {
    GAStreamNativeImp* origin = dynamic_cast<GAStreamNativeImp*>(source.GetImp()->AsStream());
    if (!origin)
        throw GAExWrongObjectType();
    // A clone must be able to take its data over before the source document goes; without a
    // backing file it would read through a closed document.
    if (!mWritable)
        throw GAExLowLevel(GAException::kCreateInReadOnlyDocument);
    TrimCache(false);
    GuardLowering guard(mTrimGuard);
    const GADict dict = GAObject::Attach(CreateDict(GAObjectImp::kCreateDirect)->AsObject());
    const GAObjectId id = mXRef->NewReference();
    if (GAXRef::IsNullReference(id))
        throw GAExLowLevel(GAException::kCreateInReadOnlyDocument);
    GAStreamNativeImp* clone = new GAStreamNativeImp(id.GetNumber(), id.mGeneration, dict, origin);
    clone->AddRef();
    clone->SetDoc(GetDocImp());
    mCache.Set(KeyOf(id), clone);
    mUseCounts.Set(clone, 0);
    mClonedStreams.Add(clone);
    const GAObject cloneHandle = GAObject::Attach(clone);
    strategy.RegisterCopy(source, cloneHandle);
    dict.CopyEntriesFrom(source.GetDict(), strategy);
    return clone;
}

void GANativeObjectFactory::FlushStream(GAStreamImp* streamImp) {
    GAStreamNativeImp* stream = dynamic_cast<GAStreamNativeImp*>(streamImp);
    if (!stream)
        return;
    const GAObjectId id = KeyOf(stream->GetId());
    std::unique_ptr<GOutStream> out(mXRef->CreateObjectData(id));
    if (stream->GetRefCount() == 1) {
        stream->Write(*out, nullptr);
        out->Flush();
        out.reset();
        Forget(stream);
        stream->Release();
        return;
    }
    std::unique_ptr<GInStream> raw(stream->OpenData(false));
    int64_t dataLength = 0;
    const int64_t headLength = WriteStreamFrame(*out, id, stream->GetDict(), *raw, dataLength);
    out->Flush();
    out.reset();
    stream->ClearChanged();
    if (GAObjectNativeImp* dict = GAObjectNativeImp::FromObject(stream->GetDict().GetImp()))
        dict->ClearChanged();
    bool fromFile = false;
    GInStream* stored = mXRef->OpenObjectData(id, fromFile);
    if (!stored)
        throw GAExLowLevelNative(GAException::kGeneral);
    stream->ReplaceRawData(new GPartialInStream(stored, headLength, dataLength));
    mClonedStreams.Remove(stream);
}

void GANativeObjectFactory::TrimCache(bool force) {
    GuardLowering guard(mTrimGuard);
    if (mTrimGuard < 0)
        return;
    if (++mCallCounter >= kPurgePeriod)
        PurgeUnusedNewObjects();
    if (!force && ++mLoadCounter < kTrimThreshold)
        return;
    mLoadCounter = 0;
    while (PurgeUnusedNewObjects()) {
    }
    GTable<GAObjectImp*> snapshot;
    for (int32_t i = mCache.Next(0); i >= 0; i = mCache.Next(i + 1))
        snapshot.Append(mCache.ValueAt(i));
    GTable<GAObjectNativeImp*> swapOut;
    for (int32_t i = 0; i < snapshot.GetCount(); ++i) {
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(snapshot[i]);
        if (!native || !native->IsUnshared())
            continue;
        if (!native->IsChanged()) {
            Forget(native);
            native->Release();
        } else if (native->CanSwapOut() && native->GetType() != GAObjectImp::kStream) {
            swapOut.Append(native);
        }
    }
    for (int32_t i = 0; i < swapOut.GetCount(); ++i) {
        GAObjectNativeImp* native = swapOut[i];
        try {
            std::unique_ptr<GOutStream> out(mXRef->CreateObjectData(native->GetId()));
            native->Write(*out, nullptr);
            out->Flush();
        } catch (const GException&) {
            // Without a backing file (a read-only document) the change stays in memory: a trim
            // must neither lose it nor fail the load that started the trim.
            continue;
        }
        Forget(native);
        native->Release();
    }
}

void GANativeObjectFactory::Forget(GAObjectImp* object) {
    if (object->IsIndirect()) {
        const GAObjectId id = MakeId(object->GetObjNum(), object->GetGenNum());
        mCache.Remove(id);
        ForgetStreamReadWhole(id);
    }
    mUseCounts.Remove(object);
    if (GAStreamImp* stream = object->AsStream())
        mClonedStreams.Remove(stream);
}

void GANativeObjectFactory::ForgetStreamReadWhole(const GAObjectId& id) {
    if (mStreamsReadWhole.Count() > 0 && mXRef->IsCompressed(id))
        mStreamsReadWhole.Remove(KeyOf(mXRef->GetObjectStreamReference(id)));
}

bool GANativeObjectFactory::PurgeUnusedNewObjects() {
    mCallCounter = 0;
    GTable<GAObjectImp*> unused;
    for (int32_t i = mUseCounts.Next(0); i >= 0; i = mUseCounts.Next(i + 1)) {
        GAObjectImp* object = mUseCounts.KeyAt(i);
        if (mUseCounts.ValueAt(i) == 0 && object->GetRefCount() == 1)
            unused.Append(object);
    }
    for (int32_t i = 0; i < unused.GetCount(); ++i)
        DropObject(unused[i]);
    return unused.GetCount() > 0;
}

void GANativeObjectFactory::DropObject(GAObjectImp* object) {
    const GAObjectId id = MakeId(object->GetObjNum(), object->GetGenNum());
    if (GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object))
        native->ReleaseContents();
    mXRef->FreeReference(id);
    Forget(object);
    mCompressionOverrides.Remove(id);
    object->Release();
}

void GANativeObjectFactory::ReleaseCachedObjects() {
    GuardLowering guard(mTrimGuard);
    bool released = true;
    while (released) {
        released = false;
        GTable<GAObjectImp*> alone;
        for (int32_t i = mCache.Next(0); i >= 0; i = mCache.Next(i + 1)) {
            GAObjectImp* object = mCache.ValueAt(i);
            if (object->GetRefCount() == 1)
                alone.Append(object);
        }
        for (int32_t i = 0; i < alone.GetCount(); ++i) {
            Forget(alone[i]);
            alone[i]->Release();
            released = true;
        }
    }
}

void GANativeObjectFactory::ReleaseMemory() {
    // In-memory objects hold their document, which owns this factory: the sweep may release the
    // last hold on it. The document stays alive until this pass is over (unless it is already
    // being destroyed, when nobody may take a hold again).
    GAObjectImp* docObject = GetDocImp()->AsObject();
    GAObject keepDocument;
    if (docObject->GetRefCount() > 0)
        keepDocument = GAObject::Attach(docObject);
    FlushClonedStreams();
    mKeptStream.reset();
    const int32_t cachedBefore = mCache.Count();
    const int32_t createdBefore = GetCreatedCount();
    mLoadCounter = kTrimThreshold + 1;
    TrimCache(true);
    SweepNow();
    if (mCache.Count() < cachedBefore || GetCreatedCount() < createdBefore)
        GAllocator::Get().SetMemoryReleased(true);
}

void GANativeObjectFactory::ReleaseSharedStreams(GADocImp* doc) {
    if (doc == GetDocImp())
        return;
    GTable<GAStreamImp*> shared;
    ++mClonedIterationCount;
    for (int32_t i = mClonedStreams.Next(0); i >= 0; i = mClonedStreams.Next(i + 1)) {
        GAStreamNativeImp* clone = dynamic_cast<GAStreamNativeImp*>(mClonedStreams.KeyAt(i));
        if (clone && clone->GetDataOrigin()->GetDocImp() == doc)
            shared.Append(clone);
    }
    --mClonedIterationCount;
    for (int32_t i = 0; i < shared.GetCount(); ++i)
        FlushStream(shared[i]);
}

void GANativeObjectFactory::FlushClonesOf(GAStreamImp* source) {
    GTable<GANativeObjectFactory*> factories;
    for (int32_t i = 0; i < LiveFactories().GetCount(); ++i)
        factories.Append(LiveFactories()[i]);
    for (int32_t f = 0; f < factories.GetCount(); ++f) {
        GANativeObjectFactory* factory = factories[f];
        if (LiveFactories().IndexOf(factory) < 0)
            continue;
        GTable<GAStreamImp*> clones;
        ++factory->mClonedIterationCount;
        for (int32_t i = factory->mClonedStreams.Next(0); i >= 0;
             i = factory->mClonedStreams.Next(i + 1)) {
            GAStreamNativeImp* clone =
                dynamic_cast<GAStreamNativeImp*>(factory->mClonedStreams.KeyAt(i));
            if (clone && clone != source && clone->GetDataOrigin() == source)
                clones.Append(clone);
        }
        --factory->mClonedIterationCount;
        for (int32_t i = 0; i < clones.GetCount(); ++i)
            factory->FlushStream(clones[i]);
    }
}

void GANativeObjectFactory::FlushClonedStreams() {
    GTable<GAStreamImp*> all;
    for (int32_t i = mClonedStreams.Next(0); i >= 0; i = mClonedStreams.Next(i + 1))
        all.Append(mClonedStreams.KeyAt(i));
    for (int32_t i = 0; i < all.GetCount(); ++i) {
        try {
            FlushStream(all[i]);
        } catch (const GException&) {
            // Releasing memory is best effort; a clone that cannot be written keeps its source.
        }
    }
}

void GANativeObjectFactory::Receive(int32_t, const GEmptyMessage&) {
    ReleaseMemory();
}

void GANativeObjectFactory::Receive(int32_t, const GADoc& doc) {
    if (doc.IsValid())
        ReleaseSharedStreams(doc.GetImp()->AsDoc());
}
