#include "pdf/native/GADocNativeImp.h"

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/localization/GProgressSection.h"
#include "core/streams/GBufferedOutStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/streams/GMD5Context.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocWillSaveMessage.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GANativeRepairScanner.h"
#include "pdf/native/GANativeXRefParser.h"
#include "pdf/native/GANativeXRefUpdate.h"
#include "pdf/native/GASaveFileOperations.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAXRefOriginal.h"

#include <exception>
#include <limits>
#include <memory>
#include <string>

namespace {

GADocNativeImp::XRefUpdateMaker sXRefUpdateMaker = nullptr;
bool sKindFromOpenFile = true;

// The header is searched where the file layer accepts it: within its first bytes.
constexpr int32_t kHeaderSearchLength = 1048 + 16;
constexpr uint32_t kNumberMask = 0x1FFFFFFFu;
// The save writes through a buffer of 1 MiB.
constexpr int32_t kSaveBufferSize = 0x100000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads "major.minor" at text[pos]; false when no digits come. Values are capped, so that a
// hostile run of digits cannot overflow.
bool ParseVersion(const char* text, int32_t length, int32_t pos, int32_t& major, int32_t& minor) {
    int32_t a = 0;
    int32_t digits = 0;
    while (pos < length && IsDigit(text[pos])) {
        if (a < 100000)
            a = a * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0 || pos >= length || text[pos] != '.')
        return false;
    ++pos;
    int32_t b = 0;
    digits = 0;
    while (pos < length && IsDigit(text[pos])) {
        if (b < 100000)
            b = b * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0)
        return false;
    major = a;
    minor = b;
    return true;
}

bool IsHigher(int32_t major, int32_t minor, int32_t thanMajor, int32_t thanMinor) {
    return major > thanMajor || (major == thanMajor && minor > thanMinor);
}

// DocMDP's P rule for the signature restriction level.
void ApplyDocMDP(int32_t p, uint32_t& level) {
    if (p == 1)
        level = 0;
    else if (p == 2)
        level = level == 0 ? 0 : 2;
    else if (p == 3)
        level = level == GADocImp::kUnrestrictedModifications ? 3 : level;
    else
        level = 0;
}

void ApplyReferences(const GAObject& references, uint32_t& level) {
    if (!references->AsArray())
        return;
    const GAArray array(references);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject entry = array.Get(i);
        if (!entry->AsDict())
            continue;
        const GADict reference(entry);
        const GAObject method = reference.Get("TransformMethod");
        if (!method->AsName() || !GAName(method).EqualsChars("DocMDP"))
            continue;
        int32_t p = 2;
        const GAObject params = reference.Get("TransformParams");
        if (params->AsDict()) {
            const GAObject value = GADict(params).Get("P");
            if (value->AsNumber())
                p = GANumber(value).GetInt();
        }
        ApplyDocMDP(p, level);
    }
}

// Where the version text of the header lies: after the first "%PDF-" that is followed by one or
// two digits, a period and one or two digits.
bool FindHeaderVersionText(const GBuffer& head, int32_t& position, int32_t& width) {
    const char* text = head.Data();
    const int32_t length = head.Length();
    for (int32_t i = 0; i + 5 <= length; ++i) {
        if (text[i] != '%' || text[i + 1] != 'P' || text[i + 2] != 'D' || text[i + 3] != 'F' ||
            text[i + 4] != '-')
            continue;
        int32_t pos = i + 5;
        int32_t major = 0;
        while (pos < length && major < 2 && IsDigit(text[pos])) {
            ++pos;
            ++major;
        }
        if (major == 0 || pos >= length || text[pos] != '.')
            continue;
        ++pos;
        int32_t minor = 0;
        while (pos < length && minor < 2 && IsDigit(text[pos])) {
            ++pos;
            ++minor;
        }
        if (minor == 0)
            continue;
        position = i + 5;
        width = pos - position;
        return true;
    }
    return false;
}

// Writes the version over the header's version text of the file, padded with spaces to its
// width.
void WriteHeaderVersion(const GPathName& file, int32_t major, int32_t minor) {
    GBuffer head;
    {
        GFileInStream in(file);
        in.Read(head, kHeaderSearchLength);
    }
    int32_t position = 0;
    int32_t width = 0;
    if (!FindHeaderVersionText(head, position, width))
        throw GASimpleException(GAException::kHeaderVersionMissing);
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (text.size() > size_t(width))
        throw GASimpleException(GAException::kHeaderVersionUpdate);
    text.append(size_t(width) - text.size(), ' ');
    GFileOutStream out(file, 0);
    out.Skip(position);
    out.Write(GBuffer(text.data(), static_cast<int32_t>(text.size())));
    out.Close();
}

// The temporary file of a save lies beside the target, so that it can be renamed over it: the
// target's base name with every '.' made '_', then "_SavingDoc_XXXXX".
GPathName SavingPattern(const GPathName& target) {
    GString name = target.GetBaseName();
    name.ReplaceChar(0, u'.', u'_');
    name += GString("_SavingDoc_XXXXX");
    GPathName pattern = target.GetParent();
    pattern.AppendText(name);
    return pattern;
}

// Deletes the save's temporary file unless it became the target.
class TempFileGuard {
public:
    TempFileGuard(GASaveFileOperations& operations, const GPathName& path)
        : mOperations(operations), mPath(path) {}
    ~TempFileGuard() {
        if (!mPath.IsEmpty())
            mOperations.DeleteQuietly(mPath);
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    void Release() { mPath.Clear(); }

private:
    GASaveFileOperations& mOperations;
    GPathName mPath;
};

bool ChangesSecurity(const GADocSaveParams& params) {
    if (params.GetRemoveSecurity() || params.GetOwnerPassword() || params.GetUserPassword())
        return true;
    const GASecurityOptions* options = params.GetSecurityOptions();
    return options && !options->IsAllZero();
}

// The password that opens the file a save with new security wrote: its owner password, else
// its user password; empty without encryption.
GBuffer PasswordAfterSecurityChange(const GAStandardSecurityHandler* handler) {
    GBuffer password;
    if (!handler)
        return password;
    if (handler->GetOwnerPassword(password) && !password.IsEmpty())
        return password;
    password = GBuffer();
    handler->GetUserPassword(password);
    return password;
}

// Whether the trailer's Root, as stored, is a reference to an object the table has in use. A
// trailer without Root passes: the catalog is then looked for by the scan after opening.
bool RootIsListed(GAXRef& table) {
    auto* trailer = dynamic_cast<GADictNativeImp*>(table.GetTrailer().GetImp());
    if (!trailer)
        return true;
    static const GName rootKey("Root");
    for (int32_t slot = trailer->NextSlot(0); slot >= 0; slot = trailer->NextSlot(slot + 1)) {
        if (!(trailer->KeyAtSlot(slot) == rootKey))
            continue;
        GAObjectImp* root = trailer->StoredAtSlot(slot);
        if (!root || root->GetType() != GAObjectImp::kReference)
            return true;
        GAObjectId id;
        id.mRefWord = root->GetObjNum() & kNumberMask;
        id.mGeneration = root->GetGenNum();
        return table.IsInUse(id);
    }
    return true;
}

} // namespace

void GADocNativeImp::SetXRefUpdateMaker(XRefUpdateMaker maker) {
    sXRefUpdateMaker = maker;
}

void GADocNativeImp::SetKindFromOpenFile(bool on) {
    sKindFromOpenFile = on;
}

bool GADocNativeImp::IsKindFromOpenFile() {
    return sKindFromOpenFile;
}

GANativePDFFile* GADocNativeImp::OpenFileOfPath() const {
    const auto refuse = [this] {
        GExceptionContextScope context(mPath);
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    };
    if (!sKindFromOpenFile) {
        if (!mPath.IsFileNoThrow())
            refuse();
        return new GANativePDFFile(mPath);
    }
    if (mPath.IsRelative())
        refuse();
    std::unique_ptr<GANativePDFFile> file;
    try {
        file = std::make_unique<GANativePDFFile>(mPath);
    } catch (const GException&) {
        // What the path holds decides the failure, as when it was looked at first: nothing
        // there (or nothing that can be examined) cannot be opened as a document; a file that
        // is there (a link to nowhere among them) reports why it did not open.
        if (!mPath.IsFileNoThrow())
            refuse();
        throw;
    }
    if (file->IsFolder())
        refuse();
    return file.release();
}

GADocNativeImp::GADocNativeImp(const GPathName& path, const GBuffer& password, bool writable,
                               bool temporary)
    : GAObjectNativeImp(GAObjectId::kDirectBit, 0), mPath(path), mPassword(password), mOpenCount(0),
      mModified(false), mSavedModified(false), mWritable(writable), mTemporary(temporary),
      mWasRepaired(false), mModifiedDepth(0), mMajor(0), mMinor(0), mHeaderMajor(0),
      mHeaderMinor(0), mHeaderRewritePending(false), mSaveHint(0), mRemoveSecurity(false),
      mFactory(nullptr), mOwnsFactory(false), mFile(nullptr), mOwnsFile(false), mXRef(nullptr),
      mOwnsXRef(false), mRepair(nullptr), mOwnsRepair(false), mRepairScanFailed(false),
      mXRefRebuilt(false), mSaveTouchedDocument(false) {
    mDoc = this;
}

GADocNativeImp::~GADocNativeImp() {
    // The objects still cached refer to us; they go while we are whole.
    try {
        if (mFactory)
            mFactory->ReleaseUnusedObjects();
    } catch (const GException&) {
        // A destructor cannot report it; the memory goes below anyway.
    }
    DeleteResources();
    if (mTemporary)
        mPath.DeleteFileNoThrow();
}

void GADocNativeImp::DeleteResources() {
    if (mOwnsRepair)
        delete mRepair;
    mRepair = nullptr;
    mOwnsRepair = false;
    mRepairScanFailed = false;
    if (mOwnsFactory)
        delete mFactory;
    mFactory = nullptr;
    mOwnsFactory = false;
    if (mOwnsXRef)
        delete mXRef;
    mXRef = nullptr;
    mOwnsXRef = false;
    if (mOwnsFile)
        delete mFile;
    mFile = nullptr;
    mOwnsFile = false;
}

void GADocNativeImp::Save(const GADocSaveParams& params) {
    const GProgressSection progress(1.0);
    // The receivers and the release may drop every other reference; stay alive until done.
    const GADoc self(this);
    const GPathName target = params.IsEmpty() ? mPath : static_cast<const GPathName&>(params);
    CheckSaveTarget(target, (params.GetFlags() & GADocSaveParams::kIncremental) != 0);
    UpdateFileID();
    StampModificationDate();

    GADocSaveParams copy(params);
    static_cast<GPathName&>(copy) = target;
    MergeSaveSettings(copy);
    SendWillSave(copy);
    SendDocSignal(kSaveOrCloseSignal);

    // A new password, new permissions or none at all concern every object, and an update
    // appended to a file whose cross-reference had to be rebuilt could not chain to it: both
    // are written in full, as are the object-stream modes that rewrite every object.
    const bool incremental = (copy.GetFlags() & GADocSaveParams::kIncremental) != 0 &&
                             !ChangesSecurity(copy) && !mXRefRebuilt && mFactory &&
                             mFactory->IsIncrementalSave(copy);
    if (!incremental)
        copy.SetFlags(copy.GetFlags() & ~GADocSaveParams::kIncremental);

    mSaveTouchedDocument = false;
    try {
        GADoc(this).ApplyInfoDictPolicy();
        WriteSave(target, copy, incremental);
        mPath = target;
    } catch (...) {
        // A failure before the driver ran leaves the document as it was, changes and all.
        if (mSaveTouchedDocument || !mFactory)
            ReloadAfterFailure();
        throw;
    }
    std::exception_ptr reloadError;
    if (!mFactory) {
        try {
            Load();
        } catch (const GException&) {
            reloadError = std::current_exception();
        }
    }
    AfterSave(incremental);
    GSignal<GADocDidSaveMessage>::Get(kDidSaveSignal)->Send(GADocDidSaveMessage{self, 0, false});
    if (reloadError)
        std::rethrow_exception(reloadError);
}

void GADocNativeImp::StampModificationDate() {
    try {
        ApplyDateStamps();
    } catch (const GAException& e) {
        // A document opened read-only cannot make the Info dictionary that the date would go
        // into: its full save goes on without the stamp rather than not at all.
        if (e.GetErrorId() != GAException::kCreateInReadOnlyDocument)
            throw;
    }
}

void GADocNativeImp::CheckSaveTarget(const GPathName& target, bool incrementalRequested) {
    target.CheckAbsolutePath();
    const bool sameFile = target == mPath || target.IsSameFile(mPath);
    if (incrementalRequested && !mWritable && sameFile)
        throw GASimpleException(GAException::kIncrementalSaveOfReadOnly);
    if (!target.IsFileNoThrow())
        return;
    // Another process holding the file is seen by its advisory lock: nothing else marks a file
    // in use here.
    if (!target.IsWritable() || (!sameFile && GASaveFileOperations::Get().IsInUse(target)))
        throw GASimpleException(GAException::kSaveToReadOnlyOrInUse);
}

void GADocNativeImp::MergeSaveSettings(GADocSaveParams& params) {
    if (params.GetRemoveSecurity())
        return;
    if (mRemoveSecurity) {
        params.SetRemoveSecurity(true);
        return;
    }
    if (!params.GetSecurityOptions() && mSaveOptions)
        params.SetSecurityOptions(*mSaveOptions);
    if (!params.GetOwnerPassword() && mOwnerPasswordForSave)
        params.SetOwnerPassword(*mOwnerPasswordForSave);
    if (!params.GetUserPassword() && mUserPasswordForSave)
        params.SetUserPassword(*mUserPasswordForSave);
}

void GADocNativeImp::SendWillSave(const GADocSaveParams& params) {
    // Everything but the passwords: receivers outside the save have no business with them.
    GADocSaveParams announced(params, params.GetFlags(), params.GetOption1(), params.GetOption2());
    announced.SetValue(params.GetValue());
    if (const GASecurityOptions* options = params.GetSecurityOptions())
        announced.SetSecurityOptions(*options);
    announced.SetRemoveSecurity(params.GetRemoveSecurity());
    announced.SetObjectStreamMode(params.GetObjectStreamMode());
    GSignal<GADocWillSaveMessage>::Get(kWillSaveSignal)
        ->Send(GADocWillSaveMessage{GADoc(this), announced});
}

void GADocNativeImp::WriteSave(const GPathName& target, const GADocSaveParams& params,
                               bool incremental) {
    if (!mFactory || !mFile)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    GASaveFileOperations& operations = GASaveFileOperations::Get();
    const bool sameFile = target == mPath || target.IsSameFile(mPath);
    // Whatever the kind of save, the output is a new file beside the target that replaces it in
    // one rename once it is complete and on the disk: a failure at any step leaves the target
    // (and the document's own file) as it was. An update is appended to a copy of the
    // document's file for the same reason, rather than to the file itself.
    const GPathName file = GAFollowLinks(target);
    GPathName temporary;
    operations.CreateTempFile(SavingPattern(file), temporary);
    TempFileGuard guard(operations, temporary);
    GBuffer password = mPassword;
    {
        const GProgressSection writing(0.9);
        int64_t offsetBase = 0;
        if (incremental) {
            const int64_t originalLength = mFile->GetSize();
            operations.CopyContents(mPath, temporary);
            // Positions count from "%PDF-", wherever the original header stands.
            offsetBase = originalLength - mFile->GetHeaderOffset();
        }
        const std::unique_ptr<GOutStream> output = operations.OpenForAppend(temporary);
        GBufferedOutStreamDecorator out(*output, kSaveBufferSize);
        // From here on the document in memory may differ from its file (the trailer, the
        // security handler): a failure reloads it from the file.
        mSaveTouchedDocument = true;
        mFactory->Save(out, offsetBase, params);
        out.Flush();
        output->Flush();
        if (!incremental && ChangesSecurity(params))
            password = PasswordAfterSecurityChange(mFactory->GetSecurityHandler());
    }
    if (incremental && mHeaderRewritePending)
        WriteHeaderVersion(temporary, mMajor, mMinor);
    operations.SyncFile(temporary);

    const GProgressSection replacing(0.1);
    ReleaseResources();
    operations.TakeMode(temporary, file);
    operations.ReplaceFile(temporary, file);
    guard.Release();
    mPassword = password;
    try {
        operations.SyncFolder(file.GetParent());
    } catch (const GException&) {
        // The file is in place; only the moment its entry reaches the disk is uncertain.
    }
    if (mTemporary && !sameFile)
        operations.DeleteQuietly(mPath);
}

void GADocNativeImp::ReloadAfterFailure() {
    // The save may have changed the document's trailer and security in memory before it
    // failed: the file, which is as it was, is the truth again. The save's own exception is
    // what the caller learns.
    try {
        if (mFactory)
            ReleaseResources();
    } catch (const GException&) {
    }
    DeleteResources();
    try {
        Load();
    } catch (const GException&) {
    }
}

void GADocNativeImp::AfterSave(bool incremental) {
    mTemporary = false;
    ClearNewFileIDRequest();
    mModified = false;
    if (incremental) {
        // The header was patched in the output before it replaced the target.
        if (mHeaderRewritePending) {
            mHeaderMajor = mMajor;
            mHeaderMinor = mMinor;
            mHeaderRewritePending = false;
        }
    } else {
        mHeaderRewritePending = false;
        mHeaderMajor = 0;
        mHeaderMinor = 0;
    }
    mSaveOptions.reset();
    mOwnerPasswordForSave.reset();
    mUserPasswordForSave.reset();
    mRemoveSecurity = false;
    InvalidatePermissions();
}

void GADocNativeImp::UpdateFileID() {
    GMD5Context context;
    GMD5Init(context);
    GBuffer date;
    GDate(true).ToPDFString(date);
    GMD5Update(context, date.Data(), static_cast<uint32_t>(date.Length()));
    GBuffer pathBytes;
    GString::EncodeWithFirstFitting(mPath.GetString(), pathBytes, GTable<GEncoding*>());
    GMD5Update(context, pathBytes.Data(), static_cast<uint32_t>(pathBytes.Length()));
    const GAObject info = GetInfo();
    if (info->AsDict()) {
        GADictIterator it{GADict(info)};
        GAObject value;
        while (it.NextValue(value)) {
            if (!value->AsString())
                continue;
            const GBuffer bytes = GAString(value).GetBytes();
            GMD5Update(context, bytes.Data(), static_cast<uint32_t>(bytes.Length()));
        }
    }
    unsigned char digest[16];
    GMD5Final(digest, context);
    const GBuffer id(digest, 16);

    const GADoc doc(this);
    GAString second(doc, id, kCreateDirect);
    second.SetWriteAsHex(true);
    const GADict trailer = GetTrailer();
    const GAObject ids = trailer.Get("ID");
    const GAStandardSecurityHandler* security = mFactory ? mFactory->GetSecurityHandler() : nullptr;
    // A request for new identifiers changes the first one too, except in an encrypted file: its
    // keys stay bound to the identifier it was opened with.
    const bool newFirst = IsNewFileIDRequested() && !security;
    if (ids->AsArray() && GAArray(ids).GetCount() >= 2) {
        GAArray(ids).Put(1, second);
        if (newFirst) {
            GAString first(doc, id, kCreateDirect);
            first.SetWriteAsHex(true);
            GAArray(ids).Put(0, first);
        }
        return;
    }
    // An encrypted file's keys were made with the first identifier it was opened with (empty
    // when it had none), and a save that keeps or changes its passwords makes the new keys from
    // that same identifier: the saved file must carry it, or no password opens it. A direct
    // object has one container: the first entry is a copy of its own.
    GAString first(doc, security ? security->GetFileId() : id, kCreateDirect);
    first.SetWriteAsHex(true);
    GAArray array(doc, kCreateDirect);
    array.Append(first);
    array.Append(second);
    trailer.Put("ID", array);
}

void GADocNativeImp::PatchHeaderVersion() {
    WriteHeaderVersion(mPath, mMajor, mMinor);
    mHeaderMajor = mMajor;
    mHeaderMinor = mMinor;
    mHeaderRewritePending = false;
}
GAPDFFile* GADocNativeImp::GetPDFFile() {
    return mFile;
}

void GADocNativeImp::NoteDamage(const GLocalizedMessage& note) {
    if (mDamageCount < kMaxDamageNotes)
        mDamageNotes.Append(note);
    if (mDamageCount < std::numeric_limits<int32_t>::max())
        ++mDamageCount;
}

void GADocNativeImp::Load() {
    // What the last load found is found again, if still there.
    mDamageNotes.RemoveAll();
    mDamageCount = 0;
    try {
        mFile = OpenFileOfPath();
        mOwnsFile = true;
        ReadXRef();
        if (mWritable && sXRefUpdateMaker) {
            // The maker takes the original over only when it succeeds; until then it is ours.
            GAXRef* update = sXRefUpdateMaker(static_cast<GAXRefOriginal*>(mXRef));
            mXRef = update;
            mOwnsXRef = true;
        }
        mFactory = new GANativeObjectFactory(this, mXRef);
        mOwnsFactory = true;
        mFactory->SetRepairStreamSource([this](uint32_t number, uint16_t generation) -> GInStream* {
            // A file the scan cannot read has no better place for the object: it is missing,
            // which loads as null.
            GANativeRepairScanner* scan = nullptr;
            try {
                scan = GetRepairScan();
            } catch (const GException&) {
                return nullptr;
            }
            return scan->GetStreamAtObject(number, generation).release();
        });
        mFactory->SetOpenPassword(mPassword);
        mFactory->SetWritable(mWritable);
        if (!mTemporary)
            RepairRootEntry();
    } catch (...) {
        DeleteResources();
        throw;
    }
}

void GADocNativeImp::ReadXRef() {
    std::unique_ptr<GAXRefOriginal> original;
    mXRefRebuilt = false;
    try {
        original = std::make_unique<GAXRefOriginal>(mFile, -1);
        GANativeXRefParser parser(this, *original);
        parser.ReadAllSections();
        // A Root that the sections do not list would leave the document without a catalog:
        // they do not describe the file (a Prev chain broke off early, say), and the scan
        // finds what they miss.
        if (!RootIsListed(*original))
            throw GASimpleException(GAException::kCorruptXRef);
    } catch (const GException&) {
        // The table as the file states it is unusable; the scan rebuilds it silently, and only
        // a failure of the scan itself reaches the caller.
        original.reset();
        original = GetRepairScan()->BuildXRef();
        if (!original)
            throw GASimpleException(GAException::kParserError);
        mXRefRebuilt = true;
    }
    mXRef = original.release();
    mOwnsXRef = true;
}

void GADocNativeImp::RepairRootEntry() {
    const GADict& trailer = mXRef->GetTrailer();
    if (!trailer.IsValid() || !trailer->AsDict() ||
        (trailer.HasKey("Root") && RootIsListed(*mXRef)))
        return;
    GAObjectId catalog;
    if (!GetRepairScan()->GetLastCatalog(catalog))
        return;
    trailer.Put("Root", GAObject::Attach(new GANativeIndirectReference(
                            catalog.mRefWord & kNumberMask, catalog.mGeneration, this)));
}

GANativeRepairScanner* GADocNativeImp::GetRepairScan() {
    if (!mRepair) {
        // The scan reads the whole file: once it failed it is not tried again for every missing
        // object.
        if (!mFile || mRepairScanFailed)
            throw GASimpleException(GAException::kParserError);
        try {
            mRepair = new GANativeRepairScanner(this, mFile);
        } catch (const GException&) {
            mRepairScanFailed = true;
            throw;
        }
        mOwnsRepair = true;
    }
    return mRepair;
}

void GADocNativeImp::EnterEncryptedObjectStreams() {
    if (!mRepair || !mXRefRebuilt || !mFactory || !mXRef)
        return;
    // New objects may already hold the numbers above the file's: the table stays as it is.
    auto* update = dynamic_cast<GANativeXRefUpdate*>(mXRef);
    if (update && update->HasHandedOutNumbers())
        return;
    GAXRefOriginal* original = mXRef->GetOriginal();
    if (!original)
        return;
    mRepair->EnterEncryptedObjectStreams(*mFactory, *original);
    if (update)
        update->TakeOriginalNumbers();
}

GAStandardSecurityHandler* GADocNativeImp::GetSecurityHandler() const {
    return mFactory ? mFactory->GetSecurityHandler() : nullptr;
}

GADict GADocNativeImp::GetTrailer() {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    return mFactory->GetTrailer();
}

void GADocNativeImp::Open() {
    if (!mFactory) {
        if (mScratchDeleted) {
            // Its unsaved contents went with the file: the document is new again.
            GFileOutStream out(mPath, 1);
            out.Write(GBuffer(GADocNativeFactory::kNewDocumentTemplate,
                              GADocNativeFactory::kNewDocumentSize));
            out.Flush();
            out.Close();
            mScratchDeleted = false;
            mTemporary = true;
        }
        Load();
    }
    GetTrailer();
    ++mOpenCount;
    if (mOpenCount == 1 && mMajor == 0) {
        int32_t major = 0;
        int32_t minor = 0;
        GetVersion(major, minor);
        SetVersionAtOpen(major, minor);
    }
}

void GADocNativeImp::SendDocSignal(int32_t id) {
    GSignal<GADoc>::Get(id)->Send(GADoc(this));
}

void GADocNativeImp::Close() {
    if (mOpenCount <= 0 || --mOpenCount > 0)
        return;
    // The receivers and the release may drop every other reference; stay alive until done.
    const GADoc self(this);
    SendDocSignal(kCloseBeginsSignal);
    SendDocSignal(kSaveOrCloseSignal);
    ReleaseResources();
    if (mTemporary) {
        mTemporary = false;
        mScratchDeleted = true;
        mPath.DeleteFileNoThrow();
    }
    SendDocSignal(kClosedSignal);
}

void GADocNativeImp::ReleaseContents() {
    while (mOpenCount > 0)
        Close();
}

void GADocNativeImp::ReleaseResources() {
    ReleaseDateStamps();
    if (mFactory)
        mFactory->ReleaseUnusedObjects();
    mWasRepaired = mWasRepaired || mRepair != nullptr;
    DeleteResources();
    InvalidatePermissions();
}

void GADocNativeImp::ReadHeaderVersion() {
    mHeaderMajor = 1;
    mHeaderMinor = 4;
    GBuffer head;
    if (mFile) {
        std::unique_ptr<GInStream> in(mFile->NewStreamAt(0));
        if (!in || in->Read(head, kHeaderSearchLength) <= 0)
            return;
    } else {
        GFileInStream in(mPath);
        if (in.Read(head, kHeaderSearchLength) <= 0)
            return;
    }
    const char* text = head.Data();
    const int32_t length = head.Length();
    for (int32_t i = 0; i + 5 <= length; ++i) {
        if (text[i] == '%' && text[i + 1] == 'P' && text[i + 2] == 'D' && text[i + 3] == 'F' &&
            text[i + 4] == '-') {
            int32_t major = 0;
            int32_t minor = 0;
            if (ParseVersion(text, length, i + 5, major, minor)) {
                mHeaderMajor = major;
                mHeaderMinor = minor;
            }
            return;
        }
    }
}

void GADocNativeImp::GetHeaderVersion(int32_t& major, int32_t& minor) {
    if (mHeaderMajor == 0)
        ReadHeaderVersion();
    if (mHeaderRewritePending) {
        major = mMajor;
        minor = mMinor;
    } else {
        major = mHeaderMajor;
        minor = mHeaderMinor;
    }
}

bool GADocNativeImp::GetCatalogVersion(int32_t& major, int32_t& minor) {
    // A catalog that cannot be read has no say in the version; the document stays usable.
    try {
        static const GName kRoot("Root");
        static const GName kVersion("Version");
        const GAObject root = GetTrailer().Get(kRoot);
        if (!root->AsDict())
            return false;
        const GAObject version = GADict(root).Get(kVersion);
        if (!version->AsName())
            return false;
        const GBuffer text = GAName(version).GetValue();
        return ParseVersion(text.Data(), text.Length(), 0, major, minor);
    } catch (const GAException&) {
        return false;
    }
}

void GADocNativeImp::GetVersion(int32_t& major, int32_t& minor) {
    if (mMajor == 0) {
        int32_t effectiveMajor = 1;
        int32_t effectiveMinor = 4;
        // An open file has its header even when its path has gone since.
        if ((sKindFromOpenFile && mFile) || mPath.IsFileNoThrow()) {
            GetHeaderVersion(effectiveMajor, effectiveMinor);
            int32_t catalogMajor = 0;
            int32_t catalogMinor = 0;
            if (mFactory && GetCatalogVersion(catalogMajor, catalogMinor) &&
                IsHigher(catalogMajor, catalogMinor, effectiveMajor, effectiveMinor)) {
                effectiveMajor = catalogMajor;
                effectiveMinor = catalogMinor;
            }
            if (effectiveMajor == 0)
                throw GASimpleException(GAException::kHeaderVersionMissing);
        }
        mMajor = effectiveMajor;
        mMinor = effectiveMinor;
    }
    major = mMajor;
    minor = mMinor;
}

void GADocNativeImp::SetVersion(int32_t major, int32_t minor) {
    const GADict root = GetRoot();
    const bool above13 = major > 1 || (major == 1 && minor > 3);
    if (above13) {
        GBuffer text(major);
        text += GBuffer(".");
        text += GBuffer(minor);
        const GAObject current = root.Get("Version");
        if (!current->AsName() || !GAName(current).Equals(text)) {
            root.Put("Version", GAName(GADoc(this), text, kCreateDirect));
            mModified = true;
        }
    } else if (root.HasKey("Version")) {
        root.Remove("Version");
        mModified = true;
    }
    int32_t headerMajor = 0;
    int32_t headerMinor = 0;
    if (mHeaderMajor == 0)
        ReadHeaderVersion();
    headerMajor = mHeaderMajor;
    headerMinor = mHeaderMinor;
    const bool catalogSpeaks =
        root.HasKey("Version") && !IsHigher(headerMajor, headerMinor, major, minor);
    if (GetParams().mWriteHeaderVersion != 1 && catalogSpeaks) {
        // The catalog carries the version; the header may stay older.
    } else if (major != headerMajor || minor != headerMinor) {
        mModified = true;
        mHeaderRewritePending = true;
    }
    mMajor = major;
    mMinor = minor;
}

GADict GADocNativeImp::GetRoot() {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    return mFactory->GetRoot();
}

GAObject GADocNativeImp::GetInfo() {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    return mFactory->GetInfo();
}

bool GADocNativeImp::HasInfo() {
    return GetTrailer().Get("Info")->AsDict() != nullptr;
}

GADict GADocNativeImp::GetOrCreateInfo() {
    const GADict trailer = GetTrailer();
    const GAObject info = trailer.Get("Info");
    if (info->AsDict())
        return GADict(info);
    GADict created(GADoc(this), kCreateIndirect);
    trailer.Put("Info", created);
    return created;
}

bool GADocNativeImp::RemoveInfo() {
    const GADict trailer = GetTrailer();
    if (!trailer.HasKey("Info"))
        return false;
    trailer.Remove("Info");
    return true;
}

GAObject GADocNativeImp::GetObject(uint32_t objectNumber) {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    const uint32_t number = objectNumber & kNumberMask;
    return mFactory->GetObject(number, mFactory->GetGenerationOf(number));
}

void GADocNativeImp::PushModifiedState() {
    if (mModifiedDepth++ == 0)
        mSavedModified = mModified;
}

void GADocNativeImp::PopModifiedState() {
    if (mModifiedDepth <= 0)
        return;
    if (--mModifiedDepth == 0)
        mModified = mSavedModified;
}

void GADocNativeImp::GetFileIDs(GBuffer& first, GBuffer& second) {
    ReadFileIDs(GetTrailer(), first, second);
}

void GADocNativeImp::SetFileIDs(const GBuffer& first, const GBuffer& second) {
    const GADoc doc(this);
    GAString a(doc, first, kCreateDirect);
    a.SetWriteAsHex(true);
    GAString b(doc, second, kCreateDirect);
    b.SetWriteAsHex(true);
    const GADict trailer = GetTrailer();
    const GAObject ids = trailer.Get("ID");
    if (ids->AsArray() && GAArray(ids).GetCount() >= 2) {
        const GAArray array(ids);
        array.Put(0, a);
        array.Put(1, b);
        return;
    }
    GAArray array(doc, kCreateDirect);
    array.Append(a);
    array.Append(b);
    trailer.Put("ID", array);
}

FileTypeEntry* GADocNativeImp::GetFileType() {
    return mPath.GetFileType();
}

void GADocNativeImp::SetFileType(FileTypeEntry* fileType) {
    mPath.SetFileType(fileType, false);
}

bool GADocNativeImp::WasRepaired() {
    return mWasRepaired || mRepair != nullptr;
}

bool GADocNativeImp::IsLinearized() {
    if (!mFactory || !mFile)
        return false;
    try {
        const GAObject dict = mFactory->GetLinearizationDict();
        if (!dict.IsValid() || !dict->AsDict())
            return false;
        const GAObject length = GADict(dict).Get("L");
        return length->AsNumber() && GANumber(length).GetReal() == double(mFile->GetSize());
    } catch (const GAException&) {
        return false;
    }
}

bool GADocNativeImp::IsEncrypted() {
    return GetTrailer().HasKey("Encrypt");
}

int32_t GADocNativeImp::GetEncryptionKind() {
    const GAStandardSecurityHandler* handler = GetSecurityHandler();
    if (!handler)
        return 1;
    const GBuffer& filter = handler->GetFilter();
    if (filter.Length() != 8 || std::string(filter.Data(), 8) != "Standard")
        return 2;
    const int32_t v = handler->GetVersion();
    const int32_t r = handler->GetRevision();
    const int32_t key = handler->GetKeyLength();
    const bool keyRC4 = key >= 5 && key <= 16;
    const bool aes128 = handler->GetStreamMethod() == GAStandardSecurityHandler::kMethodAESV2 ||
                        handler->GetStringMethod() == GAStandardSecurityHandler::kMethodAESV2;
    const bool aes256 = handler->GetStreamMethod() == GAStandardSecurityHandler::kMethodAESV3 ||
                        handler->GetStringMethod() == GAStandardSecurityHandler::kMethodAESV3;
    if (v == 0 || v == 1)
        return 8;
    if (v == 2 && (r == 2 || r == 3) && keyRC4)
        return 16;
    if (v == 3 && keyRC4)
        return 16;
    if (v == 4 && r == 4)
        return aes128 ? 64 : 32;
    if (v == 5 && r == 6 && aes256)
        return 128;
    return 4;
}

void GADocNativeImp::GetSecurityFilterName(GBuffer& out) {
    const GAStandardSecurityHandler* handler = GetSecurityHandler();
    out = handler ? handler->GetFilter() : GBuffer();
}

void GADocNativeImp::SetPassword(const GBuffer& password) {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    mFactory->SetPassword(password);
    InvalidatePermissions();
}

void GADocNativeImp::EncryptString(GBuffer& bytes, const GAObjectId& id) {
    if (const GAStandardSecurityHandler* handler = GetSecurityHandler())
        handler->EncryptString(bytes, id.mRefWord & kNumberMask, id.mGeneration);
}

void GADocNativeImp::DecryptString(GBuffer& bytes, const GAObjectId& id) {
    if (const GAStandardSecurityHandler* handler = GetSecurityHandler())
        handler->DecryptString(bytes, id.mRefWord & kNumberMask, id.mGeneration);
}

int64_t GADocNativeImp::GetObjectOffsetInRevision(const GAObjectId& id, int32_t revision) {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    return mFactory->GetObjectOffsetInRevision(
        GAObjectId{id.mRefWord & kNumberMask, id.mGeneration}, revision);
}

int64_t GADocNativeImp::GetObjectOffset(const GAObjectId& id) {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    return mFactory->GetObjectOffset(id);
}

void GADocNativeImp::GetRevisionOffsets(GTable<int64_t>& out) {
    if (!mFactory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    mFactory->GetRevisionOffsets(out);
}

void GADocNativeImp::SetUserPasswordForSave(const GBuffer& password) {
    mUserPasswordForSave = std::make_unique<GBuffer>(password);
    InvalidatePermissions();
}

void GADocNativeImp::SetOwnerPasswordForSave(const GBuffer& password) {
    mOwnerPasswordForSave = std::make_unique<GBuffer>(password);
}

void GADocNativeImp::SetSaveSecurityOptions(const GASecurityOptions& options) {
    mSaveOptions = std::make_unique<GASecurityOptions>(options);
}

GAObjectFactory* GADocNativeImp::GetObjectFactory() {
    return mFactory;
}

uint32_t GADocNativeImp::ComputeSignatureLevel() {
    uint32_t level = kUnrestrictedModifications;
    const GAObject root = GetTrailer().Get("Root");
    if (!root->AsDict())
        return level;
    const GADict catalog(root);
    const GAObject perms = catalog.Get("Perms");
    if (perms->AsDict()) {
        const GAObject docMDP = GADict(perms).Get("DocMDP");
        if (docMDP->AsDict())
            ApplyReferences(GADict(docMDP).Get("Reference"), level);
        return level;
    }
    const GAObject form = catalog.Get("AcroForm");
    if (!form->AsDict())
        return level;
    const GAObject fields = GADict(form).Get("Fields");
    if (!fields->AsArray())
        return level;
    const GAArray array(fields);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject field = array.Get(i);
        if (!field->AsDict())
            continue;
        const GADict dict(field);
        const GAObject type = dict.Get("FT");
        if (!type->AsName() || !GAName(type).EqualsChars("Sig"))
            continue;
        const GAObject lock = dict.Get("Lock");
        if (lock->AsDict()) {
            const GAObject p = GADict(lock).Get("P");
            if (p->AsNumber())
                ApplyDocMDP(GANumber(p).GetInt(), level);
        }
        const GAObject value = dict.Get("V");
        if (value->AsDict())
            ApplyReferences(GADict(value).Get("Reference"), level);
    }
    return level;
}

void GADocNativeImp::ComputePermissions() {
    if (ArePermissionsValid())
        return;
    int32_t r = 0;
    uint32_t p = 0;
    bool owner = true;
    const GAObject encrypt = GetTrailer().Get("Encrypt");
    if (!encrypt.IsNull()) {
        if (encrypt->AsDict()) {
            const GADict dict(encrypt);
            const GAObject pValue = dict.Get("P");
            if (pValue->AsNumber())
                p = static_cast<uint32_t>(GANumber(pValue).GetInt()) & 0xFFFFu;
            const GAObject rValue = dict.Get("R");
            if (rValue->AsNumber())
                r = GANumber(rValue).GetInt();
        }
        if (const GAStandardSecurityHandler* handler = GetSecurityHandler())
            owner = handler->IsOwnerAuthenticated();
    }
    SetPermissions(MapPermissions(r, p, owner, ComputeSignatureLevel()));
}

GAObject GADocNativeImp::CopyToDoc(uint32_t, const GADoc&, GSet<GAObjectImp*>*) {
    return GAObject::Attach(nullptr);
}

GAObject GADocNativeImp::Clone(GACloneStrategy&, const GADoc&) {
    return GAObject::Attach(nullptr);
}

GADoc GADocNativeImp::GetDoc() const {
    return GADoc(const_cast<GADocNativeImp*>(this));
}
