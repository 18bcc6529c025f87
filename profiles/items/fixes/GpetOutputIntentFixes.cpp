#include "profiles/items/fixes/GpetOutputIntentFixes.h"

#include "core/text/GString.h"
#include "graphics/colour/GCOutputConditions.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"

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
constexpr int32_t kGpetOutputIntentFixesCMYK = 4;

// The characterization texts of the first registered output condition.
void SetDefaultCondition(GpetProfileItem& item, int32_t identifierKey, int32_t registryKey,
                         int32_t colorKey) {
    item.SetSetting(identifierKey, MakeSettingValue<GString>(GetOutputConditionIdentifier(0)));
    item.SetSetting(registryKey, MakeSettingValue<GString>(GetOutputConditionRegistryName(0)));
    item.SetSetting(colorKey, MakeSettingValue<GString>(GetOutputConditionColorSpace(0)));
}

void AppendConditionLines(const GpetProfileItem& item, int32_t identifierKey,
                          GpetItemSummary& summary) {
    summary.mFixPieces.Add(GLocalizedMessage(kTextCondition));
    summary.mFixPieces.Add(GLocalizedMessage(ReadTextSetting(item, identifierKey)));
}

} // namespace

// Output intent of the PDF/X item.

GpetFixICCProfile::GpetFixICCProfile(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kICCProfileSettings,
                       std::size(kICCProfileSettings)) {}

void GpetFixICCProfile::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (GetVersionCode() == kPDFX4p)
        return;
    if (ReadBoolSetting(*this, kRegistrationKey) || ReadBoolSetting(*this, kEmbedProfileKey))
        ThrowFixVisitorsMissing();
}

void GpetFixICCProfile::SetDefaults() {
    GpetTableFixItem::SetDefaults();
    SetSetting(kEmbedProfileKey, MakeSettingValue<bool>(GetVersionCode() == kPDFX4));
    SetDefaultCondition(*this, kIdentifierKey, kRegistryNameKey, kColorTextKey);
    StoreDefaultProfile(kProfileKey, kGpetOutputIntentFixesCMYK, false);
}

void GpetFixICCProfile::ReadSettings(const GOTaggedRecord& record) {
    GpetTableFixItem::ReadSettings(record);
    ReadICCProfileSetting(record, kProfileKey);
}

void GpetFixICCProfile::AppendSummary(GpetItemSummary& summary) const {
    if (ReadBoolSetting(*this, kEmbedProfileKey)) {
        summary.mFixPieces.Add(GLocalizedMessage(kTextEmbedProfile));
        GString name;
        GetICCProfileName(kProfileKey, name);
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

void GpetFixPDFAOutputIntent::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kRegistrationKey) || ReadBoolSetting(*this, kOnlyIfMissingKey))
        ThrowFixVisitorsMissing();
}

void GpetFixPDFAOutputIntent::SetDefaults() {
    GpetTableFixItem::SetDefaults();
    SetDefaultCondition(*this, kIdentifierKey, kRegistryNameKey, kColorTextKey);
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
