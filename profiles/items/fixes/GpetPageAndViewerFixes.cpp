/*
 * Builds the visitors for three page-level fixes: removing or applying a page scaling factor,
 * adding a missing trim box, and pointing viewer preferences at the media or bleed box. Each fix
 * reads its own settings both for its visitor and for its summary. The viewer fix works by index:
 * preference i has its switch, its box and its message at a first number plus i, so the loops
 * depend on those numbers staying consecutive. Legacy import maps older numbers onto the same
 * keys.
 */
#include "profiles/items/fixes/GpetPageAndViewerFixes.h"

#include "core/containers/GDict.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/output/GOVRemoveScalingFactor.h"

#include <iterator>

namespace {

const GpetSettingSpec kScalingSettings[] = {
    {GpetFixPageScaling::kModeKey, GpetSettingSpec::kLong, 0},
};

// Distances, not coordinates: with all four at 0 an added trim box coincides with the media box.
const GpetSettingSpec kTrimBoxSettings[] = {
    {GpetFixSetTrimBox::kLeftKey, GpetSettingSpec::kDouble, 0},
    {GpetFixSetTrimBox::kRightKey, GpetSettingSpec::kDouble, 0},
    {GpetFixSetTrimBox::kTopKey, GpetSettingSpec::kDouble, 0},
    {GpetFixSetTrimBox::kBottomKey, GpetSettingSpec::kDouble, 0},
};

// Four switches come first, then their four boxes in the same order. All switches start on with
// box 0, so a new fix points every preference at the media box.
const GpetSettingSpec kViewerSettings[] = {
    {30016, GpetSettingSpec::kBool, 1}, {30017, GpetSettingSpec::kBool, 1},
    {30018, GpetSettingSpec::kBool, 1}, {30019, GpetSettingSpec::kBool, 1},
    {30020, GpetSettingSpec::kLong, 0}, {30021, GpetSettingSpec::kLong, 0},
    {30022, GpetSettingSpec::kLong, 0}, {30023, GpetSettingSpec::kLong, 0},
};

enum : int32_t {
    kTextScaling = 204223,
    kTextScalingFix = 204225,
    kGpetPageAndViewerFixesTextTrimBox = 204281,
    kTextTrimBoxDistances = 204276,
    kGpetPageAndViewerFixesTextLeft = 204277,
    kGpetPageAndViewerFixesTextRight = 204278,
    kGpetPageAndViewerFixesTextTop = 204279,
    kGpetPageAndViewerFixesTextBottom = 204280,
    kTextViewerPreferences = 493030,
    // Message of preference 0; the other three follow it directly. The summary adds the index to
    // this number, so 493031 to 493034 must stay in preference order.
    kTextFirstPreference = 493031,
    kTextToMediaBox = 493037,
    kTextToBleedBox = 493038,
};

} // namespace

// Page scaling factor.

GpetFixPageScaling::GpetFixPageScaling(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kScalingSettings, std::size(kScalingSettings)) {}

// Mode 0 applies the factor to the page, any other removes it.
void GpetFixPageScaling::CreateFixVisitors(const GmProfile&, bool report,
                                           GOVisitorList& out) const {
    // The comparison turns the mode into the visitor's flag: mode 0 passes true, while 1 or any
    // other value passes false.
    AddFixVisitor(new GOVRemoveScalingFactor(ReadLongSetting(*this, kModeKey) == 0), report, out);
}

void GpetFixPageScaling::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextScaling));
    summary.mFixPieces.Add(GLocalizedMessage(kTextScalingFix));
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixPageScaling::Clone() const {
    return std::make_unique<GpetFixPageScaling>(*this);
}

// Trim box.

GpetFixSetTrimBox::GpetFixSetTrimBox(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kTrimBoxSettings, std::size(kTrimBoxSettings)) {}

// The PDF/X layout of the standard, a missing trim box added at the distances from the media
// box.
void GpetFixSetTrimBox::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    // A select of everything goes in front of the layout change, which the scaling and viewer
    // fixes do without. It must be added before the change it feeds.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddFixVisitor(new GOVChangePageBoxLayout(
                      779, 0, 0, 7778, nullptr, GetVersionCode(), true,
                      ReadDoubleSetting(*this, kLeftKey), ReadDoubleSetting(*this, kRightKey),
                      ReadDoubleSetting(*this, kTopKey), ReadDoubleSetting(*this, kBottomKey)),
                  report, out);
}

void GpetFixSetTrimBox::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kGpetPageAndViewerFixesTextTrimBox));
    summary.mFixPieces.Add(GLocalizedMessage(kTextTrimBoxDistances));
    // Each row pairs a message number with the setting key whose value belongs to it. The two must
    // be kept together, or a distance would appear under the wrong side's label.
    const int32_t labels[][2] = {{kGpetPageAndViewerFixesTextLeft, kLeftKey},
                                 {kGpetPageAndViewerFixesTextRight, kRightKey},
                                 {kGpetPageAndViewerFixesTextTop, kTopKey},
                                 {kGpetPageAndViewerFixesTextBottom, kBottomKey}};
    for (const auto& label : labels) {
        summary.mFixPieces.Add(GLocalizedMessage(label[0]));
        // Every side adds two pieces, label then number, so the loop appends eight pieces after
        // the two headings.
        summary.mFixPieces.Add(NumberMessage(ReadDoubleSetting(*this, label[1])));
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixSetTrimBox::Clone() const {
    return std::make_unique<GpetFixSetTrimBox>(*this);
}

// Viewer preferences.

GpetFixViewerPreferences::GpetFixViewerPreferences(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kViewerSettings, std::size(kViewerSettings)) {}

void GpetFixViewerPreferences::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    // Preference index (ViewArea, ViewClip, PrintArea, PrintClip) to box: 0 media, 1 bleed box.
    GDict<int32_t, int32_t> boxes;
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        const int32_t box = ReadLongSetting(*this, kFirstBoxKey + i);
        // A preference enters the map only with its switch on and a box of 0 or 1. With switches 0
        // and 2 on and boxes 0 and 1 for them, the map is 0 to media and 2 to bleed; preferences 1
        // and 3 are absent, which is how the visitor can tell them from ones set to box 0.
        if (ReadBoolSetting(*this, kFirstSwitchKey + i) && (box == 0 || box == 1))
            boxes.Set(i, box);
    }
    // With an empty map no visitor is added, so the fix contributes nothing to the list.
    if (boxes.Count() > 0)
        AddFixVisitor(new GOVChangeViewerPreferences(boxes), report, out);
}

void GpetFixViewerPreferences::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextViewerPreferences));
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        // Skipping here keeps switched-off preferences out of the summary entirely, name and box
        // alike.
        if (!ReadBoolSetting(*this, kFirstSwitchKey + i))
            continue;
        // Index 2, PrintArea, gives 493031 + 2 = 493033.
        summary.mFixPieces.Add(GLocalizedMessage(kTextFirstPreference + i));
        switch (ReadLongSetting(*this, kFirstBoxKey + i)) {
        case 0:
            summary.mFixPieces.Add(GLocalizedMessage(kTextToMediaBox));
            break;
        case 1:
            summary.mFixPieces.Add(GLocalizedMessage(kTextToBleedBox));
            break;
        default:
            break;
        }
    }
}

std::unique_ptr<GpetPDFStandardsFixesItem> GpetFixViewerPreferences::Clone() const {
    return std::make_unique<GpetFixViewerPreferences>(*this);
}

int32_t GpetFixPageScaling::ImportLegacy(GmProfile& legacy) {
    // The two items do not sit at a fixed distance here: 37231 and 40250 are 3019 apart, against
    // 3000 for the image compression fixes. One base cannot be derived from the other, so both are
    // spelled out.
    const int32_t base = IsPDFX() ? 37231 : 40250;
    const int32_t enable[] = {base};
    const GpetLegacySetting settings[] = {{kModeKey, GpetSettingSpec::kLong, base + 1}};
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 1, nullptr, 0});
}

int32_t GpetFixSetTrimBox::ImportLegacy(GmProfile& legacy) {
    // One set of numbers serves whichever item holds the fix, so the arrays can be static. The
    // enable number 37241 is followed by the distances in the order left, right, top, bottom.
    static const int32_t enable[] = {37241};
    static const GpetLegacySetting settings[] = {
        {kLeftKey, GpetSettingSpec::kDouble, 37242},
        {kRightKey, GpetSettingSpec::kDouble, 37243},
        {kTopKey, GpetSettingSpec::kDouble, 37244},
        {kBottomKey, GpetSettingSpec::kDouble, 37245},
    };
    return ImportFixLegacy(*this, legacy, {enable, 1, settings, 4, nullptr, 0});
}

int32_t GpetFixViewerPreferences::ImportLegacy(GmProfile& legacy) {
    // The four box switches are the enable keys; the boxes follow them.
    static const int32_t enable[] = {37223, 37224, 37225, 37226};
    // The switches appear here as well as in the enable list because their values are settings in
    // their own right; listed only above, they would not be mapped to the new keys. Each box sits
    // four numbers after its switch, so 37225 pairs with 37229.
    static const GpetLegacySetting settings[] = {
        {kFirstSwitchKey, GpetSettingSpec::kBool, 37223},
        {kFirstSwitchKey + 1, GpetSettingSpec::kBool, 37224},
        {kFirstSwitchKey + 2, GpetSettingSpec::kBool, 37225},
        {kFirstSwitchKey + 3, GpetSettingSpec::kBool, 37226},
        {kFirstBoxKey, GpetSettingSpec::kLong, 37227},
        {kFirstBoxKey + 1, GpetSettingSpec::kLong, 37228},
        {kFirstBoxKey + 2, GpetSettingSpec::kLong, 37229},
        {kFirstBoxKey + 3, GpetSettingSpec::kLong, 37230},
    };
    // The counts are written by hand and must match the arrays: four enable numbers and eight
    // settings. A new row without a new count would be left out.
    return ImportFixLegacy(*this, legacy, {enable, 4, settings, 8, nullptr, 0});
}
