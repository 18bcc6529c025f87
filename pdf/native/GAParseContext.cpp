#include "pdf/native/GAParseContext.h"

#include "core/streams/GInStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GName.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GABoolNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/native/GANumberNativeImp.h"
#include "pdf/native/GAStreamNativeImp.h"
#include "pdf/native/GAStringNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectId.h"
#include "pdf/objects/GASimpleException.h"

#include <cstring>
#include <utility>

// The generated parser and scanner.
int gaobjparse();
void GAResetObjectScanner(bool failed);
void GAFreeObjectScanner();
void GAReturnScannerBytes(GBuffer* bytes);

GAParseContext* GAParseContext::sContext = nullptr;
bool GAParseContext::sNumberedWhileBuilding = true;
bool GAParseContext::sFirstReadSized = true;
bool GAParseContext::sKeysWithoutNameObjects = true;
bool GAParseContext::sScannerBytesKept = true;
bool GAParseContext::sShortRealDivided = true;
uint64_t GAParseContext::sBytesAsked = 0;

namespace {

// Set while a parse runs: the generated parser and scanner keep their state in statics.
bool sParsing = false;

// The scanner's buffer of a name's or string's bytes, given back to it when the action is done.
class ScannerBytes {
public:
    explicit ScannerBytes(GBuffer* bytes) : mBytes(bytes) {}
    ~ScannerBytes() { GAReturnScannerBytes(mBytes); }
    ScannerBytes(const ScannerBytes&) = delete;
    ScannerBytes& operator=(const ScannerBytes&) = delete;
    GBuffer& operator*() const { return *mBytes; }
    GBuffer* operator->() const { return mBytes; }

private:
    GBuffer* mBytes;
};

// An object number or generation read from the file that does not fit its field would name
// another object once cut to size, so it is no object at all.
bool IsValidIdentity(int64_t number, int64_t generation) {
    return number >= 0 && number <= int64_t(GAObjectId::kNumberMask) && generation >= 0 &&
           generation <= 0xFFFF;
}

} // namespace

GAParseContext::GAParseContext()
    : mResult(nullptr), mObjectCount(0), mInput(nullptr), mPending(), mPendingCount(0),
      mHeldKeys(0), mNesting(0), mRecoveries(0), mNextReadLimit(0), mInIndirect(false),
      mIndirectNumber(0), mIndirectGeneration(0) {}

GAParseContext::~GAParseContext() {
    ReleasePending();
}

void GAParseContext::Install() {
    if (!sContext)
        sContext = new GAParseContext;
}

void GAParseContext::Remove() {
    delete sContext;
    sContext = nullptr;
    GAFreeObjectScanner();
}

bool GAParseContext::IsInstalled() {
    return sContext != nullptr;
}

void GAParseContext::SetNumberedWhileBuilding(bool on) {
    sNumberedWhileBuilding = on;
}

bool GAParseContext::IsNumberedWhileBuilding() {
    return sNumberedWhileBuilding;
}

void GAParseContext::SetFirstReadSized(bool on) {
    sFirstReadSized = on;
}

void GAParseContext::SetKeysWithoutNameObjects(bool on) {
    sKeysWithoutNameObjects = on;
}

void GAParseContext::SetScannerBytesKept(bool on) {
    sScannerBytesKept = on;
}

void GAParseContext::SetShortRealDivided(bool on) {
    sShortRealDivided = on;
}

uint64_t GAParseContext::GetBytesAsked() {
    return sBytesAsked;
}

GAParseContext& GAParseContext::Current() {
    // Programs that parse without starting the layer (fuzzers, tools) still get a context.
    Install();
    return *sContext;
}

int32_t GAParseContext::ReadInput(char* buffer, int32_t n) {
    GAParseContext& context = Current();
    if (!context.mInput || n <= 0)
        return 0;
    if (context.mNextReadLimit > 0) {
        n = n < context.mNextReadLimit ? n : context.mNextReadLimit;
        context.mNextReadLimit = 0;
    }
    // The input is pulled in pieces of at most kReadPiece bytes, however much the scanner wants.
    int32_t total = 0;
    while (total < n) {
        const int32_t wanted = n - total < kReadPiece ? n - total : kReadPiece;
        sBytesAsked += static_cast<uint64_t>(wanted);
        const int32_t got = context.mInput->Read(context.mReadBuffer, wanted);
        if (got <= 0)
            break;
        // A stream delivering more than it was asked for must not write past the scanner's
        // buffer.
        const int32_t count = got < wanted ? got : wanted;
        std::memcpy(buffer + total, context.mReadBuffer.Data(), static_cast<size_t>(count));
        total += count;
        if (count < wanted)
            break;
    }
    return total;
}

bool GAParseContext::AddPending(GAObjectImp* object) {
    object->AddRef();
    if (mPendingCount + mHeldKeys >= kMaxPending) {
        object->Release();
        return false;
    }
    mPending[mPendingCount++] = object;
    ++mObjectCount;
    return true;
}

void GAParseContext::TakePending(GAObjectImp* object) {
    for (int32_t i = mPendingCount - 1; i >= 0; --i) {
        if (mPending[i] == object) {
            for (int32_t j = i + 1; j < mPendingCount; ++j)
                mPending[j - 1] = mPending[j];
            --mPendingCount;
            return;
        }
    }
}

void GAParseContext::ReleasePending() {
    // Containers hold their own references, so releasing the parser's leaves nothing behind.
    while (mPendingCount > 0) {
        GAObjectImp* object = mPending[--mPendingCount];
        object->Release();
    }
}

GAObjectImp* GAParseContext::Numbered(GAObjectImp* made) const {
    // The base class's own step: the object is new, so it holds nothing to pass the number on to.
    if (mInIndirect)
        GAObjectNativeImp::FromObject(made)->GAObjectNativeImp::SetContainerNumber(
            mIndirectNumber, mIndirectGeneration);
    return made;
}

void GAParseContext::KeepFailure(std::exception_ptr failure) {
    GAParseContext& context = Current();
    if (!context.mFailure)
        context.mFailure = failure;
}

bool GAParseContext::EnterContainer() {
    GAParseContext& context = Current();
    if (context.mNesting >= kMaxNesting)
        return false;
    ++context.mNesting;
    return true;
}

void GAParseContext::LeaveContainer() {
    GAParseContext& context = Current();
    if (context.mNesting > 0)
        --context.mNesting;
}

bool GAParseContext::InContainer() {
    return Current().mNesting > 0;
}

bool GAParseContext::NoteDamage() {
    return ++Current().mRecoveries <= kMaxRecoveries;
}

namespace {

// Runs an action; a throw is kept for the caller and the action answers null.
template <typename Action>
GAObjectImp* Guarded(Action action) {
    try {
        return action();
    } catch (...) {
        GAParseContext::KeepFailure(std::current_exception());
        return nullptr;
    }
}

// Drops the parser's hold on an object a container has just taken. The shared null object is
// never held by the parser.
void ReleaseTaken(GAObjectImp* object, bool held) {
    if (held)
        object->Release();
}

} // namespace

GAObjectImp* GAParseContext::MakeNumber(double value) {
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        GAObjectImp* number = context.Numbered(new GANumberNativeImp(value));
        return context.AddPending(number) ? number : nullptr;
    });
}

GAObjectImp* GAParseContext::MakeString(GBuffer* bytes, bool hex) {
    const ScannerBytes owned(bytes);
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        GAObjectImp* string = context.Numbered(new GAStringNativeImp(*owned, hex));
        return context.AddPending(string) ? string : nullptr;
    });
}

GAObjectImp* GAParseContext::MakeName(GBuffer* bytes) {
    const ScannerBytes owned(bytes);
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        // A buffer the scanner keeps stays with it: the name takes a copy of just its bytes.
        GAObjectImp* name = context.Numbered(
            sScannerBytesKept ? new GANameNativeImp(GBuffer(owned->Data(), owned->Length()))
                              : new GANameNativeImp(std::move(*owned)));
        return context.AddPending(name) ? name : nullptr;
    });
}

GAObjectImp* GAParseContext::MakeBool(bool value) {
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        GAObjectImp* boolean = context.Numbered(new GABoolNativeImp(value));
        return context.AddPending(boolean) ? boolean : nullptr;
    });
}

GAObjectImp* GAParseContext::MakeNull() {
    return GAObjectImp::GetSharedNull();
}

GAObjectImp* GAParseContext::MakeArray() {
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        GAObjectImp* array = context.Numbered(new GAArrayNativeImp);
        return context.AddPending(array) ? array : nullptr;
    });
}

GAObjectImp* GAParseContext::AppendToArray(GAObjectImp* array, GAObjectImp* element) {
    return Guarded([&]() -> GAObjectImp* {
        // The grammar hands in only arrays made by MakeArray.
        static_cast<GAArrayNativeImp*>(array)->AppendLoaded(element);
        GAParseContext& context = Current();
        const int32_t before = context.mPendingCount;
        context.TakePending(element);
        ReleaseTaken(element, context.mPendingCount != before);
        return array;
    });
}

GAObjectImp* GAParseContext::MakeDict() {
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        GAObjectImp* dict = context.Numbered(new GADictNativeImp);
        return context.AddPending(dict) ? dict : nullptr;
    });
}

bool GAParseContext::HoldKey(const GBuffer& key) {
    GAParseContext& context = Current();
    if (!sKeysWithoutNameObjects) {
        // The path before: the key's name object waits in the list of objects.
        GAObjectImp* name = MakeName(new GBuffer(key));
        if (!name)
            return false;
        context.mKeyNames.push_back(name);
        return true;
    }
    if (context.mPendingCount + context.mHeldKeys >= kMaxPending)
        return false;
    ++context.mHeldKeys;
    return true;
}

GAObjectImp* GAParseContext::PutIntoDict(GAObjectImp* dict, GBuffer* key, GAObjectImp* value) {
    const ScannerBytes owned(key);
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        // The grammar hands in only dictionaries made by MakeDict.
        GName name;
        name.Assign(*owned);
        static_cast<GADictNativeImp*>(dict)->PutLoaded(name, value);
        int32_t before = context.mPendingCount;
        context.TakePending(value);
        ReleaseTaken(value, context.mPendingCount != before);
        if (!context.mKeyNames.empty()) {
            // The latest name object is this key's, or that of a key dropped with a bad value
            // inside this one's value: either way one object leaves the list, as one did before.
            GAObjectImp* held = context.mKeyNames.back();
            context.mKeyNames.pop_back();
            before = context.mPendingCount;
            context.TakePending(held);
            ReleaseTaken(held, context.mPendingCount != before);
        } else if (context.mHeldKeys > 0) {
            --context.mHeldKeys;
        }
        return dict;
    });
}

GAObjectImp* GAParseContext::MakeStream(GAObjectImp* dict, int64_t dataOffset) {
    return Guarded([&]() -> GAObjectImp* {
        GAParseContext& context = Current();
        if (!context.mInput)
            throw GASimpleException(GAException::kParserError);
        const GADict handle(GAObject::Attach(dict));
        GAObjectImp* stream =
            new GAStreamNativeImp(handle, new GPartialInStream(*context.mInput, dataOffset, -1));
        if (!context.AddPending(stream))
            return nullptr;
        const int32_t before = context.mPendingCount;
        context.TakePending(dict);
        ReleaseTaken(dict, context.mPendingCount != before);
        return stream;
    });
}

void GAParseContext::BeginIndirect(int64_t number, int64_t generation) {
    // An identity that does not fit fails the object in MakeIndirect; until then what it holds is
    // made as without a header.
    GAParseContext& context = Current();
    if (!sNumberedWhileBuilding || !IsValidIdentity(number, generation))
        return;
    context.mInIndirect = true;
    context.mIndirectNumber = static_cast<uint32_t>(number);
    context.mIndirectGeneration = static_cast<uint16_t>(generation);
}

GAObjectImp* GAParseContext::MakeIndirect(int64_t number, int64_t generation, GAObjectImp* object) {
    return Guarded([&]() -> GAObjectImp* {
        if (!IsValidIdentity(number, generation))
            return nullptr;
        // "N G obj null" is the shared null object, which never takes an identity.
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object);
        if (!native)
            return object;
        const GAObjectId id{static_cast<uint32_t>(number), static_cast<uint16_t>(generation)};
        const GAParseContext& context = Current();
        // The direct objects of a container were made with the number already: the object
        // alone takes it, as a leaf always does, without the walk over what a container holds
        // that SetIdentity makes.
        if (context.mInIndirect && context.mIndirectNumber == id.GetNumber() &&
            context.mIndirectGeneration == id.mGeneration)
            native->GAObjectNativeImp::SetReference(id.mRefWord, id.mGeneration);
        else
            native->SetIdentity(id);
        return object;
    });
}

GAObjectImp* GAParseContext::MakeReference(int64_t number, int64_t generation) {
    return Guarded([&]() -> GAObjectImp* {
        if (!IsValidIdentity(number, generation))
            return nullptr;
        GAObjectImp* reference = new GANativeIndirectReference(static_cast<uint32_t>(number),
                                                               static_cast<uint16_t>(generation));
        return Current().AddPending(reference) ? reference : nullptr;
    });
}

void GAParseContext::Accept(GAObjectImp* object) {
    GAParseContext& context = Current();
    context.TakePending(object);
    context.ReleasePending();
    context.mResult = object;
}

GAObject ParsePDFObject(GInStream& input) {
    bool damaged = false;
    GAObject object = ParsePDFObject(input, damaged);
    if (damaged)
        throw GASimpleException(GAException::kParserError);
    return object;
}

GAObject ParsePDFObject(GInStream& input, bool& damaged) {
    return ParsePDFObject(input, damaged, -1);
}

GAObject ParsePDFObject(GInStream& input, bool& damaged, int64_t extent) {
    return GAParseContext::Parse(input, damaged, extent, nullptr);
}

GAObject ParsePDFObjectNumbered(GInStream& input, const GAObjectId& id) {
    bool damaged = false;
    GAObject object = GAParseContext::Parse(input, damaged, -1, &id);
    if (damaged)
        throw GASimpleException(GAException::kParserError);
    return object;
}

GAObject GAParseContext::Parse(GInStream& input, bool& damaged, int64_t extent,
                               const GAObjectId* numbered) {
    damaged = false;
    if (sParsing)
        throw GASimpleException(GAException::kParserError);
    GAParseContext& context = GAParseContext::Current();
    sParsing = true;
    context.mInput = &input;
    context.mResult = nullptr;
    context.mObjectCount = 0;
    context.mFailure = nullptr;
    context.mNesting = 0;
    context.mRecoveries = 0;
    context.mInIndirect = numbered != nullptr && sNumberedWhileBuilding;
    if (context.mInIndirect) {
        context.mIndirectNumber = numbered->GetNumber();
        context.mIndirectGeneration = numbered->mGeneration;
    }
    context.mHeldKeys = 0;
    context.mKeyNames.clear();
    context.mNextReadLimit = 0;
    if (GAParseContext::sFirstReadSized && extent > 0 &&
        extent < GAParseContext::kReadPiece - GAParseContext::kExtentSlack)
        context.mNextReadLimit = static_cast<int32_t>(extent) + GAParseContext::kExtentSlack;
    int result = 1;
    try {
        result = gaobjparse();
    } catch (...) {
        // The generated code lets nothing through; this is only for safety's sake.
        context.KeepFailure(std::current_exception());
    }
    GAResetObjectScanner(result != 0 || context.mFailure);
    context.mInput = nullptr;
    context.mInIndirect = false;
    context.mNextReadLimit = 0;
    sParsing = false;
    if (result != 0 || !context.mResult) {
        context.ReleasePending();
        context.mResult = nullptr;
        if (context.mFailure) {
            std::exception_ptr failure = context.mFailure;
            context.mFailure = nullptr;
            std::rethrow_exception(failure);
        }
        throw GASimpleException(GAException::kParserError);
    }
    GAObjectImp* object = context.mResult;
    context.mResult = nullptr;
    damaged = context.mRecoveries > 0;
    GAObject handle = GAObject::Attach(object);
    // The shared null object carries no hold of the parser.
    if (object != GAObjectImp::GetSharedNull())
        object->Release();
    return handle;
}
