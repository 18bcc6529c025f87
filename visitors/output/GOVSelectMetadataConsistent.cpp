/*
 * Selects a document at the first contradiction found between its XMP metadata and its Info
 * dictionary. DecideDocument passes each key to a method that fits its kind: plain text, author
 * list, date or trapping flag. Each of these reads both sides and hands IsInconsistent an XMP
 * result, a presence flag and a differ flag; the rules for an entry found on one side only live
 * there alone. The settings exist twice, as members that the decisions use and as published
 * values: PublishValues copies members out and LoadSettings copies them back.
 */
#include "visitors/output/GOVSelectMetadataConsistent.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOInfoKeys.h"
#include "model/resources/GOXMPMetadata.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVMetadataConsistencySettings.h"

namespace {
namespace selectmetadataconsistent {

const int32_t kVersion = 2;
const uint32_t kGOVSelectMetadataConsistentWorkflowFlags = 0xE3FE0000;
const char* const kName = "Select if document metadata is inconsistent";
const GBuffer kCheckStandardListKey("CheckStandardList");
const GBuffer kLocationKey("Location");
const GBuffer kAllowMultipleAuthorsKey("AllowMultipleAuthors");
// Each of these is looked up under the same name on both sides and compared as plain text. Author,
// the two dates and the trapping flag need other comparisons and go through their own methods.
const char* const kStandardKeys[] = {"Subject",  "Creator", "Keywords",
                                     "Producer", "Title",   "Copyright"};

// A PDF date text's bytes: the text is ASCII when it is a date at all.
GBuffer DateBytes(const GString& text) {
    return text.Encode(GUtf8EncodingGet());
}

// The text's date where it is one, otherwise the moment given (the present, read once per
// comparison: read for each text, two texts that are no dates could fall on both sides of a
// second and differ).
GDate DateOf(const GString& text, const GDate& now) {
    // Starting from now supplies the fallback. The result of FromPDFString is ignored here, so the
    // fallback rests on that call leaving the date as it was when the text does not parse.
    GDate date = now;
    date.FromPDFString(DateBytes(text));
    return date;
}

} // namespace selectmetadataconsistent
} // namespace

// The settings are read by the shared reader: the tags must be its tags.
static_assert(GOVSelectMetadataConsistent::kCheckStandardListTag ==
                      metadataconsistencysettings::kCheckStandardListTag &&
                  GOVSelectMetadataConsistent::kLocationTag ==
                      metadataconsistencysettings::kLocationTag &&
                  GOVSelectMetadataConsistent::kAllowMultipleAuthorsTag ==
                      metadataconsistencysettings::kAllowMultipleAuthorsTag,
              "the consistency settings are stored under the shared tags");

// The members are set before the body runs, so PublishDefaults declares the arguments as the
// default settings. Called from a constructor, this virtual call runs this class's version even
// while a derived object is being built.
GOVSelectMetadataConsistent::GOVSelectMetadataConsistent(bool checkStandardList, int32_t location,
                                                         bool allowMultipleAuthors)
    : mCheckStandardList(checkStandardList), mLocation(location),
      mAllowMultipleAuthors(allowMultipleAuthors) {
    SetID(kVisitorID);
    SetFlags(selectmetadataconsistent::kGOVSelectMetadataConsistentWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

GOVSelectMetadataConsistent::GOVSelectMetadataConsistent(const GOVSelectMetadataConsistent& other) =
    default;

GOVSelectMetadataConsistent::~GOVSelectMetadataConsistent() = default;

GOVisitorBase* GOVSelectMetadataConsistent::Clone() const {
    return new GOVSelectMetadataConsistent(*this);
}

int32_t GOVSelectMetadataConsistent::GetVersion() const {
    return selectmetadataconsistent::kVersion;
}

void GOVSelectMetadataConsistent::GetName(GString& out) const {
    out = GString(selectmetadataconsistent::kName);
}

void GOVSelectMetadataConsistent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kCheckStandardListTag, mCheckStandardList);
    record.WriteLong(kLocationTag, mLocation);
    if (!mAllowMultipleAuthors)
        record.WriteBool(kAllowMultipleAuthorsTag, false);
    else
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVSelectMetadataConsistent::ReadSettings(const GOTaggedRecord& record) {
    metadataconsistencysettings::Read(record, ReadVersions(record), mCheckStandardList, mLocation,
                                      mAllowMultipleAuthors);
    // Read has changed the members only. Without this step the published settings would keep their
    // earlier values, and a later LoadSettings would write those back over what was just read.
    PublishValues();
    return true;
}

void GOVSelectMetadataConsistent::PublishDefaults() {
    using namespace selectmetadataconsistent;
    DeclareSetting(kCheckStandardListKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCheckStandardList)));
    DeclareSetting(kLocationKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mLocation)));
    DeclareSetting(kAllowMultipleAuthorsKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAllowMultipleAuthors)));
}

void GOVSelectMetadataConsistent::PublishValues() {
    using namespace selectmetadataconsistent;
    SetSetting(kCheckStandardListKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCheckStandardList)));
    SetSetting(kLocationKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mLocation)));
    SetSetting(kAllowMultipleAuthorsKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAllowMultipleAuthors)));
}

void GOVSelectMetadataConsistent::LoadSettings() {
    using namespace selectmetadataconsistent;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kCheckStandardListKey).Get()))
        mCheckStandardList = *flag;
    if (const int32_t* location = GetValueAs<int32_t>(GetSetting(kLocationKey).Get()))
        mLocation = *location;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kAllowMultipleAuthorsKey).Get()))
        mAllowMultipleAuthors = *flag;
}

// With mCheckStandardList on and mLocation 0, a Title only in the XMP is inconsistent and one only
// in Info is not; mLocation 1 swaps the two verdicts, and 2 flags both. With another location, or
// with the check off, a well-formed entry on one side alone passes. An entry absent from both
// sides is consistent under every setting.
bool GOVSelectMetadataConsistent::IsInconsistent(int32_t x, bool inInfo, bool differ) const {
    // Tested first, so malformed XMP counts as inconsistent whatever the settings are and whether
    // or not Info has the key.
    if (x == kMalformed)
        return true;
    if (x == kFound && inInfo)
        return differ;
    if (!mCheckStandardList)
        return false;
    // The case of both present was settled above, so inInfo here means that the XMP lacks the
    // entry. In the last return, likewise, kFound means that Info lacks it.
    if ((mLocation == 1 || mLocation == 2) && inInfo)
        return true;
    return x == kFound && (mLocation == 0 || mLocation == 2);
}

bool GOVSelectMetadataConsistent::DatesDiffer(const GString& infoText, const GString& xmpText) {
    using namespace selectmetadataconsistent;
    const GDate now(true);
    return !DateOf(infoText, now).IsSameTime(DateOf(xmpText, now));
}

bool GOVSelectMetadataConsistent::StandardEntryInconsistent(GODocument& document,
                                                            const char* key) const {
    GString xmpText;
    GString infoText;
    const int32_t x = document.ReadXMPValues(GName(key), xmpText);
    const bool inInfo = document.ReadInfoValues(GName(key), infoText);
    return IsInconsistent(x, inInfo, !(xmpText == infoText));
}

bool GOVSelectMetadataConsistent::AuthorInconsistent(GODocument& document) const {
    GTable<GString> authors;
    GString infoText;
    const int32_t x = document.GetXMPValueList(GName("Author"), authors);
    const bool inInfo = document.ReadInfoValues(GName("Author"), infoText);
    if (x == kMalformed)
        return true;
    // With authors [A, B] in the XMP and A in Info, the entry is inconsistent when multiple
    // authors are not allowed and consistent when they are, since then only the first author is
    // compared. An empty list is inconsistent either way, and the count is tested before
    // authors[0] is read.
    if (x == kFound && inInfo) {
        if (!mAllowMultipleAuthors)
            return !(authors.GetCount() == 1 && authors[0] == infoText);
        return authors.GetCount() == 0 || !(authors[0] == infoText);
    }
    // Both present was handled above, so the differ argument plays no part in the result.
    return IsInconsistent(x, inInfo, false);
}

bool GOVSelectMetadataConsistent::DateInconsistent(GODocument& document, const char* infoKey,
                                                   const char* xmpName) const {
    using namespace selectmetadataconsistent;
    GString xmpText;
    // Stays kAbsent unless the XMP yields a non-empty text that parses as a date, so an unreadable
    // XMP date is treated as no entry and not as kMalformed. For calls from here, the fallback to
    // the present moment in DatesDiffer can therefore apply to the Info text only.
    int32_t x = kAbsent;
    if (const GOXMPMetadata* metadata = document.LoadXMPMetadata()) {
        GDate probe;
        if (metadata->GetDate(GBuffer(kInfoNamespaceXMP), GBuffer(xmpName), xmpText) ==
                GOXMPMetadata::kFound &&
            !xmpText.IsEmpty() && probe.FromPDFString(DateBytes(xmpText)) != 0)
            x = kFound;
    }
    GString infoText;
    const bool inInfo = document.ReadInfoValues(GName(infoKey), infoText);
    return IsInconsistent(x, inInfo, x == kFound && inInfo && DatesDiffer(infoText, xmpText));
}

bool GOVSelectMetadataConsistent::TrappedInconsistent(GODocument& document) const {
    int32_t xmpCode = 0;
    int32_t infoCode = 0;
    const int32_t x = document.ReadXMPTrapped(xmpCode);
    const bool inInfo = document.ReadInfoTrapped(infoCode);
    return IsInconsistent(x, inInfo, xmpCode != infoCode);
}

bool GOVSelectMetadataConsistent::DecideDocument(GODocument* document) {
    using namespace selectmetadataconsistent;
    if (!document)
        return false;
    for (const char* key : kStandardKeys)
        if (StandardEntryInconsistent(*document, key))
            return true;
    return AuthorInconsistent(*document) ||
           DateInconsistent(*document, "CreationDate", "CreateDate") ||
           DateInconsistent(*document, "ModDate", "ModifyDate") || TrappedInconsistent(*document);
}

void CreateSelectMetadataConsistent(GOVisitorRegistration&) {
    Register(new GOVSelectMetadataConsistent(true, 0, true));
}
