#include "profiles/items/fixes/GpetPageAndViewerFixes.h"

#include "core/containers/GDict.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/output/GOVChangeViewerPreferences.h"

#include <iterator>

namespace {

const GpetSettingSpec kScalingSettings[] = {
    {GpetFixPageScaling::kModeKey, GpetSettingSpec::kLong, 0},
};

const GpetSettingSpec kTrimBoxSettings[] = {
    {GpetFixSetTrimBox::kLeftKey, GpetSettingSpec::kDouble, 0},
    {GpetFixSetTrimBox::kRightKey, GpetSettingSpec::kDouble, 0},
    {GpetFixSetTrimBox::kTopKey, GpetSettingSpec::kDouble, 0},
    {GpetFixSetTrimBox::kBottomKey, GpetSettingSpec::kDouble, 0},
};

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
    kTextFirstPreference = 493031,
    kTextToMediaBox = 493037,
    kTextToBleedBox = 493038,
};

} // namespace

// Page scaling factor.

GpetFixPageScaling::GpetFixPageScaling(int32_t versionCode, bool pdfx)
    : GpetTableFixItem(kKind, versionCode, pdfx, kScalingSettings, std::size(kScalingSettings)) {}

void GpetFixPageScaling::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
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

void GpetFixSetTrimBox::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    ThrowFixVisitorsMissing();
}

void GpetFixSetTrimBox::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kGpetPageAndViewerFixesTextTrimBox));
    summary.mFixPieces.Add(GLocalizedMessage(kTextTrimBoxDistances));
    const int32_t labels[][2] = {{kGpetPageAndViewerFixesTextLeft, kLeftKey},
                                 {kGpetPageAndViewerFixesTextRight, kRightKey},
                                 {kGpetPageAndViewerFixesTextTop, kTopKey},
                                 {kGpetPageAndViewerFixesTextBottom, kBottomKey}};
    for (const auto& label : labels) {
        summary.mFixPieces.Add(GLocalizedMessage(label[0]));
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
        if (ReadBoolSetting(*this, kFirstSwitchKey + i) && (box == 0 || box == 1))
            boxes.Set(i, box);
    }
    if (boxes.Count() > 0)
        AddFixVisitor(new GOVChangeViewerPreferences(boxes), report, out);
}

void GpetFixViewerPreferences::AppendSummary(GpetItemSummary& summary) const {
    summary.mFixPieces.Add(GLocalizedMessage(kTextViewerPreferences));
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        if (!ReadBoolSetting(*this, kFirstSwitchKey + i))
            continue;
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
