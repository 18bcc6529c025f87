/*
 * Judges the four page-box entries in the catalog's viewer preferences against a PDF/X code.
 * CheckDocument picks the test from mPDFXVersion: CheckValues looks at the box an entry names and
 * reports to the check's own record, while CheckPresence objects to the entry itself and reports
 * to mPresence. The code is held as a member, as a published setting and in the stored record, and
 * the publish, load, read and write methods carry it between them. ConfigurationCreated has to run
 * before a document is checked, because it creates mPresence.
 */
#include "visitors/output/GOVCheckViewerPreferences.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkviewerpreferences {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kCheckCategory = 3;
const int32_t kNameMessage = 433110;
const int32_t kValueMessage = 4309960;
const int32_t kPresenceMessage = 4309961;
const int32_t kBleedBoxKind = 5;
const GBuffer kCheckPDFXKey("CheckPDFX");
// Index i here and in kPreferenceTexts means the same preference, so index 2 pairs PrintArea with
// 4309973. Both check loops count to 4 by hand, so a new entry means changing both tables and both
// loops.
const char* const kPreferenceKeys[] = {"ViewArea", "ViewClip", "PrintArea", "PrintClip"};
const int32_t kPreferenceTexts[] = {4309971, 4309972, 4309973, 4309974};

// The report text of a box name other than the media box; 0 for a name that names no box.
int32_t BoxTextOfName(const GAName& name) {
    if (name.EqualsChars("BleedBox"))
        return 4308609;
    if (name.EqualsChars("CropBox"))
        return 4308606;
    if (name.EqualsChars("ArtBox"))
        return 4308607;
    if (name.EqualsChars("TrimBox"))
        return 4308608;
    // CheckValues takes 0 as the sign to report the name as the document spells it. MediaBox would
    // also end here, but CheckValues skips it before asking.
    return 0;
}

} // namespace checkviewerpreferences
} // namespace

GOVCheckViewerPreferences::GOVCheckViewerPreferences(int32_t pdfxVersion)
    : mPDFXVersion(pdfxVersion), mPresence(nullptr) {
    // Swaps the page-content and soft-mask kinds for the document kind, because all the work
    // happens in CheckDocument.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkviewerpreferences::kPageContentKind) |
                                     GOObjectKindSet(checkviewerpreferences::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkviewerpreferences::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkviewerpreferences::kWorkflowFlags);
    // Publishes mPDFXVersion, so the member must already be initialised.
    PublishDefaults();
}

// The copy starts without a presence record and gets one of its own when ConfigurationCreated runs
// on it.
GOVCheckViewerPreferences::GOVCheckViewerPreferences(const GOVCheckViewerPreferences& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mPDFXVersion(other.mPDFXVersion), mPresence(nullptr) {}

GOVCheckViewerPreferences::~GOVCheckViewerPreferences() = default;

GOVisitorBase* GOVCheckViewerPreferences::Clone() const {
    return new GOVCheckViewerPreferences(*this);
}

int32_t GOVCheckViewerPreferences::GetVersion() const {
    return checkviewerpreferences::kVersion;
}

void GOVCheckViewerPreferences::GetName(GString& out) const {
    LookupLocalizedString(checkviewerpreferences::kNameMessage, out);
}

void GOVCheckViewerPreferences::WriteSettings(const GOTaggedRecord& record) const {
    // Every code in the current form: a record of the older form reads as PDF/X-1a:2003, so a
    // PDF/X-3:2003 check written that way would come back as another one.
    record.WriteLong(kCheckPDFXTag, mPDFXVersion);
    // ReadSettings takes the stored code only when the version is 2, so this number and that test
    // have to change together; otherwise every record would read back as code 2.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

bool GOVCheckViewerPreferences::ReadSettings(const GOTaggedRecord& record) {
    mPDFXVersion = 2;
    if (ReadVersions(record) == 2)
        record.ReadLong(kCheckPDFXTag, mPDFXVersion);
    // Brings the published setting in line with the code just read; without this a later
    // LoadSettings would put the former value back.
    PublishValues();
    return true;
}

void GOVCheckViewerPreferences::PublishDefaults() {
    DeclareSetting(checkviewerpreferences::kCheckPDFXKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPDFXVersion)));
}

void GOVCheckViewerPreferences::PublishValues() {
    SetSetting(checkviewerpreferences::kCheckPDFXKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPDFXVersion)));
}

void GOVCheckViewerPreferences::LoadSettings() {
    const int32_t* value =
        GetValueAs<int32_t>(GetSetting(checkviewerpreferences::kCheckPDFXKey).Get());
    // A setting that yields no int32_t turns the code into 0, for which CheckDocument has no case,
    // so nothing is checked.
    mPDFXVersion = value ? *value : 0;
}

void GOVCheckViewerPreferences::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const int32_t pageCount = document->GetPageCount();
    auto hasBleedBox = [document](int32_t index) {
        const GSharedObject<GOPage> page = document->GetPage(index);
        // A page that cannot be fetched counts as one without a bleed box.
        return page.Get() && page->HasBox(checkviewerpreferences::kBleedBoxKind);
    };
    switch (mPDFXVersion) {
    case 2:
    case 3:
        for (int32_t i = 0; i < pageCount; ++i)
            if (hasBleedBox(i)) {
                // One page with a bleed box is enough for these codes, so the search ends at the
                // first.
                CheckValues(*document, true);
                return;
            }
        return;
    case 4:
    case 5: {
        bool everyPage = true;
        // Stops at the first page without a bleed box: if the second of three pages lacks it, the
        // loop ends after index 1 and CheckValues gets false. A document without pages leaves
        // everyPage true.
        for (int32_t i = 0; i < pageCount && everyPage; ++i)
            everyPage = hasBleedBox(i);
        CheckValues(*document, everyPage);
        return;
    }
    case 8:
    case 9:
        CheckPresence(*document);
        return;
    default:
        return;
    }
}

void GOVCheckViewerPreferences::CheckValues(GODocument& document, bool bleedBoxAllowed) {
    const GAObject preferences = document.GetPDFDoc().GetRoot().Get(GName("ViewerPreferences"));
    if (!preferences.IsValid() || preferences.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(preferences);
    GrRecordConfiguration* own = GetRecordConfiguration();
    for (int32_t i = 0; i < 4; ++i) {
        const GAObject entry = dict.Get(GName(checkviewerpreferences::kPreferenceKeys[i]));
        if (!entry.IsValid() || entry.GetType() != GAObjectImp::kName)
            continue;
        const GAName name(entry);
        // The media box is permitted under each code that leads here, so it is dropped before
        // anything is reported.
        if (name.EqualsChars("MediaBox"))
            continue;
        UseUniqueObjectID();
        if (name.EqualsChars("BleedBox") && bleedBoxAllowed)
            continue;
        const GName pageBoxKey("PageBox");
        // For /ViewArea /CropBox this logs 4308606 as PageBox, and the step below adds 4309971 as
        // Preference to the same finding.
        if (const int32_t boxText = checkviewerpreferences::BoxTextOfName(name)) {
            LogStringID(own, pageBoxKey, boxText);
        } else if (IsRecordEnabled(own)) {
            // The instance is added before the key is tested, so that Preference has a finding to
            // belong to even when PageBox is switched off.
            AddInstance(own);
            if (IsKeyEnabled(own, pageBoxKey))
                AddValue(own, pageBoxKey, GrValueRef(new GrValueBuffer(name.GetValue())));
        }
        // The preference belongs to the finding the page box made.
        const GName preferenceKey("Preference");
        if (IsRecordEnabled(own) && IsKeyEnabled(own, preferenceKey))
            AddValue(own, preferenceKey,
                     GrValueRef(new GrValueStringID(checkviewerpreferences::kPreferenceTexts[i])));
        // Stands outside the record tests, so a document is marked violated even when the report
        // has the record switched off.
        SetViolated();
    }
}

void GOVCheckViewerPreferences::CheckPresence(GODocument& document) {
    const GAObject preferences = document.GetPDFDoc().GetRoot().Get(GName("ViewerPreferences"));
    if (!preferences.IsValid() || preferences.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(preferences);
    for (int32_t i = 0; i < 4; ++i) {
        const GAObject entry = dict.Get(GName(checkviewerpreferences::kPreferenceKeys[i]));
        // Only the type of the entry is tested, not the box it names, so /PrintClip /MediaBox is
        // reported here although CheckValues would let it pass.
        if (!entry.IsValid() || entry.GetType() != GAObjectImp::kName)
            continue;
        UseUniqueObjectID();
        LogStringID(mPresence, GName("Preference"), checkviewerpreferences::kPreferenceTexts[i]);
        SetViolated();
    }
}

void GOVCheckViewerPreferences::ConfigurationCreated() {
    SetMessage(checkviewerpreferences::kValueMessage);
    // Presence findings carry a different message from value findings, hence a second record. If
    // none is created, mPresence stays null and no message is set.
    mPresence = CreateRecordConfiguration(GetSeverity(), checkviewerpreferences::kCheckCategory);
    if (mPresence)
        SetRecordMessage(mPresence, checkviewerpreferences::kPresenceMessage);
}

void CreateCheckViewerPreferences(GOVisitorRegistration&) {
    // The prototype starts with code 2; another code comes in through ReadSettings or
    // LoadSettings.
    Register(new GOVCheckViewerPreferences(2));
}
