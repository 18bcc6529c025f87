#include "pdf/native/GAStreamNativeImp.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GOutStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GAExternalFilePath.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANumberNativeImp.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANameImp.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectId.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAString.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

bool GAStreamNativeImp::sExternalDataAllowed = false;

namespace {

const GName kLength("Length");
const GName kF("F");

GAObjectNativeImp* NativePart(const GADict& dict) {
    return GAObjectNativeImp::FromObject(dict.GetImp());
}

// Filters are made by the installed document factory; without one nothing can be decoded.
GADocFactory& DefaultFactory() {
    GADocFactory* factory = GADocFactory::GetDefault();
    if (!factory)
        throw GASimpleException(GAException::kUnknownFilter);
    return *factory;
}

GInStream* EmptyStream() {
    return new GMemoryInStream(new GBuffer);
}

// The most bytes of white space looked past between the data and its endstream keyword.
constexpr int32_t kEndProbeBytes = 64;

bool IsPdfSpace(uint8_t byte) {
    return byte == 0 || byte == 9 || byte == 10 || byte == 12 || byte == 13 || byte == 32;
}

bool IsPdfDelimiter(uint8_t byte) {
    return byte == '(' || byte == ')' || byte == '<' || byte == '>' || byte == '[' || byte == ']' ||
           byte == '{' || byte == '}' || byte == '/' || byte == '%';
}

// Whether a keyword ends at bytes[end]: the data ends there, or white space or a delimiter
// follows.
bool EndsWord(const uint8_t* bytes, int64_t length, int64_t end) {
    return end >= length || IsPdfSpace(bytes[end]) || IsPdfDelimiter(bytes[end]);
}

bool MatchesAt(const uint8_t* bytes, int64_t length, int64_t at, const char* word,
               int64_t wordLength) {
    return at + wordLength <= length && std::memcmp(bytes + at, word, size_t(wordLength)) == 0 &&
           EndsWord(bytes, length, at + wordLength);
}

// Whether the endstream keyword follows the data window at its end, past white space.
bool EndStreamFollows(GInStream& source, int64_t end) {
    GPartialInStream probe(source, end, kEndProbeBytes);
    GBuffer bytes;
    if (probe.Read(bytes, kEndProbeBytes) <= 0)
        return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.Data());
    int64_t at = 0;
    while (at < bytes.Length() && IsPdfSpace(data[at]))
        ++at;
    return MatchesAt(data, bytes.Length(), at, "endstream", 9);
}

// Where the first endstream or endobj keyword starts in the window, or -1: the data of a
// stream whose Length disagrees ends there, the end of line before the keyword included.
int64_t FindEndKeyword(GInStream& window) {
    constexpr int32_t kChunk = 65536;
    constexpr int32_t kKeep = 9; // "endstream" and the byte after it, less one
    window.Rewind();
    GBuffer carried;
    int64_t carriedStart = 0;
    GBuffer chunk;
    for (;;) {
        const int32_t got = window.Read(chunk, kChunk);
        const bool last = got < kChunk;
        GBuffer bytes = carried;
        if (got > 0)
            bytes += chunk;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.Data());
        const int64_t length = bytes.Length();
        // Near the end of a chunk a keyword may continue in the next one: those bytes wait.
        const int64_t searchEnd = last ? length : std::max<int64_t>(0, length - kKeep);
        for (int64_t at = 0; at < searchEnd; ++at) {
            const void* hit = std::memchr(data + at, 'e', size_t(searchEnd - at));
            if (!hit)
                break;
            at = static_cast<const uint8_t*>(hit) - data;
            if (MatchesAt(data, length, at, "endstream", 9) ||
                MatchesAt(data, length, at, "endobj", 6))
                return carriedStart + at;
        }
        if (last)
            return -1;
        carried = GBuffer(bytes.Data() + searchEnd, int32_t(length - searchEnd));
        carriedStart += searchEnd;
    }
}

// The file name an F entry gives: a string, or a file specification's UF, F or Unix entry.
// Throws for the kinds of file specification that are not read at all.
bool GetExternalFileName(const GAObject& entry, GString& name) {
    if (entry.GetType() == GAObjectImp::kString) {
        GAString(entry).GetText(name);
        return true;
    }
    if (entry.GetType() != GAObjectImp::kDict)
        return false;
    const GADict spec(entry);
    if (spec.HasKey("EF"))
        throw GASimpleException(GAException::kEmbeddedFileSpecification);
    const GAObject fileSystem = spec.Get("FS");
    if (fileSystem.GetType() == GAObjectImp::kName) {
        GBuffer system;
        fileSystem.GetImp()->AsName()->GetValue(system);
        if (system == GBuffer("URL"))
            throw GASimpleException(GAException::kURLFileSpecification);
        return false;
    }
    const char* const keys[] = {"UF", "F", "Unix"};
    for (const char* key : keys) {
        if (!spec.HasKey(key))
            continue;
        const GAObject value = spec.Get(key);
        if (value.GetType() != GAObjectImp::kString)
            return false;
        GAString(value).GetText(name);
        return true;
    }
    return false;
}

bool IsName(const GAObject& object, const char* text) {
    if (object.GetType() != GAObjectImp::kName)
        return false;
    GBuffer bytes;
    object.GetImp()->AsName()->GetValue(bytes);
    return bytes == GBuffer(text);
}

} // namespace

GAStreamNativeImp::GAStreamNativeImp(const GADict& dict, GPartialInStream* rawData)
    : GAObjectNativeImp(kNoContainer, 0), mDict(dict), mRawData(rawData), mLength(-1),
      mDataSource(nullptr), mCheckEnd(true) {}

GAStreamNativeImp::GAStreamNativeImp(uint32_t refWord, uint16_t generation, const GADict& dict,
                                     GPartialInStream* rawData)
    : GAObjectNativeImp(refWord, generation), mDict(dict), mRawData(rawData), mLength(-1),
      mDataSource(nullptr) {
    BindDictionary();
}

GAStreamNativeImp::GAStreamNativeImp(uint32_t refWord, uint16_t generation, const GADict& dict,
                                     GAStreamNativeImp* dataSource)
    : GAObjectNativeImp(refWord, generation), mDict(dict), mRawData(nullptr), mLength(-1),
      mDataSource(dataSource) {
    if (mDataSource)
        mDataSource->AddRef();
    BindDictionary();
}

GAStreamNativeImp::~GAStreamNativeImp() {
    delete mRawData;
    if (mDataSource)
        mDataSource->Release();
}

void GAStreamNativeImp::BindDictionary() {
    // The dictionary is part of the stream: direct, carrying the stream's number.
    if (GAObjectNativeImp* dict = NativePart(mDict))
        dict->SetReference((mRefWord & GAObjectId::kNumberMask) | GAObjectId::kDirectBit,
                           mGeneration);
}

int64_t GAStreamNativeImp::ReadLength() const {
    try {
        const int64_t length = mDict.GetNumber(kLength).GetLong();
        // A negative Length would read as an open-ended window: it is no length at all.
        return length < 0 ? -1 : length;
    } catch (const GException&) {
        // A missing Length, one of another kind, or one whose object cannot be loaded.
        return -1;
    }
}

int64_t GAStreamNativeImp::GetLength() {
    if (mDataSource)
        return mDataSource->GetLength();
    if (mLength == -1) {
        const int64_t stated = ReadLength();
        mLength = stated < 0 ? 0 : stated;
        if (mCheckEnd && mRawData && !HasExternalData())
            mLength = CheckAgainstEndStream(stated);
    }
    return mLength;
}

int64_t GAStreamNativeImp::CheckAgainstEndStream(int64_t stated) {
    if (stated >= 0 && EndStreamFollows(*mRawData, stated))
        return stated;
    // The Length is missing, names nothing, or ends the data somewhere other than before its
    // endstream keyword: the keyword is the better witness, and the data ends there. A file
    // cut short before any such keyword keeps what the Length states.
    GPartialInStream window(*mRawData, 0, -1);
    const int64_t found = FindEndKeyword(window);
    const int64_t length = found >= 0 ? found : (stated < 0 ? 0 : stated);
    if (auto* doc = dynamic_cast<GADocNativeImp*>(mDoc)) {
        const GAObjectId id = GetContainerId();
        GLocalizedMessage note(GAException::kStreamLengthAtEndStream);
        note.AddArgument(GString(static_cast<long long>(id.GetNumber())));
        note.AddArgument(GString(static_cast<long long>(id.mGeneration)));
        note.AddArgument(stated < 0 ? GString("-") : GString(static_cast<long long>(stated)));
        note.AddArgument(GString(static_cast<long long>(length)));
        doc->NoteDamage(note);
    }
    return length;
}

bool GAStreamNativeImp::UsesIdentityCryptFilter(const GADict& dict) {
    const GAObject filter = dict.Get("Filter");
    const GAObject parms = dict.Get("DecodeParms");
    GAObject cryptParms;
    if (filter.GetType() == GAObjectImp::kName) {
        if (!IsName(filter, "Crypt"))
            return false;
        cryptParms = parms.GetType() == GAObjectImp::kArray ? GAArray(parms).Get(0) : parms;
    } else if (filter.GetType() == GAObjectImp::kArray) {
        const GAArray filters(filter);
        int32_t index = 0;
        while (index < filters.GetCount() && !IsName(filters.Get(index), "Crypt"))
            ++index;
        if (index == filters.GetCount())
            return false;
        // A single dictionary beside the array serves every filter, as the chain reads it.
        if (parms.GetType() == GAObjectImp::kArray)
            cryptParms = GAArray(parms).Get(index);
        else
            cryptParms = parms;
    } else {
        return false;
    }
    if (cryptParms.IsNull())
        return true;
    if (cryptParms.GetType() != GAObjectImp::kDict)
        return false;
    const GAObject name = GADict(cryptParms).Get("Name");
    return name.IsNull() || IsName(name, "Identity");
}

bool GAStreamNativeImp::HasExternalData() const {
    return mDict.HasKey(kF);
}

GInStream* GAStreamNativeImp::OpenRawWindow() {
    if (mLeftDocument)
        throw GAExLowLevelNative(GAException::kNoContainingDocument);
    if (!mRawData)
        return EmptyStream();
    return new GPartialInStream(*mRawData, 0, GetLength());
}

GInStream* GAStreamNativeImp::OpenExternalData() {
    if (!sExternalDataAllowed)
        throw GASimpleException(GAException::kExternalStreamFile);
    GString name;
    if (!GetExternalFileName(mDict.Get(kF), name))
        return EmptyStream();
    if (!mDoc)
        throw GASimpleException(GAException::kExternalStreamFile);
    GPathName target;
    if (!ResolveExternalFileInside(mDoc->GetPathName().GetParent(), name, kMaxExternalFileSize,
                                   target))
        throw GASimpleException(GAException::kExternalStreamFile);
    return new GFileInStream(target);
}

GInStream* GAStreamNativeImp::OpenData(bool decode) {
    if (mLeftDocument)
        throw GAExLowLevelNative(GAException::kNoContainingDocument);
    if (mDataSource)
        return mDataSource->OpenData(decode);
    GetLength();
    std::unique_ptr<GInStream> raw(HasExternalData() ? OpenExternalData() : OpenRawWindow());
    raw->Rewind();
    if (!decode)
        return raw.release();
    GTable<GAFilter> filters;
    GetFilters(filters);
    GADocFactory& factory = DefaultFactory();
    return ApplyFilterChain(factory, raw.release(), filters);
}

bool GAStreamNativeImp::GetData(GBuffer& out) {
    out.SetLength(0);
    std::unique_ptr<GInStream> data(OpenData(true));
    GBuffer chunk;
    while (data->Read(chunk, 4096) > 0)
        out += chunk;
    return !GFilterStream::IsChainDamaged(*data);
}

void GAStreamNativeImp::GetFilters(GTable<GAFilter>& out) {
    DefaultFactory().GetFilters(mDict, out);
}

void GAStreamNativeImp::SetData(GInStream& data, const GTable<GAFilter>& filters, bool encoded) {
    // The data goes into the document's backing file, which only its factory reaches.
    GANativeObjectFactory* factory = dynamic_cast<GANativeObjectFactory*>(GetFactory());
    if (!factory)
        throw GAExLowLevelNative(GAException::kNoContainingDocument);
    // Clones read through this stream until they are flushed; they keep the data they were
    // cloned with.
    GANativeObjectFactory::FlushClonesOf(this);
    GInStream* stored = factory->StoreStreamData(GetContainerId(), mDict, data, encoded, filters);
    ReplaceRawData(new GPartialInStream(stored, 0, -1));
    MarkChanged();
}

void GAStreamNativeImp::ReplaceRawData(GPartialInStream* rawData) {
    delete mRawData;
    mRawData = rawData;
    mLength = -1;
    mCheckEnd = false;
    if (mDataSource) {
        mDataSource->Release();
        mDataSource = nullptr;
    }
}

GAStreamNativeImp* GAStreamNativeImp::GetDataOrigin() {
    return mDataSource ? mDataSource : this;
}

GAObject GAStreamNativeImp::CopyToDoc(uint32_t, const GADoc&, GSet<GAObjectImp*>* visited) {
    if (visited)
        visited->Add(this);
    throw GAExWrongObjectType();
}

void GAStreamNativeImp::DetachFromContainer() {
    GAObjectNativeImp::DetachFromContainer();
}

void GAStreamNativeImp::ReleaseContents() {
    if (GAObjectNativeImp* dict = NativePart(mDict))
        dict->ReleaseContents();
}

void GAStreamNativeImp::SetReference(uint32_t refWord, uint16_t generation) {
    GAObjectNativeImp::SetReference(refWord, generation);
    if (GAObjectNativeImp* dict = NativePart(mDict))
        dict->SetContainerNumber(refWord, generation);
}

void GAStreamNativeImp::SetContainerNumber(uint32_t refWord, uint16_t generation) {
    GAObjectNativeImp::SetContainerNumber(refWord, generation);
    if (GAObjectNativeImp* dict = NativePart(mDict))
        dict->SetContainerNumber(refWord, generation);
}

void GAStreamNativeImp::AppendDirectParts(GTable<GAObjectNativeImp*>& out) {
    if (GAObjectNativeImp* dict = NativePart(mDict))
        out.Append(dict);
}

bool GAStreamNativeImp::IsUnshared() {
    GAObjectNativeImp* dict = NativePart(mDict);
    return GetRefCount() == 1 && (!dict || dict->IsUnshared());
}

bool GAStreamNativeImp::CanSwapOut() {
    GAObjectNativeImp* dict = NativePart(mDict);
    return !dict || dict->CanSwapOut();
}

void GAStreamNativeImp::SetDoc(GADocImp* doc) {
    GAObjectNativeImp::SetDoc(doc);
    if (GAObjectNativeImp* dict = NativePart(mDict))
        dict->SetDoc(doc);
}

void GAStreamNativeImp::LeaveDocument() {
    GAObjectNativeImp::LeaveDocument();
    // The window reads the document's file or its temporary file, both closed with the load.
    delete mRawData;
    mRawData = nullptr;
    mLength = -1;
    if (mDataSource) {
        mDataSource->Release();
        mDataSource = nullptr;
    }
    mLeftDocument = true;
}

void GAStreamNativeImp::Decrypt(GAStandardSecurityHandler& handler) {
    if (mRawData && !HasExternalData() && !UsesIdentityCryptFilter(mDict)) {
        const int64_t length = GetLength();
        const GAObjectId id = GetContainerId();
        GPartialInStream* raw = mRawData;
        mRawData = nullptr;
        GInStream* deciphered = handler.OpenDecryptingStream(new GPartialInStream(raw, 0, length),
                                                             id.GetNumber(), id.mGeneration);
        mRawData = new GPartialInStream(deciphered, 0, -1);
        // AES adds an initialisation block and padding: the plain data is shorter than Length.
        const int32_t method = handler.GetStreamMethod();
        if (method == GAStandardSecurityHandler::kMethodAESV2 ||
            method == GAStandardSecurityHandler::kMethodAESV3)
            mLength = mRawData->SkipToEnd();
    }
    if (GAObjectNativeImp* dict = NativePart(mDict))
        dict->Decrypt(handler);
}

void GAStreamNativeImp::HashInto(GADuplicateHasher& hasher) {
    if (GAObjectNativeImp* dict = NativePart(mDict))
        dict->HashInto(hasher);
    // The bytes the file stores, as WriteBody writes them: a stream whose data lives in another
    // file is compared by what it holds itself, never by opening that file.
    std::unique_ptr<GInStream> data;
    if (HasExternalData() && mDataSource)
        data.reset(mDataSource->OpenRawWindow());
    else if (HasExternalData())
        data.reset(OpenRawWindow());
    else
        data.reset(OpenData(false));
    uint32_t h = 0;
    GBuffer chunk;
    while (data->Read(chunk, 1048576) > 0) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(chunk.Data());
        for (int32_t i = 0; i < chunk.Length(); ++i)
            h = (h >> 28) ^ (h << 4) ^ bytes[i];
    }
    hasher.Mix(h);
}

int64_t GAStreamNativeImp::WriteBody(GOutStream& out, const RenumberTable* renumber) {
    std::unique_ptr<GInStream> data;
    if (HasExternalData() && mDataSource) {
        data.reset(mDataSource->OpenRawWindow());
    } else if (HasExternalData()) {
        data.reset(OpenRawWindow());
    } else {
        data.reset(OpenData(false));
    }
    // The Length written must be that of the data written, also when the file ends before the
    // Length it states.
    const int64_t length = data->SkipToEnd();
    GAObjectNativeImp* dict = NativePart(mDict);
    int64_t stated = -1;
    try {
        stated = mDict.GetNumber(kLength).GetLong();
    } catch (const GException&) {
    }
    if (dict && stated != length) {
        GANumberNativeImp* number = new GANumberNativeImp(static_cast<double>(length));
        GAObject holder = GAObject::Attach(number);
        number->SetContainerNumber(dict->GetRefWord(), dict->GetGeneration());
        static_cast<GADictNativeImp*>(dict)->PutLoaded(kLength, number);
    }
    GAObjectId outputId;
    const GAStandardSecurityHandler* cipher = GetWriteCipher(outputId);
    if (cipher && !HasExternalData() && !UsesIdentityCryptFilter(mDict)) {
        data->Rewind();
        data.reset(
            cipher->EncryptStream(data.release(), outputId.GetNumber(), outputId.mGeneration));
        // AES adds an initialisation block and padding: the file states the enciphered length,
        // while the document keeps the length of its plain data.
        const int64_t enciphered = data->SkipToEnd();
        if (dict && enciphered != length)
            return WriteWithLength(out, renumber, *data, enciphered, length);
    }
    return WriteWithLength(out, renumber, *data, -1, -1);
}

int64_t GAStreamNativeImp::WriteWithLength(GOutStream& out, const RenumberTable* renumber,
                                           GInStream& data, int64_t written, int64_t kept) {
    GADictNativeImp* dict = static_cast<GADictNativeImp*>(NativePart(mDict));
    auto putLength = [&](int64_t value) {
        GANumberNativeImp* number = new GANumberNativeImp(static_cast<double>(value));
        GAObject holder = GAObject::Attach(number);
        number->SetContainerNumber(dict->GetRefWord(), dict->GetGeneration());
        dict->PutLoaded(kLength, number);
    };
    int64_t bytes = 0;
    if (written >= 0) {
        putLength(written);
        try {
            bytes = dict->WriteBody(out, renumber);
        } catch (...) {
            putLength(kept);
            throw;
        }
        putLength(kept);
    } else if (dict) {
        bytes = dict->WriteBody(out, renumber);
    }
    bytes += out.Write(GBuffer("\rstream\n"));
    data.Rewind();
    bytes += data.CopyTo(out);
    bytes += out.Write(GBuffer("\rendstream"));
    return bytes;
}
