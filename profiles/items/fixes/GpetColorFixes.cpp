/*
 * Four fixes that translate their stored settings into visitors, summary texts and imports of
 * legacy settings. CreateFixVisitors first adds a selection, then an annotation exclusion, then
 * the visitors that make the change, so the order of additions to the list matters. The switches
 * and the mode are described in setting tables handed to the base class, while the ICC profiles of
 * the default colour space fix are handled separately. Each ImportLegacy ends in ImportFixLegacy,
 * after any value that needs converting has been stored.
 */
#include "profiles/items/fixes/GpetColorFixes.h"

#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangeApplyTR.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVSelectTransparency.h"

#include <iterator>
#include <utility>

namespace {

// Only the switches are listed. Converting calibrated colours is one switch here although it leads
// to two remap rules below.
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

// Transfer functions applied to every object type: 0x400, 0x4000 and 0x8000.
constexpr int32_t kApplyToAllObjects = 0xC400;
// Removal of every transfer function, or only of those that are not the default.
enum : int32_t { kRemoveAllTransfer = 3, kRemoveNonDefaultTransfer = 4 };

// The ICCBased space of the profile; none when the model cannot make it.
GOVChangePDFX3DeviceColors::Space MakeICCBasedSpace(const GpetProfileItem::ProfileHandle& profile) {
    // Each failure on the way gives an empty space instead of an error, so the caller can pass the
    // result on unchecked.
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        return {};
    GAArray array;
    MakeICCSpaceFromProfile(array, profile, 0);
    if (!array.IsValid() || array.IsNull())
        return {};
    // The cast gives null when the resource is not a uniform colour space, and the space is then
    // built from that null.
    return GOVChangePDFX3DeviceColors::Space(
        dynamic_cast<GOUniformColorSpace*>(factory->GetColorSpaceResource(array, false)));
}

} // namespace

// Convert to CMYK.

GpetFixConvertColor::GpetFixConvertColor(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kConvertSettings, std::size(kConvertSettings)) {}

// The chosen colour families through one remap to CMYK, then the spot colours' alternates;
// each after all objects are selected and the annotations the version allows taken out.
void GpetFixConvertColor::CreateFixVisitors(const GmProfile&, bool report,
                                            GOVisitorList& out) const {
    // The calibrated key appears twice, so its single switch yields one rule for CalRGB and one
    // for CalGray. With device RGB and calibrated on, three rules are collected.
    const std::pair<int32_t, int32_t> families[] = {
        {kDeviceRGBKey, kGpetRemapDeviceRGB}, {kCalibratedKey, kGpetRemapCalRGB},
        {kCalibratedKey, kGpetRemapCalGray},  {kLabKey, kGpetRemapLab},
        {kICCBasedKey, kGpetRemapICCBased},
    };
    GpetColorRemapRules rules;
    for (const auto& [key, type] : families) {
        if (ReadBoolSetting(*this, key))
            AppendColorSpaceRule(rules, type, GOColorRemapRule::kTargetConvert,
                                 kGpetRemapDeviceCMYK);
    }
    // With no family switched on, neither the selection nor the remap is added, and the spot
    // alternates below still get their own turn.
    if (!rules.empty()) {
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        AddAnnotationExclusion(out, GetVersionCode());
        AddColorRemapVisitor(rules, out, report);
    }
    if (ReadBoolSetting(*this, kSpotAlternatesKey)) {
        // Selects again instead of relying on the block above, which is skipped when no family is
        // chosen.
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        AddAnnotationExclusion(out, GetVersionCode());
        AddFixVisitor(new GOVChangeConvertAltToCMYK(true), report, out);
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
    // Each switch gives at most one line, so calibrated colours appear once here despite their two
    // rules.
    for (const auto& [key, text] : lines) {
        if (ReadBoolSetting(*this, key))
            summary.mFixPieces.Add(GLocalizedMessage(text));
    }
}

// Every fix overrides this with its own type, so a copy made through a base pointer keeps the full
// class and its settings.
std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixConvertColor::Clone() const {
    return std::make_unique<GpetFixConvertColor>(*this);
}

// Set default color space.

GpetFixDefaultColorSpace::GpetFixDefaultColorSpace(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kDefaultSpaceSettings,
                       std::size(kDefaultSpaceSettings)) {}

// The device-colour change is made even when no profile applies.
void GpetFixDefaultColorSpace::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    // The same number goes to the annotation exclusion and the colour change: the version code for
    // PDF/X, the part code otherwise.
    const int32_t version = IsPDFX() ? GetVersionCode() : PDFAPartCode();
    const std::pair<int32_t, int32_t> pairs[] = {
        {kGrayKey, kGrayProfileKey}, {kRGBKey, kRGBProfileKey}, {kCMYKKey, kCMYKProfileKey}};
    // The entries follow the order of pairs (gray, RGB, CMYK), and the visitor below receives them
    // in that order. An entry stays empty when its switch is off or no profile is found. With only
    // RGB on and a profile stored, just spaces[1] is filled.
    GOVChangePDFX3DeviceColors::Space spaces[3];
    for (size_t i = 0; i < std::size(pairs); ++i) {
        ProfileHandle profile;
        if (ReadBoolSetting(*this, pairs[i].first) && GetICCProfileObject(pairs[i].second, profile))
            spaces[i] = MakeICCBasedSpace(profile);
    }
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddAnnotationExclusion(out, version);
    AddFixVisitor(new GOVChangePDFX3DeviceColors(spaces[0], spaces[1], spaces[2], version), report,
                  out);
}

void GpetFixDefaultColorSpace::SetDefaults() {
    // The base class sets the switches from the table; the profiles are not in that table and need
    // the calls that follow. The numbers 2, 3 and 4 ask for gray, RGB and CMYK.
    GpetTableFixItem::SetDefaults();
    StoreDefaultProfile(kGrayProfileKey, 2, false);
    StoreDefaultProfile(kRGBProfileKey, 3, false);
    StoreDefaultProfile(kCMYKProfileKey, 4, false);
}

void GpetFixDefaultColorSpace::ReadSettings(const GOTaggedRecord& record) {
    // The base class reads the settings of the table first, which leaves the three profiles to the
    // loop.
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
    // A switch that is on adds two pieces, its label and then the profile name. With gray and CMYK
    // on, the summary holds five pieces including the heading.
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

// The selection is made whatever the mode. PDF/X-4 and PDF/A-2 keep default transfer functions.
void GpetFixTransferCurves::CreateFixVisitors(const GmProfile&, bool report,
                                              GOVisitorList& out) const {
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddAnnotationExclusionForX4(out, GetVersionCode());
    const int32_t mode = ReadLongSetting(*this, kModeKey);
    // Mode 1 does not return here: it adds the applying visitor and goes on to the removal, which
    // must come second because removed functions could no longer be applied. Mode 0 adds the
    // removal alone. Any other mode, such as 2, leaves at the next test with only the selection
    // and exclusion added.
    if (mode == 1)
        AddFixVisitor(new GOVChangeApplyTR(kApplyToAllObjects, 0), report, out);
    if (mode != 0 && mode != 1)
        return;
    // The X-4 family keeps default functions, and so does a PDF/A item whose part code is 7. A
    // PDF/X item outside that family removes all of them, since IsPDFX settles the bracket before
    // the part code is asked for.
    const bool removeAll = !IsX4Family() && (IsPDFX() || PDFAPartCode() != 7);
    AddFixVisitor(new GOVChangeRemoveTR(removeAll ? kRemoveAllTransfer : kRemoveNonDefaultTransfer),
                  report, out);
}

void GpetFixTransferCurves::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextTransferCurves));
    // Mode 1 is summed up by the applying text alone, although the fix also removes the functions
    // afterwards. An unknown mode leaves just the heading.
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

void GpetFixRemoveTransparency::CreateFixVisitors(const GmProfile&, bool report,
                                                  GOVisitorList& out) const {
    // Unlike the other fixes here, this one starts from a transparency selection rather than from
    // all objects. The exclusion is the X-4 variant that the transfer curves fix also uses.
    out.Add(new GOVSelectTransparency(false, false, false));
    AddAnnotationExclusionForX4(out, GetVersionCode());
    AddFixVisitor(new GOVChangeRemoveTrans(false, false, false), report, out);
}

void GpetFixRemoveTransparency::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kGpetColorFixesTextRemoveTransparency));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixRemoveTransparency::Clone() const {
    return std::make_unique<GpetFixRemoveTransparency>(*this);
}

int32_t GpetFixConvertColor::ImportLegacy(GmProfile& legacy) {
    // Each switch is its own enable key, whatever the compliance item.
    static const int32_t enable[] = {37234, 37235, 37236, 37237, 37238};
    // The same five numbers serve as enable keys and as sources of the switches, so a new switch
    // needs an entry in both arrays and higher counts in the call below.
    static const GpetLegacySetting settings[] = {
        {kDeviceRGBKey, GpetSettingSpec::kBool, 37234},
        {kCalibratedKey, GpetSettingSpec::kBool, 37235},
        {kLabKey, GpetSettingSpec::kBool, 37236},
        {kICCBasedKey, GpetSettingSpec::kBool, 37237},
        {kSpotAlternatesKey, GpetSettingSpec::kBool, 37238},
    };
    return ImportFixLegacy(*this, legacy, {enable, 5, settings, 5, nullptr, 0});
}

int32_t GpetFixDefaultColorSpace::ImportLegacy(GmProfile& legacy) {
    // Gray, CMYK and RGB switches in this order, then the gray, RGB and CMYK profiles, each
    // profile's data 20 numbers after its name.
    const bool pdfx = IsPDFX();
    // This order is gray, CMYK, RGB, while profiles and targets run gray, RGB, CMYK. For PDF/X,
    // enable[1] is 37209 and feeds the CMYK switch, but profiles[1] is 37248 and feeds the RGB
    // profile. Do not index one array with a position from the other.
    const int32_t enable[] = {pdfx ? 37207 : 40210, pdfx ? 37209 : 40212, pdfx ? 37208 : 40211};
    const int32_t profiles[] = {pdfx ? 37247 : 40300, pdfx ? 37248 : 40301, pdfx ? 37249 : 40302};
    const GpetLegacySetting settings[] = {
        {kGrayKey, GpetSettingSpec::kBool, enable[0]},
        {kCMYKKey, GpetSettingSpec::kBool, enable[1]},
        {kRGBKey, GpetSettingSpec::kBool, enable[2]},
    };
    // Holds the three name keys and then the three data keys; for PDF/X gray these are 37247 and
    // 37267.
    const int32_t removed[] = {profiles[0],      profiles[1],      profiles[2],
                               profiles[0] + 20, profiles[1] + 20, profiles[2] + 20};
    static const int32_t targets[] = {kGrayProfileKey, kRGBProfileKey, kCMYKProfileKey};
    GString text;
    bool present = false;
    for (const int32_t key : enable)
        present = present || legacy.GetSettingString(text, key).ToInt() != 0;
    // The profiles are fetched only when at least one switch is on, and before the final call,
    // which is handed their keys in the removed list. Otherwise the item's profile settings stay
    // as they are.
    if (present) {
        for (size_t i = 0; i < std::size(targets); ++i) {
            ProfileHandle profile;
            GString name;
            legacy.GetICCSetting(profiles[i], profile, name);
            SetICCProfileSetting(targets[i], profile, name);
        }
    }
    // The counts must match the array lengths: three enable keys, three settings and six removed
    // keys.
    return ImportFixLegacy(*this, legacy, {enable, 3, settings, 3, removed, 6});
}

int32_t GpetFixTransferCurves::ImportLegacy(GmProfile& legacy) {
    // For PDF/X, 37240 on with 37239 at zero stores mode 1, applying and then removing. A nonzero
    // 37239 stores mode 0, whatever 37240 holds. With both at zero the mode is left untouched.
    const int32_t enable[] = {IsPDFX() ? 37240 : 40253, IsPDFX() ? 37239 : 40252};
    GString text;
    const bool present = legacy.GetSettingString(text, enable[0]).ToInt() != 0 ||
                         legacy.GetSettingString(text, enable[1]).ToInt() != 0;
    // The second key chose keeping the curves (0) or removing them.
    if (present)
        SetSetting(kModeKey, MakeSettingValue<int32_t>(
                                 legacy.GetSettingString(text, enable[1]).ToInt() == 0 ? 1 : 0));
    // No settings table is passed, because the mode is worked out from two keys above and cannot
    // be copied from one.
    return ImportFixLegacy(*this, legacy, {enable, 2, nullptr, 0, nullptr, 0});
}

int32_t GpetFixRemoveTransparency::ImportLegacy(GmProfile& legacy) {
    // One key enables the fix, and with no settings to carry over, the other tables are null.
    const int32_t enable[] = {IsPDFX() ? 37246 : 40254};
    return ImportFixLegacy(*this, legacy, {enable, 1, nullptr, 0, nullptr, 0});
}
