// The document's metadata operations: /Info and XMP by document-information key, the metadata
// priority, Trapped, and keeping both places in agreement.
#include "model/GODocument.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOInfoKeys.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPToolkit.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

namespace {

// The priority says which side wins when both /Info and XMP hold a value. Undetermined means that
// ResolveMetadataPriority must still compare the dates. Under XMP priority /Info still supplies a
// value that XMP lacks, and under /Info priority XMP does the same for /Info.
constexpr int32_t kMetadataPriorityInfo = 0;
constexpr int32_t kMetadataPriorityUndetermined = 1;
constexpr int32_t kMetadataPriorityXMP = 2;
constexpr int32_t kTrappedNotSet = 1;
constexpr int32_t kTrappedTrue = 2;
constexpr int32_t kTrappedFalse = 3;
constexpr int32_t kXMPMetadataError = 1119500;
constexpr int32_t kNoDocumentPermission = 1122100;
constexpr int32_t kNoAnnotationPermission = 1122101;
// Checked through RequirePermission by SetDocumentInfo and SetTrapped before they write to XMP or
// /Info.
constexpr uint32_t kChangeDocumentMask = 0x04;

// The keys are statics inside functions, so each is built on first use and does not depend on the
// initialisation order of other translation units.
const GName& MetadataKeyAuthor() {
    static const GName key("Author");
    return key;
}
const GName& MetadataKeyKeywords() {
    static const GName key("Keywords");
    return key;
}
const GName& MetadataKeyModDate() {
    static const GName key("ModDate");
    return key;
}
const GName& MetadataKeyMetadataDate() {
    static const GName key("MetadataDate");
    return key;
}

// The keys synchronised one by one, in this order; Author and Trapped have steps of their own.
const GName* const* SynchronisedInfoKeys(int32_t& count) {
    // The key array, the pointer array and the count must change together: a ninth key needs an
    // entry in both arrays and a count of 9. Being static, both arrays outlive the call, so the
    // returned pointer stays valid.
    static const GName keys[] = {"CreationDate", "Subject", "Creator", "Keywords",
                                 "Producer",     "ModDate", "Title",   "Copyright"};
    static const GName* const pointers[] = {&keys[0], &keys[1], &keys[2], &keys[3],
                                            &keys[4], &keys[5], &keys[6], &keys[7]};
    count = 8;
    return pointers;
}

GBuffer MetadataBytes(const GString& text) {
    return text.Encode(GUtf8EncodingGet());
}

// Leaves the date alone when the text does not parse.
void ReadMetadataDate(const GString& text, GDate& date) {
    date.FromPDFString(MetadataBytes(text));
}

// Text that equals neither word, empty text included, counts as not set. The code therefore cannot
// tell a missing entry from an unknown one; callers that care look at the read result as well.
int32_t TrappedCodeOf(const GBuffer& bytes) {
    if (bytes == GBuffer("True"))
        return kTrappedTrue;
    if (bytes == GBuffer("False"))
        return kTrappedFalse;
    return kTrappedNotSet;
}

// Empty text stands for "not set" and deletes the property instead of storing an empty one. The
// namespace is registered before the write so that the toolkit knows the prefix of the new
// property.
void WriteTrappedToXMP(GOXMPMetadata& xmp, const GString& text) {
    if (text.IsEmpty()) {
        xmp.DeleteProperty(kInfoNamespacePDF, "Trapped");
        return;
    }
    xmp.RegisterNamespace(kInfoNamespacePDF, "pdf:");
    xmp.SetText(kInfoNamespacePDF, "Trapped", text);
}

// /Info holds Trapped as a name object, not a string, which is why it does not go through
// WriteInfoValue. Empty bytes remove the entry.
void WriteTrappedToInfo(const GADoc& doc, const GBuffer& bytes) {
    const GADict info = doc.GetDocImp()->GetOrCreateInfo();
    if (bytes.IsEmpty())
        info.Remove("Trapped");
    else
        info.Put("Trapped", GAName(doc, bytes, GAObjectImp::kCreateDirect));
}

// A write of a synchronisation: in tolerant mode its failure leaves that side as it was.
template <class Write>
void SyncWrite(bool tolerant, Write write) {
    // Each side gets its own call, so a failed XMP write does not keep the /Info write from
    // running in tolerant mode. Exceptions that are not a GException pass through in both modes.
    try {
        write();
    } catch (const GException&) {
        if (!tolerant)
            throw;
    }
}

// Sets the flag for the life of the guard and gives back the value it had.
class MetadataFlagGuard {
public:
    explicit MetadataFlagGuard(bool& flag) : mFlag(flag), mBefore(flag) { mFlag = true; }
    // Restoring the earlier value instead of false keeps an outer guard in force when guards on
    // the same flag are nested.
    ~MetadataFlagGuard() { mFlag = mBefore; }
    MetadataFlagGuard(const MetadataFlagGuard&) = delete;
    MetadataFlagGuard& operator=(const MetadataFlagGuard&) = delete;

private:
    bool& mFlag;
    bool mBefore;
};

} // namespace

bool GODocument::HasLowLevelDoc() const {
    return mDoc.IsValid() && !mDoc.IsNull();
}

void GODocument::AttachToXMP(GOXMPMetadata& xmp) {
    // GetXMPMetadata and SaveXMPMetadata come through here on every use, so the check keeps the
    // document from being attached to the same object again and again.
    if (GetSubjects().IndexOf(&xmp) < 0)
        xmp.Attach(this, 0);
}

void GODocument::DetachFromXMP() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr || !HasLowLevelDoc())
        return;
    if (GOXMPMetadata* xmp = factory->GetXMPMetadata(mDoc, false, false))
        xmp->Detach(this);
}

// Both members go together: LoadXMPMetadata reuses the parsed packet as long as the remembered
// stream equals the one in the catalog.
void GODocument::ClearXMPCache() {
    mXMPParsed.reset();
    mXMPStream = GAObject();
}

GOXMPMetadata* GODocument::GetXMPMetadata(bool create) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Without the XMP toolkit running (a factory installed without the model's start) there is
    // no XMP object to be had.
    if (factory == nullptr || !HasLowLevelDoc() || GetXMPStartCount() == 0)
        return nullptr;
    // The lookups ask for more step by step, and the last one is made only when create is set. The
    // priority is determined when the second lookup first yields an object; an object found by the
    // first lookup leaves the priority as it is.
    GOXMPMetadata* xmp = factory->GetXMPMetadata(mDoc, false, false);
    if (xmp == nullptr) {
        xmp = factory->GetXMPMetadata(mDoc, false, true);
        if (xmp != nullptr)
            DetermineMetadataPriority();
        else if (create)
            xmp = factory->GetXMPMetadata(mDoc, true, true);
    }
    // Attaching on every successful return makes sure the document hears the object's
    // kWillSerialize through Update.
    if (xmp != nullptr)
        AttachToXMP(*xmp);
    return xmp;
}

// Throws when there is no factory, no low-level document or no running toolkit, so writers can use
// the reference without a null check.
GOXMPMetadata& GODocument::RequireXMPMetadata() {
    GOXMPMetadata* xmp = GetXMPMetadata(true);
    if (xmp == nullptr)
        throw GOSimpleException(kXMPMetadataError);
    return *xmp;
}

// Parses the stream under the catalog's Metadata key into an object of the document's own,
// separate from the factory's object that the setters edit. The document keeps ownership; the
// pointer holds until the next reparse or ClearXMPCache. Null means there is no readable packet,
// which the XMP readers report as kAbsent.
GOXMPMetadata* GODocument::LoadXMPMetadata() {
    if (!HasLowLevelDoc() || GetXMPStartCount() == 0)
        return nullptr;
    GAObject metadata;
    try {
        metadata = mDoc.GetRoot().Get("Metadata");
    } catch (const GException&) {
        metadata = GAObject();
    }
    // A hit needs a parsed packet as well as the same stream. After a failed decode the parsed
    // packet is null, so the next call tries again even though the stream is unchanged.
    if (mXMPParsed && metadata == mXMPStream)
        return mXMPParsed.get();
    mXMPParsed.reset();
    if (metadata.GetType() == GAObjectImp::kStream) {
        try {
            GBuffer packet;
            GAStream(metadata).GetData(packet);
            mXMPParsed = std::make_unique<GOXMPMetadata>(packet);
        } catch (const GException&) {
            // A stream that cannot be decoded holds no packet to read.
        }
    }
    mXMPStream = metadata;
    return mXMPParsed.get();
}

void GODocument::SaveXMPMetadata() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr || !HasLowLevelDoc())
        return;
    GOXMPMetadata* xmp = factory->GetXMPMetadata(mDoc, false, false);
    if (xmp == nullptr)
        return;
    // Attached before the store, because storing announces kWillSerialize and OnXMPChanged then
    // brings XMP and /Info into agreement in time for the packet being written.
    AttachToXMP(*xmp);
    if (!xmp->Store(mDoc))
        throw GOSimpleException(kXMPMetadataError);
}

// Compares the XMP MetadataDate, or the XMP ModDate when the former is missing or empty, with the
// /Info ModDate. A MetadataDate that is present but does not parse leaves the XMP side at the 1980
// start date; ModDate is not tried then.
void GODocument::DetermineMetadataPriority() {
    const GDate start(1, 1, 1980, true);
    GDate xmpDate(start);
    GDate infoDate(start);
    GString text;
    if (ReadXMPValues(MetadataKeyMetadataDate(), text) == GOXMPMetadata::kFound &&
        !text.IsEmpty()) {
        ReadMetadataDate(text, xmpDate);
    } else {
        text.Clear();
        if (ReadXMPValues(MetadataKeyModDate(), text) == GOXMPMetadata::kFound && !text.IsEmpty())
            ReadMetadataDate(text, xmpDate);
    }
    text.Clear();
    if (ReadInfoValues(MetadataKeyModDate(), text) && !text.IsEmpty())
        ReadMetadataDate(text, infoDate);
    // A tie goes to XMP: with no dates on either side both stay at 1 January 1980 and XMP wins. An
    // /Info ModDate in 2020 against an XMP side without dates gives /Info the priority.
    mMetadataPriority =
        infoDate.Compare(xmpDate) > 0 ? kMetadataPriorityInfo : kMetadataPriorityXMP;
}

// Settles the priority once and then keeps it until something resets it to undetermined. Without a
// readable packet there is nothing to compare, so /Info wins.
void GODocument::ResolveMetadataPriority() {
    if (mMetadataPriority != kMetadataPriorityUndetermined)
        return;
    if (LoadXMPMetadata() != nullptr)
        DetermineMetadataPriority();
    else
        mMetadataPriority = kMetadataPriorityInfo;
}

// False covers a missing document, a missing dictionary, a value that is not a string and a
// GAException while reading. An empty string that is present returns true, so callers that need
// content test for that too.
bool GODocument::ReadInfoValues(const GName& key, GString& text) {
    if (!HasLowLevelDoc())
        return false;
    try {
        const GAObject info = mDoc.GetInfo();
        if (info.GetType() != GAObjectImp::kDict)
            return false;
        const GAObject value = GADict(info).Get(key);
        if (value.GetType() != GAObjectImp::kString)
            return false;
        GAString(value).GetText(text);
        return true;
    } catch (const GAException&) {
        return false;
    }
}

GString GODocument::GetInfoValues(const GName& key) {
    GString text;
    // A read that fails midway may have left part of the value in the text.
    if (!ReadInfoValues(key, text))
        text.Clear();
    return text;
}

int32_t GODocument::ReadXMPValues(const GName& key, GString& text) {
    const GOXMPMetadata* xmp = LoadXMPMetadata();
    if (xmp == nullptr)
        return GOXMPMetadata::kAbsent;
    if (key != MetadataKeyAuthor())
        return ReadInfoKeyFromXMPText(*xmp, key, text);
    GTable<GString> list;
    const int32_t result = ReadInfoKeyFromXMP(*xmp, key, list);
    // An author property in another form is read as a bag, but the result stays kOtherForm.
    // GetDocumentInfo therefore does not take it as a plain XMP hit, even when the text is filled.
    if (result == GOXMPMetadata::kOtherForm)
        xmp->GetBag(kInfoNamespaceDC, "creator", list);
    text = JoinInfoValues(list);
    return result;
}

GString GODocument::GetXMPValues(const GName& key) {
    GString text;
    ReadXMPValues(key, text);
    return text;
}

int32_t GODocument::GetXMPValueList(const GName& key, GTable<GString>& list) {
    const GOXMPMetadata* xmp = LoadXMPMetadata();
    if (xmp == nullptr)
        return GOXMPMetadata::kAbsent;
    // The list form of Keywords comes from dc:subject, the same property SetXMPValue fills with
    // the split list; the other keys go through the key table.
    const int32_t result =
        key == MetadataKeyKeywords()
            ? GetXMPPropertyAsList(*xmp, kInfoNamespaceDC, "subject", kInfoValueUnordered, list)
            : ReadInfoKeyFromXMP(*xmp, key, list);
    if (result == GOXMPMetadata::kOtherForm && key == MetadataKeyAuthor())
        xmp->GetBag(kInfoNamespaceDC, "creator", list);
    return result;
}

// XMP answers alone only when it has priority and the key was found. Otherwise /Info is asked, and
// the XMP text, possibly empty, is the fallback when /Info has no string for the key.
GString GODocument::GetDocumentInfo(const GName& key) {
    GString text;
    const int32_t xmpResult = ReadXMPValues(key, text);
    ResolveMetadataPriority();
    if (mMetadataPriority == kMetadataPriorityXMP && xmpResult == GOXMPMetadata::kFound)
        return text;
    GString info;
    if (!ReadInfoValues(key, info))
        return text;
    if (key != MetadataKeyAuthor() || xmpResult == GOXMPMetadata::kAbsent)
        return info;
    // The joined creators stay when they begin with the /Info author.
    GTable<GString> creators;
    // SetDocumentInfo puts just the first author into /Info, so a match there must not hide the
    // others. With creators A and B, an /Info author A returns the joined creators, while an /Info
    // author C returns C.
    if (GetXMPValueList(key, creators) != GOXMPMetadata::kAbsent && creators.GetCount() > 0 &&
        creators[0] == info)
        return text;
    return info;
}

void GODocument::WriteInfoValue(const GName& key, const GString& text) {
    if (key == MetadataKeyModDate()) {
        // The date starts as the current time, so a text that does not parse sets ModDate to now.
        GDate date(true);
        ReadMetadataDate(text, date);
        mDoc.SetModDate(date);
        return;
    }
    const GADict info = mDoc.GetDocImp()->GetOrCreateInfo();
    info.Put(key, GAString(mDoc, text, GAObjectImp::kCreateDirect));
}

// Changes the XMP object only; storing the packet is left to the caller through SaveXMPMetadata.
// Throws when no XMP object can be had.
void GODocument::SetXMPValue(const GName& key, const GString& text) {
    GOXMPMetadata& xmp = RequireXMPMetadata();
    if (key != MetadataKeyAuthor() && key != MetadataKeyKeywords()) {
        WriteInfoKeyToXMPText(xmp, key, text);
        return;
    }
    GTable<GString> list;
    SplitInfoValues(text, list);
    TrimInfoValues(list);
    if (key == MetadataKeyAuthor()) {
        WriteInfoKeyToXMP(xmp, key, list);
        return;
    }
    xmp.RegisterNamespace(kInfoNamespaceDC, "dc:");
    // Keywords live in two XMP properties: the split and trimmed list in dc:subject, and the text
    // as given in pdf:Keywords. Writing one alone would make GetXMPValueList and GetXMPValues
    // disagree.
    SetXMPPropertyFromList(xmp, kInfoNamespaceDC, "subject", kInfoValueUnordered, list);
    xmp.RegisterNamespace(kInfoNamespacePDF, "pdf:");
    SetXMPPropertyFromText(xmp, kInfoNamespacePDF, "Keywords", kInfoValueText, text);
}

void GODocument::SetDocumentInfo(const GName& key, const GString& text) {
    // The flag makes UpdateDatesForSave keep this date instead of the current time, and
    // OnXMPChanged use it for MetadataDate.
    if (key == MetadataKeyModDate())
        mModDateSet = true;
    RequirePermission(kChangeDocumentMask);
    if (key == MetadataKeyAuthor()) {
        GTable<GString> list;
        SplitInfoValues(text, list);
        TrimInfoValues(list);
        WriteInfoKeyToXMP(RequireXMPMetadata(), key, list);
        // XMP gets all the names, /Info only the first. When splitting leaves no names, /Info
        // takes the text as it came.
        WriteInfoValue(key, list.GetCount() > 0 ? list[0] : text);
    } else {
        SetXMPValue(key, text);
        WriteInfoValue(key, text);
    }
    SaveXMPMetadata();
}

bool GODocument::RemoveXMPValue(const GName& key) {
    bool removed = false;
    if (GOXMPMetadata* xmp = GetXMPMetadata(false)) {
        for (const GOInfoKeyRow& row : GetInfoKeyTable()) {
            // The toolkit answers true for a property that was not there.
            if (row.mKey == key)
                removed = xmp->HasProperty(row.mNamespace, row.mProperty) &&
                          xmp->DeleteProperty(row.mNamespace, row.mProperty);
        }
    }
    // The key has to leave /Info as well before the save below: the synchronisation that runs
    // during the store would otherwise copy the remaining value back into XMP.
    if (HasLowLevelDoc()) {
        const GAObject info = mDoc.GetInfo();
        if (info.GetType() == GAObjectImp::kDict && GADict(info).HasKey(key)) {
            GADict(info).Remove(key);
            removed = true;
        }
    }
    SaveXMPMetadata();
    return removed;
}

// Accepts a name or a string and hands back its bytes uninterpreted, so that SyncInfoAndXMP can
// carry over a value other than True or False unchanged.
bool GODocument::ReadInfoTrappedText(GBuffer& bytes) {
    if (!HasLowLevelDoc())
        return false;
    try {
        const GAObject info = mDoc.GetInfo();
        if (info.GetType() != GAObjectImp::kDict)
            return false;
        const GAObject value = GADict(info).Get("Trapped");
        if (value.GetType() == GAObjectImp::kName) {
            GAName(value).GetValue(bytes);
            return true;
        }
        if (value.GetType() == GAObjectImp::kString) {
            GAString(value).GetBytes(bytes);
            return true;
        }
    } catch (const GAException&) {
    }
    return false;
}

// The return value tells whether /Info has an entry; the code alone is kTrappedNotSet both for a
// missing entry and for an unknown one.
bool GODocument::ReadInfoTrapped(int32_t& code) {
    GBuffer bytes;
    const bool read = ReadInfoTrappedText(bytes);
    code = read ? TrappedCodeOf(bytes) : kTrappedNotSet;
    return read;
}

int32_t GODocument::GetInfoTrapped() {
    int32_t code = kTrappedNotSet;
    ReadInfoTrapped(code);
    return code;
}

int32_t GODocument::ReadXMPTrapped(int32_t& code) {
    code = kTrappedNotSet;
    const GOXMPMetadata* xmp = LoadXMPMetadata();
    if (xmp == nullptr)
        return GOXMPMetadata::kAbsent;
    GString text;
    const int32_t result = xmp->GetText(kInfoNamespacePDF, "Trapped", text);
    if (result == GOXMPMetadata::kFound)
        code = TrappedCodeOf(MetadataBytes(text));
    return result;
}

int32_t GODocument::GetXMPTrapped() {
    int32_t code = kTrappedNotSet;
    ReadXMPTrapped(code);
    return code;
}

int32_t GODocument::GetTrapped() {
    GBuffer text;
    int32_t result = GOXMPMetadata::kAbsent;
    if (const GOXMPMetadata* xmp = LoadXMPMetadata()) {
        GString value;
        result = xmp->GetText(kInfoNamespacePDF, "Trapped", value);
        if (result == GOXMPMetadata::kFound)
            text = MetadataBytes(value);
    }
    ResolveMetadataPriority();
    // With XMP True and /Info False, XMP priority gives True and /Info priority gives False. If
    // /Info has no entry, the XMP text stays in place whatever the priority.
    if (mMetadataPriority != kMetadataPriorityXMP || result != GOXMPMetadata::kFound) {
        GBuffer info;
        if (ReadInfoTrappedText(info))
            text = info;
    }
    return TrappedCodeOf(text);
}

void GODocument::SetTrapped(int32_t code) {
    RequirePermission(kChangeDocumentMask);
    // A code other than the two known values gives empty text, which removes Trapped from both XMP
    // and /Info.
    const char* value = code == kTrappedTrue ? "True" : code == kTrappedFalse ? "False" : "";
    WriteTrappedToXMP(RequireXMPMetadata(), GString(value));
    WriteTrappedToInfo(mDoc, GBuffer(value));
    SaveXMPMetadata();
}

// Picks one value for each key and writes it to both sides, even where they already agree. The
// result therefore means that some value was found, not that something differed, and in tolerant
// mode it is true even if the writes failed. Storing the packet is left to the caller.
bool GODocument::SyncInfoAndXMP(bool tolerant, bool keepAuthorList) {
    GOXMPMetadata* xmp = GetXMPMetadata(false);
    if (xmp != nullptr) {
        // An existing packet has its priority worked out afresh from the dates. A newly created
        // one has nothing to offer, so /Info becomes the source.
        mMetadataPriority = kMetadataPriorityUndetermined;
    } else {
        xmp = &RequireXMPMetadata();
        mMetadataPriority = kMetadataPriorityInfo;
    }
    bool changed = false;

    int32_t count = 0;
    const GName* const* keys = SynchronisedInfoKeys(count);
    for (int32_t i = 0; i < count; ++i) {
        const GName& key = *keys[i];
        GString value;
        bool found = ReadInfoKeyFromXMPText(*xmp, key, value) == GOXMPMetadata::kFound;
        // The first pass settles the priority for the whole run. The loop itself writes ModDate
        // later on, and comparing the dates again after that could switch sides halfway.
        ResolveMetadataPriority();
        if (mMetadataPriority != kMetadataPriorityXMP || !found) {
            GString info;
            if (ReadInfoValues(key, info)) {
                value = info;
                found = true;
            }
        }
        // A key found on neither side is skipped, so no empty entries are created.
        if (!found)
            continue;
        SyncWrite(tolerant, [&] { SetXMPValue(key, value); });
        SyncWrite(tolerant, [&] { WriteInfoValue(key, value); });
        changed = true;
    }

    // Author: the creators, or the /Info author where it is authoritative or they disagree.
    const GName& author = MetadataKeyAuthor();
    GTable<GString> creators;
    int32_t result = ReadInfoKeyFromXMP(*xmp, author, creators);
    // Here, unlike in the readers, the bag's result replaces kOtherForm, so creators held in a bag
    // count as found.
    if (result == GOXMPMetadata::kOtherForm)
        result = xmp->GetBag(kInfoNamespaceDC, "creator", creators);
    const bool authorInXMP = result == GOXMPMetadata::kFound;
    if (!keepAuthorList && creators.GetCount() > 1) {
        // Copied before the list is emptied, since the element would not survive RemoveAll.
        const GString first = creators[0];
        creators.RemoveAll();
        creators.Append(first);
    }
    bool writeAuthor = authorInXMP;
    GString authorValue;
    if (authorInXMP)
        ResolveMetadataPriority();
    GString infoAuthor;
    if ((!authorInXMP || mMetadataPriority != kMetadataPriorityXMP) &&
        ReadInfoValues(author, infoAuthor)) {
        // Example under /Info priority with creators A and B: an /Info author A leaves both
        // creators in XMP, an /Info author C replaces them with C alone. Under XMP priority /Info
        // is not read, and its author becomes A.
        if (!authorInXMP || (creators.GetCount() > 0 && !(creators[0] == infoAuthor))) {
            creators.RemoveAll();
            creators.Append(infoAuthor);
        }
        authorValue = infoAuthor;
        writeAuthor = true;
    } else if (authorInXMP && creators.GetCount() > 0) {
        authorValue = creators[0];
    }
    if (writeAuthor) {
        SyncWrite(tolerant, [&] { WriteInfoKeyToXMP(RequireXMPMetadata(), author, creators); });
        SyncWrite(tolerant, [&] { WriteInfoValue(author, authorValue); });
        changed = true;
    }

    // Trapped: a name in /Info, a simple text in XMP.
    GString trapped;
    const int32_t xmpTrapped = xmp->GetText(kInfoNamespacePDF, "Trapped", trapped);
    GBuffer trappedBytes = MetadataBytes(trapped);
    ResolveMetadataPriority();
    bool writeTrapped = xmpTrapped == GOXMPMetadata::kFound;
    if (mMetadataPriority != kMetadataPriorityXMP || xmpTrapped != GOXMPMetadata::kFound) {
        // The name's bytes go back into /Info as they were; XMP gets their text.
        if (ReadInfoTrappedText(trappedBytes)) {
            trapped = GString(trappedBytes, GUtf8EncodingGet(), false);
            writeTrapped = true;
        }
    }
    // Written when either side had an entry; with none, Trapped stays absent on both.
    if (writeTrapped) {
        SyncWrite(tolerant, [&] { WriteTrappedToXMP(RequireXMPMetadata(), trapped); });
        SyncWrite(tolerant, [&] { WriteTrappedToInfo(mDoc, trappedBytes); });
        changed = true;
    }
    return changed;
}

// Runs in strict mode: the first failed write throws, and the packet is not stored. With
// keepAuthorList false, XMP keeps only the first of several creators.
bool GODocument::SynchronizeMetadata(bool keepAuthorList) {
    const bool changed = SyncInfoAndXMP(false, keepAuthorList);
    if (changed)
        SaveXMPMetadata();
    return changed;
}

void GODocument::Update(GSubjectT<>* subject, int32_t hint) {
    OnXMPChanged(subject, hint);
}

void GODocument::OnXMPChanged(GSubjectT<>* subject, int32_t code) {
    // The synchronisation writes into the object that announced the change; whatever it raises
    // while it runs must not start it again.
    if (mInXMPChange)
        return;
    const MetadataFlagGuard guard(mInXMPChange);
    GOXMPMetadata* xmp = GetXMPMetadata(false);
    // Reacts only to the document's own XMP object, and only just before it is serialised, while
    // changes can still get into the packet being written.
    if (xmp == nullptr || subject != static_cast<GSubjectT<>*>(xmp) ||
        code != GOXMPMetadata::kWillSerialize)
        return;
    GString date;
    // Only a ModDate set through SetDocumentInfo is carried into MetadataDate; otherwise the text
    // passed on is empty.
    if (mModDateSet)
        date = GetInfoValues(MetadataKeyModDate());
    WriteInfoKeyToXMPText(*xmp, MetadataKeyMetadataDate(), date);
    // Tolerant, so that a value one side refuses does not stop the store in progress, and with the
    // full author list kept.
    SyncInfoAndXMP(true, true);
}

void GODocument::EraseXMPMetadata() {
    bool stored = true;
    if (GOXMPMetadata* xmp = GetXMPMetadata(false)) {
        xmp->EraseAllProperties();
        {
            // The empty packet is written as it is, not synchronised with /Info again.
            const MetadataFlagGuard guard(mInXMPChange);
            stored = xmp->Store(mDoc);
        }
        // Detaching, clearing the cache and dropping the factory's object all happen before the
        // failure is reported, so a failed store leaves no old metadata object behind in the
        // factory or the cache.
        xmp->Detach(this);
    }
    ClearXMPCache();
    if (GOObjectFactory* factory = GOObjectFactory::Instance(); factory && HasLowLevelDoc())
        factory->RemoveXMPMetadata(mDoc);
    if (!stored)
        throw GOSimpleException(kXMPMetadataError);
}

void GODocument::UpdateDatesForSave() {
    if (GetXMPMetadata(true) == nullptr)
        return;
    // The dates this save writes are its own: a later save writes its own time again unless a
    // caller sets ModDate.
    const bool callerSetModDate = mModDateSet;
    try {
        GString date;
        if (mModDateSet) {
            // A date set by the caller is used for every date written here. Otherwise the time is
            // taken once, so that ModDate, MetadataDate and the PDF/VT date agree.
            date = GetDocumentInfo(MetadataKeyModDate());
        } else {
            GBuffer now;
            GDate(true).ToPDFString(now);
            date = GString(now, GAsciiEncodingGet(), false);
        }
        if (IsPDFVT()) {
            static const GName pdfvtModDate("GTS_PDFVTModDate");
            SetXMPValue(pdfvtModDate, date);
        }
        // This sets mModDateSet as a side effect, which is why the caller's value is put back on
        // both ways out.
        SetDocumentInfo(MetadataKeyModDate(), date);
        SetXMPValue(MetadataKeyMetadataDate(), date);
    } catch (const GOSimpleException& e) {
        mModDateSet = callerSetModDate;
        // A refused permission only means that the dates are not updated, and the caller continues
        // normally; other errors are passed on.
        if (e.GetErrorId() != kNoDocumentPermission && e.GetErrorId() != kNoAnnotationPermission)
            throw;
        return;
    }
    mModDateSet = callerSetModDate;
}
