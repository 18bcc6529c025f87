/*
 * Finds paths painted in white that overprint, and reports them or switches their overprint off.
 * The selections are written in postfix order: a select leaves a result and an operator joins the
 * two results before it, so each helper has to end with exactly one. White is tested once per
 * paint, and the check or change that follows a selection deals with that paint alone. The item
 * creates either its checks or its fixes, depending on its fix switch and on whether the profile
 * allows fixes.
 */
#include "profiles/items/GpetLineArtWhiteKnockout.h"

#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVCheckOverprint.h"

#include <memory>

namespace {

// These codes belong to the colour selects and differ from the paint codes of the overprint check
// below: fill is 1 in both, but stroke is 2 here and 0 there, so the two sets cannot be exchanged.
enum : int32_t { kWhiteFill = 1, kWhiteStroke = 2 };
// Overprint checks: stroke 0, fill 1; the object-type bits of paths.
enum : int32_t { kCheckStroke = 0, kCheckFill = 1, kPathObjects = 2048 };
// The Separation select takes every spot colour, by no colorant name.
constexpr int32_t kNoColorant = 4;
// "White line art does not knock out", "Changed white line art to knockout".
constexpr int32_t kTextWhiteLineArtOverprints = 4310502;
constexpr int32_t kTextWhiteLineArtChanged = 4310503;

void AddOr(GOVisitorList& out) {
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
}

void AddAnd(GOVisitorList& out) {
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

} // namespace

// Appends the test for white in one paint, which must be kWhiteFill or kWhiteStroke, and leaves a
// single result. White is near 0 where components are amounts of ink and near 1 for grey and RGB,
// so a tolerance of 0.05 accepts 0 to 0.05 in the first case and 0.95 to 1 in the second.
void AddWhiteColorSelection(GOVisitorList& out, int32_t paint, double t) {
    const double light = 1 - t;
    out.Add(new GOVSelectColorRange(0, t, 0, t, 0, t, 0, t, paint, false, false));
    out.Add(new GOVSelectColorRange(light, 1, paint, GOColorSpaceResource::kDeviceGray));
    AddOr(out);
    out.Add(new GOVSelectColorRange(light, 1, light, 1, light, 1, paint,
                                    GOColorSpaceResource::kDeviceRGB));
    AddOr(out);
    out.Add(new GOVSelectColorRange(0, t, paint, true, kNoColorant, GBuffer()));
    AddOr(out);
    out.Add(new GOVSelectColorRange(0, t, 0, t, 0, t, 0, t, paint, true, false));
    AddOr(out);
    // The colour space goes into the slot of the wanted paint and the other slots get -1, so for
    // fill the arguments are kind, -1, -1.
    const auto bySpace = [paint](int32_t kind) {
        return new GOVSelectByColorSpace(paint == kWhiteFill ? kind : -1,
                                         paint == kWhiteStroke ? kind : -1, -1);
    };
    out.Add(bySpace(GOVSelectByColorSpace::kCalRGB));
    out.Add(bySpace(GOVSelectByColorSpace::kCalGray));
    AddOr(out);
    out.Add(bySpace(GOVSelectByColorSpace::kICCTagged));
    AddOr(out);
    out.Add(bySpace(GOVSelectByColorSpace::kLab));
    AddOr(out);
    // Colours in the four spaces above are judged by their converted RGB values.
    auto* converted = new GOVSelectColorRange(light, 1, light, 1, light, 1, paint,
                                              GOColorSpaceResource::kDeviceRGB);
    converted->SetCheckConvertedValues(true);
    out.Add(converted);
    // The And ties the converted test to those colour spaces; the Or then adds the pair to the
    // device and spot colour tests gathered earlier. Swapping the two would join the wrong
    // results.
    AddAnd(out);
    AddOr(out);
}

// Joins the type test and the white test into one result, so that a check or change placed after
// it meets only white paths and subpaths.
void AddWhiteLineArtSelection(GOVisitorList& out, int32_t paint) {
    out.Add(new GOVSelectType(GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind)));
    AddWhiteColorSelection(out, paint, kGpetWhiteTolerance);
    AddAnd(out);
}

// The check stays in a unique_ptr while its severity and texts are set, so it is freed if one of
// these steps throws. The message tool works on the check by reference, and its block ends before
// the list takes the check over.
void AddOverprintStateCheck(GOVisitorList& out, int32_t mode, int32_t paintCode,
                            int32_t objectTypes, int32_t level, bool signOff, int32_t messageID) {
    auto check = std::make_unique<GOVCheckOverprint>(mode, paintCode, objectTypes);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    {
        GOCustomiseRDBMessagesTool messages(*check);
        messages.SetAllTexts(messageID);
        messages.Apply();
    }
    out.Add(check.release());
}

void AddKnockoutCheck(GOVisitorList& out, int32_t mode, int32_t paintCode, int32_t level,
                      bool signOff, int32_t messageID) {
    AddOverprintStateCheck(out, mode, paintCode, kPathObjects, level, signOff, messageID);
}

GpetLineArtWhiteKnockout::GpetLineArtWhiteKnockout()
    : GpetSingleFixItem(kTypeID, 204750, 203686, kFixKey, 202575, 202576) {}

// Stroke first, then fill.
void GpetLineArtWhiteKnockout::CreateCheckVisitors(const GmProfile& profile,
                                                   GOVisitorList& out) const {
    // When the fix is on and the profile allows fixes, no check is made, as the fix visitors deal
    // with these paths. If the profile does not allow them, the check still reports the problem.
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    int32_t level = 0;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    AddWhiteLineArtSelection(out, kWhiteStroke);
    AddKnockoutCheck(out, GOVCheckOverprint::kReportOverprinting, kCheckStroke, level, signOff,
                     kTextWhiteLineArtOverprints);
    // The fill needs a selection of its own, because a path may have a white fill and a coloured
    // stroke.
    AddWhiteLineArtSelection(out, kWhiteFill);
    AddKnockoutCheck(out, GOVCheckOverprint::kReportOverprinting, kCheckFill, level, signOff,
                     kTextWhiteLineArtOverprints);
}

// Fill first, then stroke: the paint's overprint goes off, the other stays as it is.
void GpetLineArtWhiteKnockout::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Each paint gets its own selection and change, so a path with a white fill and a black stroke
    // loses the overprint of the fill and keeps that of the stroke. A single change for both would
    // also alter the paint that is not white.
    for (const int32_t paint : {kWhiteFill, kWhiteStroke}) {
        const bool fill = paint == kWhiteFill;
        AddWhiteLineArtSelection(out, paint);
        auto change = std::make_unique<GOVChangeOverprint>(
            fill ? GOVChangeOverprint::kOff : GOVChangeOverprint::kUnchanged,
            fill ? GOVChangeOverprint::kUnchanged : GOVChangeOverprint::kOff,
            GOVChangeOverprint::kGeneral);
        change->SetSeverityFlags(report);
        {
            GOCustomiseRDBMessagesTool messages(*change);
            messages.SetAllTexts(kTextWhiteLineArtChanged);
            messages.Apply();
        }
        out.Add(change.release());
    }
}
