#include "pdf/native/GAStreamNativeImp.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GOutStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADuplicateHasher.h"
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

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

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

std::string ToUtf8(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

// The path of a regular file inside folder that name (relative, without "..") names, or an
// empty path. Links are followed before the check, so they cannot lead out of the folder.
std::filesystem::path ResolveInside(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory())
        return {};
    for (const fs::path& piece : relative) {
        if (piece == "..")
            return {};
    }
    std::error_code error;
    const fs::path base = fs::canonical(fs::path(folder), error);
    if (error)
        return {};
    const fs::path target = fs::canonical(base / relative, error);
    if (error || !fs::is_regular_file(target, error) || error)
        return {};
    // The canonical target must still start with the canonical folder.
    auto baseIt = base.begin();
    auto targetIt = target.begin();
    for (; baseIt != base.end(); ++baseIt, ++targetIt) {
        if (targetIt == target.end() || *baseIt != *targetIt)
            return {};
    }
    const uintmax_t size = fs::file_size(target, error);
    if (error || size > uintmax_t(GAStreamNativeImp::kMaxExternalFileSize))
        return {};
    return target;
}

} // namespace

GAStreamNativeImp::GAStreamNativeImp(const GADict& dict, GPartialInStream* rawData)
    : GAObjectNativeImp(kNoContainer, 0), mDict(dict), mRawData(rawData), mLength(-1),
      mDataSource(nullptr) {}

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
        return length < 0 ? 0 : length;
    } catch (const GException&) {
        // A missing Length, one of another kind, or one whose object cannot be loaded.
        return 0;
    }
}

int64_t GAStreamNativeImp::GetLength() {
    if (mDataSource)
        return mDataSource->GetLength();
    if (mLength == -1)
        mLength = ReadLength();
    return mLength;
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
    GString folder;
    ToLongNativeString(mDoc->GetPathName().GetParent(), folder);
    const std::filesystem::path target = ResolveInside(ToUtf8(folder), ToUtf8(name));
    if (target.empty())
        throw GASimpleException(GAException::kExternalStreamFile);
    GString targetText;
    targetText.Assign(target.string().c_str(), GUtf8EncodingGet(), false);
    return new GFileInStream(GPathName(targetText));
}

GInStream* GAStreamNativeImp::OpenData(bool decode) {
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
    GInStream* stored = factory->StoreStreamData(GetContainerId(), mDict, data, encoded, filters);
    ReplaceRawData(new GPartialInStream(stored, 0, -1));
    MarkChanged();
}

void GAStreamNativeImp::ReplaceRawData(GPartialInStream* rawData) {
    delete mRawData;
    mRawData = rawData;
    mLength = -1;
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
    std::unique_ptr<GInStream> data(OpenData(false));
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
