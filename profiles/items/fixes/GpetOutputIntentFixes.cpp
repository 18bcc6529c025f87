/*
 * Builds the visitors that give a document its output intent, from a registered characterization,
 * an ICC profile or both, once for PDF/X and once for PDF/A. Both fixes read their switches,
 * collect the texts and the profile, add a select and then a change through shared helpers; they
 * differ in when they apply and which switches they pass. The texts live in the settings table,
 * but the profile is kept under a key outside it. Defaults, reading and import therefore each
 * handle the profile in a step of their own.
 */
#include "profiles/items/fixes/GpetOutputIntentFixes.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCOutputConditions.h"
#include "model/elements/GOColorSpec.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVSelectPDFXOutputIntent.h"

#include <iterator>

namespace {

// The texts start empty and get the first registered output condition from SetDefaults.
const GpetSettingSpec kICCProfileSettings[] = {
    {GpetFixICCProfile::kRegistrationKey, GpetSettingSpec::kBool, 1},
    {GpetFixICCProfile::kEmbedProfileKey, GpetSettingSpec::kBool, 0},
    {GpetFixICCProfile::kIdentifierKey, GpetSettingSpec::kText, 0},
    {GpetFixICCProfile::kRegistryNameKey, GpetSettingSpec::kText, 0},
    {GpetFixICCProfile::kColorTextKey, GpetSettingSpec::kText, 0},
};

// There is no embed switch here, because this fix always passes its profile on. The second switch
// decides whether an existing output intent is left alone, and it starts off.
const GpetSettingSpec kPDFAOutputIntentSettings[] = {
    {GpetFixPDFAOutputIntent::kRegistrationKey, GpetSettingSpec::kBool, 1},
    {GpetFixPDFAOutputIntent::kOnlyIfMissingKey, GpetSettingSpec::kBool, 0},
    {GpetFixPDFAOutputIntent::kIdentifierKey, GpetSettingSpec::kText, 0},
    {GpetFixPDFAOutputIntent::kRegistryNameKey, GpetSettingSpec::kText, 0},
    {GpetFixPDFAOutputIntent::kColorTextKey, GpetSettingSpec::kText, 0},
};

enum : int32_t {
    kTextEmbedProfile = 204284,
    kTextProfileNamed = 202941,
    kTextCondition = 202946,
    kTextPDFAOutputIntent = 205170,
    kGpetOutputIntentFixesTextProfile = 202943,
    kTextOnlyIfMissing = 202970,
};

constexpr int32_t kPDFX4 = 4;
constexpr int32_t kPDFX4p = 5;
// A colour space code for StoreDefaultProfile. It equals kPDFX4 by value only; the two are
// unrelated and must not be interchanged.
constexpr int32_t kGpetOutputIntentFixesCMYK = 4;

// The characterization texts of the first registered output condition.
void SetDefaultCondition(GpetProfileItem& item, int32_t identifierKey, int32_t registryKey,
                         int32_t colorKey) {
    // All three lookups use index 0 so that the identifier, registry name and colour text describe
    // the same condition. Changing one index alone would store a mixed characterization.
    item.SetSetting(identifierKey, MakeSettingValue<GString>(GetOutputConditionIdentifier(0)));
    item.SetSetting(registryKey, MakeSettingValue<GString>(GetOutputConditionRegistryName(0)));
    item.SetSetting(colorKey, MakeSettingValue<GString>(GetOutputConditionColorSpace(0)));
}

void AppendConditionLines(const GpetProfileItem& item, int32_t identifierKey,
                          GpetItemSummary& summary) {
    summary.mFixPieces.Add(GLocalizedMessage(kTextCondition));
    // Only the identifier is shown. It is the setting's own text, whereas the heading above it is
    // looked up by message number.
    summary.mFixPieces.Add(GLocalizedMessage(ReadTextSetting(item, identifierKey)));
}

// The texts of the characterization: the settings' with registration on, else empty.
struct OutputIntentTexts {
    GString mIdentifier;
    GString mRegistryName;
    GString mColorText;
};

OutputIntentTexts OutputIntentTextsOf(const GpetProfileItem& item, bool registration,
                                      int32_t identifierKey, int32_t registryKey,
                                      int32_t colorKey) {
    // With registration off the stored texts are ignored rather than cleared, so they return when
    // the switch is turned on again.
    OutputIntentTexts texts;
    if (registration) {
        texts.mIdentifier = ReadTextSetting(item, identifierKey);
        texts.mRegistryName = ReadTextSetting(item, registryKey);
        texts.mColorText = ReadTextSetting(item, colorKey);
    }
    return texts;
}

// The select of the document's output intent in front of the change.
void AddOutputIntentSelect(int32_t version, GOVisitorList& out) {
    // Only the version varies between callers: the PDF/X fix passes its version code, the PDF/A
    // fix its part code. The same value must go to the change that follows.
    out.Add(new GOVSelectPDFXOutputIntent(version, false, false, GString(), GString(), GString(),
                                          GOColorSpec()));
}

// The change of the output intent. A registration without a profile to check checks an empty
// profile with forceProfile; a profile without a registration checks empty texts with
// forceRegistration. The ICCBased space is made from the profile when there is one.
void AddOutputIntentFix(GOVisitorList& out, int32_t version, bool registration, bool forceProfile,
                        bool profileOn, bool forceRegistration, bool onlyIfMissing,
                        OutputIntentTexts texts, GpetProfileItem::ProfileHandle profile,
                        bool report) {
    // At most one of these two branches runs, since the first needs registration on and the second
    // needs it off. Registration on with embedding off gives an empty profile and profileOn true;
    // registration off with embedding on gives empty texts and registration true. Both callers
    // pass true for the two force flags and return early when nothing is asked for, so the change
    // visitor gets both switches on in every case.
    if (registration && !profileOn && forceProfile) {
        profile = GpetProfileItem::ProfileHandle();
        profileOn = true;
    }
    if (!registration && profileOn && forceRegistration) {
        texts = OutputIntentTexts();
        registration = true;
    }
    auto* change = new GOVChangePDFXOutputIntent(
        version, registration, profileOn, texts.mIdentifier, texts.mRegistryName, texts.mColorText,
        GOColorSpec(), GTable<GString>(), onlyIfMissing);
    // The constructor takes no profile, so it is set here, before AddFixVisitor hands the visitor
    // on to the list.
    change->SetICCProfile(profile);
    GpetProfileItem::AddFixVisitor(change, report, out);
}

} // namespace

// Output intent of the PDF/X item.

GpetFixICCProfile::GpetFixICCProfile(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kICCProfileSettings,
                       std::size(kICCProfileSettings)) {}

void GpetFixICCProfile::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    const bool registration = ReadBoolSetting(*this, kRegistrationKey);
    const bool embed = ReadBoolSetting(*this, kEmbedProfileKey);
    // Returning before the select is added matters: a select left in the list without its change
    // would be a stray operand for whatever follows.
    if (GetVersionCode() == kPDFX4p || (!registration && !embed))
        return;
    ProfileHandle profile;
    // The handle stays empty unless embedding is on, so a stored profile has no effect while the
    // switch is off.
    if (embed)
        GetICCProfileObject(kProfileKey, profile);
    AddOutputIntentSelect(GetVersionCode(), out);
    AddOutputIntentFix(
        out, GetVersionCode(), registration, true, embed, true, false,
        OutputIntentTextsOf(*this, registration, kIdentifierKey, kRegistryNameKey, kColorTextKey),
        profile, report);
}

void GpetFixICCProfile::SetDefaults() {
    // The base call comes first because it fills in the table's values. Run last, it would put the
    // embed switch back to 0 and empty the three texts.
    GpetTableFixItem::SetDefaults();
    SetSetting(kEmbedProfileKey, MakeSettingValue<bool>(GetVersionCode() == kPDFX4));
    SetDefaultCondition(*this, kIdentifierKey, kRegistryNameKey, kColorTextKey);
    StoreDefaultProfile(kProfileKey, kGpetOutputIntentFixesCMYK, false);
}

void GpetFixICCProfile::ReadSettings(const GOTaggedRecord& record) {
    GpetTableFixItem::ReadSettings(record);
    // No row of the settings table covers the profile key, so the profile needs its own read.
    // Without it, a saved profile would not come back with the other settings.
    ReadICCProfileSetting(record, kProfileKey);
}

void GpetFixICCProfile::AppendSummary(GpetItemSummary& summary) const {
    if (ReadBoolSetting(*this, kEmbedProfileKey)) {
        summary.mFixPieces.Add(GLocalizedMessage(kTextEmbedProfile));
        GString name;
        GetICCProfileName(kProfileKey, name);
        // The profile name goes in as an argument of the localized sentence, so a translation can
        // place it where its grammar needs it.
        GLocalizedMessage line(kTextProfileNamed);
        line.AddArgument(name);
        summary.mFixPieces.Add(line);
    }
    if (ReadBoolSetting(*this, kRegistrationKey))
        AppendConditionLines(*this, kIdentifierKey, summary);
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixICCProfile::Clone() const {
    return std::make_unique<GpetFixICCProfile>(*this);
}

// Output intent of the PDF/A item.

GpetFixPDFAOutputIntent::GpetFixPDFAOutputIntent(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kPDFAOutputIntentSettings,
                       std::size(kPDFAOutputIntentSettings)) {}

void GpetFixPDFAOutputIntent::CreateFixVisitors(const GmProfile&, bool report,
                                                GOVisitorList& out) const {
    const bool registration = ReadBoolSetting(*this, kRegistrationKey);
    const bool onlyIfMissing = ReadBoolSetting(*this, kOnlyIfMissingKey);
    // Either switch is enough. With only the second one on, the profile is still set, with empty
    // texts, where the document has no output intent.
    if (!registration && !onlyIfMissing)
        return;
    ProfileHandle profile;
    // Fetched unconditionally, unlike in the PDF/X fix, because profileOn is passed as true below.
    GetICCProfileObject(kProfileKey, profile);
    const int32_t version = PDFAPartCode();
    AddOutputIntentSelect(version, out);
    AddOutputIntentFix(
        out, version, registration, true, true, true, onlyIfMissing,
        OutputIntentTextsOf(*this, registration, kIdentifierKey, kRegistryNameKey, kColorTextKey),
        profile, report);
}

void GpetFixPDFAOutputIntent::SetDefaults() {
    GpetTableFixItem::SetDefaults();
    SetDefaultCondition(*this, kIdentifierKey, kRegistryNameKey, kColorTextKey);
    // The last argument is true here and false in the PDF/X fix: resetting to defaults overwrites
    // a stored profile in this fix and keeps it in that one.
    StoreDefaultProfile(kProfileKey, kGpetOutputIntentFixesCMYK, true);
}

void GpetFixPDFAOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    GpetTableFixItem::ReadSettings(record);
    ReadICCProfileSetting(record, kProfileKey);
}

void GpetFixPDFAOutputIntent::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextPDFAOutputIntent));
    summary.mFixPieces.Add(GLocalizedMessage(kGpetOutputIntentFixesTextProfile));
    GString name;
    // The name is listed without a condition, since this fix uses the profile whichever switch is
    // on.
    GetICCProfileName(kProfileKey, name);
    summary.mFixPieces.Add(GLocalizedMessage(name));
    if (ReadBoolSetting(*this, kOnlyIfMissingKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextOnlyIfMissing));
    if (ReadBoolSetting(*this, kRegistrationKey))
        AppendConditionLines(*this, kIdentifierKey, summary);
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixPDFAOutputIntent::Clone() const {
    return std::make_unique<GpetFixPDFAOutputIntent>(*this);
}

int32_t GpetFixICCProfile::ImportLegacy(GmProfile& legacy) {
    // The same numbers whatever the compliance item; the profile's data is 20 numbers on.
    static const int32_t enable[] = {37201, 37203};
    static const GpetLegacySetting settings[] = {
        {kRegistrationKey, GpetSettingSpec::kBool, 37201},
        {kEmbedProfileKey, GpetSettingSpec::kBool, 37203},
        {kIdentifierKey, GpetSettingSpec::kText, 37204},
        {kRegistryNameKey, GpetSettingSpec::kText, 37205},
        {kColorTextKey, GpetSettingSpec::kText, 37206},
    };
    static const int32_t removed[] = {37202, 37222};
    GString text;
    // The profile is copied over before ImportFixLegacy runs, because that call is given 37202 and
    // 37222 as numbers to remove. The test uses the same two numbers as the enable list, so a
    // profile is taken only when the fix was switched on.
    if (legacy.GetSettingString(text, 37201).ToInt() != 0 ||
        legacy.GetSettingString(text, 37203).ToInt() != 0) {
        ProfileHandle profile;
        GString name;
        legacy.GetICCSetting(37202, profile, name);
        SetICCProfileSetting(kProfileKey, profile, name);
    }
    return ImportFixLegacy(*this, legacy, {enable, 2, settings, 5, removed, 2});
}

int32_t GpetFixPDFAOutputIntent::ImportLegacy(GmProfile& legacy) {
    // Legacy 40206 counts for the presence but is not this fix's to remove.
    static const GpetLegacySetting settings[] = {
        {kRegistrationKey, GpetSettingSpec::kBool, 40204},
        {kOnlyIfMissingKey, GpetSettingSpec::kBool, 40218},
        {kIdentifierKey, GpetSettingSpec::kText, 40207},
        {kRegistryNameKey, GpetSettingSpec::kText, 40208},
        {kColorTextKey, GpetSettingSpec::kText, 40209},
    };
    static const int32_t removed[] = {40204, 40205, 40225};
    GString text;
    // This import is written out instead of calling ImportFixLegacy because 40206 has to be tested
    // yet must stay in the legacy profile.
    const bool present = legacy.GetSettingString(text, 40204).ToInt() != 0 ||
                         legacy.GetSettingString(text, 40206).ToInt() != 0;
    if (present) {
        ImportLegacySettings(*this, legacy, settings, std::size(settings));
        ProfileHandle profile;
        GString name;
        legacy.GetICCSetting(40205, profile, name);
        SetICCProfileSetting(kProfileKey, profile, name);
    }
    // Removal happens whether or not the fix was present, so switched-off leftovers go too. It
    // must follow the import above, which still reads these numbers. The profile's data sits at
    // 40225, 20 above 40205.
    for (const GpetLegacySetting& setting : settings)
        legacy.RemoveSetting(setting.mLegacyKey);
    for (const int32_t key : removed)
        legacy.RemoveSetting(key);
    // Reports 1 when a legacy fix was found and imported, otherwise 0.
    return present ? 1 : 0;
}
