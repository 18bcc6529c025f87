/*
 * Reports whatever the attached selection delivers, using texts given by the user in up to ten
 * languages. ConfigurationCreated sets up the records, the Check methods choose one by object
 * type, and all of them go through Log. In the nothing-found mode Log only notes that something
 * was seen, and the finding is added at the end of a page or of the run if nothing was. The flag
 * mFound carries this between the calls, so the order of PrepareRun, the checks, LeavePage and
 * FinishRun matters.
 */
#include "visitors/document/GOVCheckLogSelection.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checklogselection {

const int32_t kGOVCheckLogSelectionNameMessage = 410565;
const int32_t kAbsenceDescription = 410567;
const int32_t kNoTextMessage = 410566;
const int32_t kPagePrefix = 4310580;
const int32_t kDocumentPrefix = 4310581;
const int32_t kCheckCategory = 3;
const int32_t kPrototypeSubID = 2;

// The position in this table is the position in mTexts and the offset of the text's record tag.
// Reordering the codes would attach stored texts to the wrong language.
const char* const kLanguages[GOVCheckLogSelection::kLanguageCount] = {
    "enUS", "frFR", "deDE", "esES", "jaJA", "itIT", "zhCN", "nlNL", "plPL", "ptBR"};

const char* const kReportStringKey = "ReportString";
const char* const kReportStringIDKey = "ReportStringID";
const char* const kLoggedObjectTypeKey = "ReportLoggedObjectType";
const char* const kAnnotationKey = "ReportAnnotation";
const char* const kNothingFoundKey = "NothingFound";

// Gives mTexts one entry per language from the start. Other code indexes up to kLanguageCount
// without looking at the table's size, so that length has to be kept.
GTable<GString> EmptyTexts() {
    GTable<GString> texts;
    for (int32_t i = 0; i < GOVCheckLogSelection::kLanguageCount; ++i)
        texts.Append(GString());
    return texts;
}

// Resets the unique object id also when the finding throws.
struct UniqueObjectIDScope {
    // Holds only a reference, so the logging object must outlive the scope. Copying is disabled,
    // which keeps each switch-on paired with a single reset.
    explicit UniqueObjectIDScope(GrDefaultLogging& logging) : mLogging(logging) {
        mLogging.UseUniqueObjectID();
    }
    ~UniqueObjectIDScope() { mLogging.ClearUniqueObjectID(); }
    UniqueObjectIDScope(const UniqueObjectIDScope&) = delete;
    UniqueObjectIDScope& operator=(const UniqueObjectIDScope&) = delete;
    GrDefaultLogging& mLogging;
};

} // namespace checklogselection
} // namespace

GOVCheckLogSelection::GOVCheckLogSelection()
    : mTexts(checklogselection::EmptyTexts()), mStringID(0), mLoggedObjectType(false),
      mAnnotation(false), mNothingFoundMode(false), mFound(false), mObjects(nullptr),
      mPages(nullptr), mDocument(nullptr), mNothingFoundRecord(nullptr) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    SetID(kVisitorID);
    SetSubID(checklogselection::kPrototypeSubID);
    PublishDefaults();
}

// Runs the default constructor first, then replaces its sub id and declares the settings again,
// because the first declaration was made before the text was set. Index 0 is the entry for "enUS".
GOVCheckLogSelection::GOVCheckLogSelection(const GString& englishText) : GOVCheckLogSelection() {
    mTexts[0] = englishText;
    SetSubID(0);
    PublishDefaults();
}

// Copies the settings but not the state of a run: the flag starts off and the record pointers
// start null until ConfigurationCreated is called for the copy.
GOVCheckLogSelection::GOVCheckLogSelection(const GOVCheckLogSelection& other)
    : GOVDefaultCheck(other), mTexts(other.mTexts), mStringID(other.mStringID),
      mLoggedObjectType(other.mLoggedObjectType), mAnnotation(other.mAnnotation),
      mNothingFoundMode(other.mNothingFoundMode), mFound(false), mObjects(nullptr), mPages(nullptr),
      mDocument(nullptr), mNothingFoundRecord(nullptr) {}

GOVCheckLogSelection::~GOVCheckLogSelection() = default;

const char* GOVCheckLogSelection::LanguageCode(int32_t index) {
    if (index < 0 || index >= kLanguageCount)
        return "";
    return checklogselection::kLanguages[index];
}

GOVisitorBase* GOVCheckLogSelection::Clone() const {
    return new GOVCheckLogSelection(*this);
}

int32_t GOVCheckLogSelection::GetVersion() const {
    // Matches the highest step that WriteSettings can append and ReadSettings tests for.
    return 5;
}

int32_t GOVCheckLogSelection::GetCategory() const {
    return checklogselection::kCheckCategory;
}

void GOVCheckLogSelection::GetName(GString& out) const {
    LookupLocalizedString(checklogselection::kGOVCheckLogSelectionNameMessage, out);
}

void GOVCheckLogSelection::GetDescription(GString& out) const {
    LookupLocalizedString(mNothingFoundMode ? checklogselection::kAbsenceDescription
                                            : checklogselection::kGOVCheckLogSelectionNameMessage,
                          out);
}

bool GOVCheckLogSelection::Validate(GString& why) const {
    // A positive string id is enough by itself, since ApplyTexts then ignores the user's texts.
    // Otherwise one text in any language will do, and the reason is filled in only on failure.
    if (mStringID > 0)
        return true;
    for (int32_t i = 0; i < mTexts.GetCount(); ++i)
        if (!mTexts[i].IsEmpty())
            return true;
    LookupLocalizedString(checklogselection::kNoTextMessage, why);
    return false;
}

void GOVCheckLogSelection::PrepareRun() {
    GOVDefaultCheck::PrepareRun();
    mFound = false;
}

void GOVCheckLogSelection::FinishRun() {
    // Judges the absence for the run as a whole. With mLoggedObjectType on, LeavePage has already
    // judged it page by page, so nothing is added here.
    if (mNothingFoundMode && !mLoggedObjectType && !mFound && mNothingFoundRecord)
        AddInstance(mNothingFoundRecord);
    mFound = false;
    GOVDefaultCheck::FinishRun();
}

// Builds the list of versions step by step, one for each option in use. Each later step also
// writes the fields of the steps before it, because ReadSettings reads every field up to the
// version it gets. With only mAnnotation on, the list ends as {1, 4}, and the object type flag and
// string id are stored as false and 0.
void GOVCheckLogSelection::WriteSettings(const GOTaggedRecord& record) const {
    GTable<int32_t> versions{1};
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    for (int32_t i = 0; i < kLanguageCount; ++i)
        record.WriteText(kFirstTextTag + i, mTexts[i]);
    if (mLoggedObjectType) {
        record.WriteBool(kLoggedObjectTypeTag, true);
        versions.Append(2);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
    if (mStringID != 0) {
        record.WriteLong(kStringIDTag, mStringID);
        // The flag is already in the record when it is on, so only the off value is added here.
        if (!mLoggedObjectType)
            record.WriteBool(kLoggedObjectTypeTag, false);
        versions.Append(3);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
    if (mAnnotation) {
        record.WriteBool(kLoggedObjectTypeTag, mLoggedObjectType);
        record.WriteLong(kStringIDTag, mStringID);
        record.WriteBool(kAnnotationTag, true);
        versions.Append(4);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
    if (mNothingFoundMode) {
        record.WriteBool(kLoggedObjectTypeTag, mLoggedObjectType);
        record.WriteLong(kStringIDTag, mStringID);
        record.WriteBool(kAnnotationTag, mAnnotation);
        record.WriteBool(kNothingFoundTag, true);
        versions.Append(5);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
}

bool GOVCheckLogSelection::ReadSettings(const GOTaggedRecord& record) {
    for (int32_t i = 0; i < kLanguageCount; ++i) {
        GString text;
        // A text that cannot be read becomes empty, so no text from earlier settings remains.
        if (!record.ReadText(kFirstTextTag + i, text))
            text = GString();
        mTexts[i] = text;
    }
    // Options newer than the record's version must end up off, so they are reset before the
    // version tests below. A version 3 record sets the object type flag and the string id and
    // leaves the last two off.
    mStringID = 0;
    mLoggedObjectType = false;
    mAnnotation = false;
    mNothingFoundMode = false;
    const int32_t version = ReadVersions(record);
    if (version > 1)
        record.ReadBool(kLoggedObjectTypeTag, mLoggedObjectType);
    if (version > 2)
        record.ReadLong(kStringIDTag, mStringID);
    if (version > 3)
        record.ReadBool(kAnnotationTag, mAnnotation);
    if (version > 4)
        record.ReadBool(kNothingFoundTag, mNothingFoundMode);
    PublishValues();
    return true;
}

void GOVCheckLogSelection::PublishDefaults() {
    using namespace checklogselection;
    DeclareSetting(GBuffer(kReportStringKey),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GString>>(mTexts)));
    DeclareSetting(GBuffer(kReportStringIDKey),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStringID)));
    DeclareSetting(GBuffer(kLoggedObjectTypeKey),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mLoggedObjectType)));
    DeclareSetting(GBuffer(kAnnotationKey),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAnnotation)));
    DeclareSetting(GBuffer(kNothingFoundKey),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mNothingFoundMode)));
}

void GOVCheckLogSelection::PublishValues() {
    using namespace checklogselection;
    SetSetting(GBuffer(kReportStringKey),
               GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GString>>(mTexts)));
    SetSetting(GBuffer(kReportStringIDKey),
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mStringID)));
    SetSetting(GBuffer(kLoggedObjectTypeKey),
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mLoggedObjectType)));
    SetSetting(GBuffer(kAnnotationKey),
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAnnotation)));
    SetSetting(GBuffer(kNothingFoundKey),
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mNothingFoundMode)));
}

// Keeps mTexts at its fixed length whatever the size of the input. Three texts fill "enUS", "frFR"
// and "deDE" and empty the other seven; entries beyond the tenth are ignored.
void GOVCheckLogSelection::SetTexts(const GTable<GString>& texts) {
    for (int32_t i = 0; i < kLanguageCount; ++i)
        mTexts[i] = i < texts.GetCount() ? texts[i] : GString();
}

void GOVCheckLogSelection::LoadSettings() {
    using namespace checklogselection;
    const GTable<GString>* texts =
        GetValueAs<GTable<GString>>(GetSetting(GBuffer(kReportStringKey)).Get());
    // A missing text setting clears all texts, whereas the options below keep their value when
    // their setting is missing.
    SetTexts(texts ? *texts : GTable<GString>());
    if (const int32_t* id = GetValueAs<int32_t>(GetSetting(GBuffer(kReportStringIDKey)).Get()))
        mStringID = *id;
    if (const bool* on = GetValueAs<bool>(GetSetting(GBuffer(kLoggedObjectTypeKey)).Get()))
        mLoggedObjectType = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(GBuffer(kAnnotationKey)).Get()))
        mAnnotation = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(GBuffer(kNothingFoundKey)).Get()))
        mNothingFoundMode = *on;
}

void GOVCheckLogSelection::ApplyTexts(GrRecordConfiguration* configuration, int32_t prefixMessage) {
    if (!configuration)
        return;
    // A string id takes precedence over the user's texts, and the prefix is not applied to it
    // either.
    if (mStringID != 0) {
        SetRecordMessage(configuration, mStringID);
        return;
    }
    for (int32_t i = 0; i < kLanguageCount; ++i) {
        // Languages without a text are skipped, so no custom text is set for them.
        if (mTexts[i].IsEmpty())
            continue;
        const GString language(LanguageCode(i));
        GString text = mTexts[i];
        if (prefixMessage != 0) {
            // A language the program has no texts for takes the prefix in the current one
            // rather than losing the user's text.
            text = GetLocalizedStringForLanguage(language, prefixMessage);
            if (text.IsEmpty())
                LookupLocalizedString(prefixMessage, text);
            // The localized prefix is a pattern that takes the user's text as its argument, so the
            // text must be looked up before this replacement.
            text.ReplaceArgs(mTexts[i]);
        }
        SetRecordCustomText(configuration, GBuffer(LanguageCode(i)), text);
    }
}

// Must run before the checks, since it sets the records they log to. With mLoggedObjectType on,
// pages and document get records of their own with a prefixed text; otherwise all three pointers
// share one record and the Check methods need no case for it.
void GOVCheckLogSelection::ConfigurationCreated() {
    using namespace checklogselection;
    mObjects = GetRecordConfiguration();
    ApplyTexts(mObjects, 0);
    if (mLoggedObjectType) {
        mPages = CreateDefaultRecordConfiguration(GetSeverity());
        ApplyTexts(mPages, kPagePrefix);
        mDocument = CreateDefaultRecordConfiguration(GetSeverity());
        ApplyTexts(mDocument, kDocumentPrefix);
    } else {
        mPages = mObjects;
        mDocument = mObjects;
    }
    // Created whether or not the nothing-found mode is on; LeavePage and FinishRun test the mode
    // before using it.
    mNothingFoundRecord = CreateDefaultRecordConfiguration(GetSeverity());
    ApplyTexts(mNothingFoundRecord, 0);
}

// The flag is raised before anything else is tested, so an object counts as found even without a
// record. In the nothing-found mode that is the whole effect, since objects that are present are
// not reported.
void GOVCheckLogSelection::Log(GrRecordConfiguration* configuration) {
    mFound = true;
    if (!mNothingFoundMode && configuration)
        AddInstance(configuration);
}

void GOVCheckLogSelection::LeavePage(GOPage* page) {
    GOVDefaultCheck::LeavePage(page);
    // Without per-page reporting the flag has to last the whole run: the absence is judged
    // when the run ends.
    if (!mNothingFoundMode || !mLoggedObjectType)
        return;
    if (!mFound && mNothingFoundRecord)
        AddInstance(mNothingFoundRecord);
    // Cleared for the next page; otherwise one page with a hit would hide the absence on the pages
    // after it.
    mFound = false;
}

// Logged to the document's record rather than a page's. The scope lasts until the method returns,
// so the unique object id is in force during Log and reset afterwards.
void GOVCheckLogSelection::CheckOCGroup(GOOCGroup*) {
    checklogselection::UniqueObjectIDScope scope(*this);
    Log(mDocument);
}

void GOVCheckLogSelection::CheckAnnotation(GOAnnotation*) {
    // An annotation counts only when annotations are logged; it never lowers the flag that
    // earlier objects of the page raised.
    if (mAnnotation)
        Log(mPages);
}

void GOVCheckLogSelection::CheckPage(GOPage*) {
    Log(mPages);
}

void GOVCheckLogSelection::CheckDocument(GODocument*) {
    Log(mDocument);
}

// Page content goes to the check's own record, whose text ConfigurationCreated sets without a
// prefix.
void GOVCheckLogSelection::CheckElement(GOElement*) {
    Log(mObjects);
}

void GOVCheckLogSelection::CheckClippingObject(GOClippingObject*) {
    Log(mObjects);
}

void CreateCheckLogSelection(GOVisitorRegistration&) {
    Register(new GOVCheckLogSelection);
}
