#include "profiles/items/fixes/GpetColorFixes.h"

#include "core/text/GString.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"

#include <iterator>
#include <utility>

namespace {

const GpetSettingSpec kConvertSettings[] = {
    {GpetFixConvertColor::kDeviceRGBKey, GpetSettingSpec::kBool, 0},
    {GpetFixConvertColor::kCalibratedKey, GpetSettingSpec::kBool, 0},
    {GpetFixConvertColor::kLabKey, GpetSettingSpec::kBool, 0},
    {GpetFixConvertColor::kICCBasedKey, GpetSettingSpec::kBool, 0},
    {GpetFixConvertColor::kSpotAlternatesKey, GpetSettingSpec::kBool, 1},
};

// Stored gray, CMYK, RGB: the order the fix has always written them in.
const GpetSettingSpec kDefaultSpaceSettings[] = {
    {GpetFixDefaultColorSpace::kGrayKey, GpetSettingSpec::kBool, 1},
    {GpetFixDefaultColorSpace::kCMYKKey, GpetSettingSpec::kBool, 1},
    {GpetFixDefaultColorSpace::kRGBKey, GpetSettingSpec::kBool, 1},
};

const GpetSettingSpec kTransferSettings[] = {
    {GpetFixTransferCurves::kModeKey, GpetSettingSpec::kLong, 1},
};

enum : int32_t {
    kTextConvertRGB = 204261,
    kTextConvertCalibrated = 204262,
    kTextConvertLab = 204263,
    kTextConvertICCBased = 204264,
    kTextConvertSpotAlternates = 204265,
    kTextDefaultSpaces = 204303,
    kGpetColorFixesTextForGray = 202947,
    kGpetColorFixesTextForRGB = 202948,
    kGpetColorFixesTextForCMYK = 202949,
    kTextTransferCurves = 204302,
    kGpetColorFixesTextRemoveTransfer = 201677,
    kTextApplyTransfer = 201675,
    kGpetColorFixesTextRemoveTransparency = 201931,
};

} // namespace

// Convert to CMYK.

GpetFixConvertColor::GpetFixConvertColor(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kConvertSettings, std::size(kConvertSettings)) {}

void GpetFixConvertColor::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    for (const GpetSettingSpec& spec : kConvertSettings) {
        if (ReadBoolSetting(*this, spec.mKey))
            ThrowFixVisitorsMissing();
    }
}

void GpetFixConvertColor::AppendSummary(GpetItemSummary& summary) const {
    const std::pair<int32_t, int32_t> lines[] = {
        {kDeviceRGBKey, kTextConvertRGB},
        {kCalibratedKey, kTextConvertCalibrated},
        {kLabKey, kTextConvertLab},
        {kICCBasedKey, kTextConvertICCBased},
        {kSpotAlternatesKey, kTextConvertSpotAlternates},
    };
    for (const auto& [key, text] : lines) {
        if (ReadBoolSetting(*this, key))
            summary.mFixPieces.Add(GLocalizedMessage(text));
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixConvertColor::Clone() const {
    return std::make_unique<GpetFixConvertColor>(*this);
}

// Set default color space.

GpetFixDefaultColorSpace::GpetFixDefaultColorSpace(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kDefaultSpaceSettings,
                       std::size(kDefaultSpaceSettings)) {}

void GpetFixDefaultColorSpace::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    // The device-colour change is made even when no profile applies.
    ThrowFixVisitorsMissing();
}

void GpetFixDefaultColorSpace::SetDefaults() {
    GpetTableFixItem::SetDefaults();
    StoreDefaultProfile(kGrayProfileKey, 2, false);
    StoreDefaultProfile(kRGBProfileKey, 3, false);
    StoreDefaultProfile(kCMYKProfileKey, 4, false);
}

void GpetFixDefaultColorSpace::ReadSettings(const GOTaggedRecord& record) {
    GpetTableFixItem::ReadSettings(record);
    for (int32_t key : {kCMYKProfileKey, kGrayProfileKey, kRGBProfileKey})
        ReadICCProfileSetting(record, key);
}

void GpetFixDefaultColorSpace::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextDefaultSpaces));
    const struct {
        int32_t mSwitch;
        int32_t mText;
        int32_t mProfile;
    } lines[] = {{kGrayKey, kGpetColorFixesTextForGray, kGrayProfileKey},
                 {kRGBKey, kGpetColorFixesTextForRGB, kRGBProfileKey},
                 {kCMYKKey, kGpetColorFixesTextForCMYK, kCMYKProfileKey}};
    for (const auto& line : lines) {
        if (!ReadBoolSetting(*this, line.mSwitch))
            continue;
        summary.mFixPieces.Add(GLocalizedMessage(line.mText));
        GString name;
        GetICCProfileName(line.mProfile, name);
        summary.mFixPieces.Add(GLocalizedMessage(name));
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixDefaultColorSpace::Clone() const {
    return std::make_unique<GpetFixDefaultColorSpace>(*this);
}

// Transfer curves.

GpetFixTransferCurves::GpetFixTransferCurves(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kTransferSettings, std::size(kTransferSettings)) {}

void GpetFixTransferCurves::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    // The selection is made whatever the mode.
    ThrowFixVisitorsMissing();
}

void GpetFixTransferCurves::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextTransferCurves));
    switch (ReadLongSetting(*this, kModeKey)) {
    case 0:
        summary.mFixPieces.Add(GLocalizedMessage(kGpetColorFixesTextRemoveTransfer));
        break;
    case 1:
        summary.mFixPieces.Add(GLocalizedMessage(kTextApplyTransfer));
        break;
    default:
        break;
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixTransferCurves::Clone() const {
    return std::make_unique<GpetFixTransferCurves>(*this);
}

// Transparency.

GpetFixRemoveTransparency::GpetFixRemoveTransparency(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, nullptr, 0) {}

void GpetFixRemoveTransparency::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
}

void GpetFixRemoveTransparency::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kGpetColorFixesTextRemoveTransparency));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixRemoveTransparency::Clone() const {
    return std::make_unique<GpetFixRemoveTransparency>(*this);
}
