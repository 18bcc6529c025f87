/*
 * Builds small postfix programs out of visitors: select visitors push a selection, and operator
 * visitors combine the selections on top of the stack. The order of the Add calls is therefore the
 * logic itself, and moving one changes which operands an operator takes. The near-black and
 * near-white chains grow one running selection by OR, and hand it to a shared tail for CIE-based
 * and ICC-based colours. Other functions append fixes or checks, which act on what the chains
 * before them have selected.
 */
#include "profiles/items/legacy/GmLegacySelections.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVCheckOverprint.h"
#include "visitors/structure/GOVSelectAnnotAppearanceContentsFromAnnot.h"
#include "visitors/structure/GOVSelectAnnotation.h"

#include <memory>

namespace {

// The image type of 1-bit images.
constexpr int32_t kLegacyOneBitImages = 1;
// The Separation colorant choices: "Black", or the given name (empty: none).
constexpr int32_t kLegacyBlackColorant = 3;
constexpr int32_t kLegacyNamedColorant = 4;
// An object inside an annotation appearance takes the selection of its annotation.
constexpr int32_t kLegacyAppearanceFromAnnotation = 1;

void LegacySelectOperator(GOVisitorList& list, int32_t code) {
    list.Add(new GOVSelectOperator(code));
}

// The colour-space selection of the tested colour: the fill line, the stroke line or both.
GOVSelectByColorSpace* LegacySelectBySpace(int32_t what, int32_t type) {
    // A setting of 1 gives (type, -1, -1) and 2 gives (-1, type, -1). Any other value leaves the
    // type in both places, so fill and stroke are both tested.
    return new GOVSelectByColorSpace(what == kLegacyStroke ? -1 : type,
                                     what == kLegacyFill ? -1 : type, -1);
}

// The CIE-based and ICC-based colours, then the RGB range their converted values must meet.
void LegacyConvertedColors(GOVisitorList& list, int32_t what, double from, double to) {
    // Needs a selection already on the stack, because the last OR below merges this result into
    // it. The four colour-space selections are first folded into one.
    list.Add(LegacySelectBySpace(what, GOVSelectByColorSpace::kCalRGB));
    list.Add(LegacySelectBySpace(what, GOVSelectByColorSpace::kCalGray));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(LegacySelectBySpace(what, GOVSelectByColorSpace::kICCTagged));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(LegacySelectBySpace(what, GOVSelectByColorSpace::kLab));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    auto* converted = new GOVSelectColorRange(from, to, from, to, from, to, what,
                                              GOColorSpaceResource::kDeviceRGB);
    converted->SetCheckConvertedValues(true);
    list.Add(converted);
    // The AND has to come first: it limits the four colour spaces to the converted range, and the
    // OR then adds that to the caller's selection. Swapped, the OR would join the range with the
    // colour spaces and the AND would cut down the caller's selection.
    LegacySelectOperator(list, GOVSelectOperator::kAnd);
    LegacySelectOperator(list, GOVSelectOperator::kOr);
}

} // namespace

void AppendColorRemapFix(GOVChangeColorRemap::Rules& rules, GOVisitorList& list, bool log) {
    // Returning before the select-all keeps a list without rules free of a stray selection.
    if (rules.empty())
        return;
    LegacySelectOperator(list, GOVSelectOperator::kSelectAll);
    // The rules, a last one for every other colour, into one remap fix of fill and stroke.
    AddColorRemapVisitor(rules, list, log);
}

void AppendSelectTextAndLineArt(GOVisitorList& list) {
    // The kinds are merged into one set, so a single selection is pushed and no OR is needed here.
    list.Add(new GOVSelectType(GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind) |
                               GOObjectKindSet(GOText::kKind)));
}

void AppendSelectOneBitImages(GOVisitorList& list, bool withTextAndLineArt) {
    list.Add(new GOVSelectImageType(kLegacyOneBitImages));
    if (!withTextAndLineArt)
        return;
    AppendSelectTextAndLineArt(list);
    LegacySelectOperator(list, GOVSelectOperator::kOr);
}

void AppendSelectImagesNotOneBit(GOVisitorList& list, bool withTextAndLineArt) {
    list.Add(new GOVSelectType(GOObjectKindSet(GOImageInterface::kKind)));
    list.Add(new GOVSelectImageType(kLegacyOneBitImages));
    // NOT turns the 1-bit selection into everything else, text and paths included, so the AND with
    // the image selection is needed to get back to images. Text and line art are joined after that
    // AND, which would otherwise drop them.
    LegacySelectOperator(list, GOVSelectOperator::kNot);
    LegacySelectOperator(list, GOVSelectOperator::kAnd);
    if (!withTextAndLineArt)
        return;
    AppendSelectTextAndLineArt(list);
    LegacySelectOperator(list, GOVSelectOperator::kOr);
}

void AppendSelectNearBlack(GOVisitorList& list, int32_t what, double threshold) {
    const double x = threshold;
    // Ink amounts are compared with x and light values with its complement t. At x = 0.97 the
    // fourth process component must be at least 0.97 with the other three free, while gray and all
    // three RGB components may reach about 0.03.
    const double t = 1 - x;
    list.Add(new GOVSelectColorRange(0, 1, 0, 1, 0, 1, x, 1, what, false, false));
    list.Add(new GOVSelectColorRange(0, t, what, GOColorSpaceResource::kDeviceGray));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(new GOVSelectColorRange(0, t, 0, t, 0, t, what, GOColorSpaceResource::kDeviceRGB));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(new GOVSelectColorRange(x, 1, what, false, kLegacyBlackColorant, GBuffer()));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(new GOVSelectColorRange(0, 1, 0, 1, 0, 1, x, 1, what, true, false));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    // Stays last, since it merges itself into the selection built so far and leaves one result.
    LegacyConvertedColors(list, what, 0, t);
}

void AppendSelectNearWhite(GOVisitorList& list, int32_t what, double threshold) {
    const double x = threshold;
    // The threshold works the other way round from near black: a larger x accepts more colours
    // here and fewer there. At x = 0.03 all four process components may reach 0.03, while gray and
    // RGB must be at least 0.97.
    const double t = 1 - x;
    list.Add(new GOVSelectColorRange(0, x, 0, x, 0, x, 0, x, what, false, false));
    list.Add(new GOVSelectColorRange(t, 1, what, GOColorSpaceResource::kDeviceGray));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(new GOVSelectColorRange(t, 1, t, 1, t, 1, what, GOColorSpaceResource::kDeviceRGB));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(new GOVSelectColorRange(0, x, what, true, kLegacyNamedColorant, GBuffer()));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    list.Add(new GOVSelectColorRange(0, x, 0, x, 0, x, 0, x, what, true, false));
    LegacySelectOperator(list, GOVSelectOperator::kOr);
    LegacyConvertedColors(list, what, t, 1);
}

void AppendAndNearBlack(GOVisitorList& list, int32_t what) {
    AppendSelectNearBlack(list, what, 0.97);
    // Takes the near-black result and the selection below it, so the caller must have pushed one
    // before.
    LegacySelectOperator(list, GOVSelectOperator::kAnd);
}

void AppendSelectNearWhiteText(GOVisitorList& list, int32_t what) {
    list.Add(new GOVSelectType(GOObjectKindSet(GOText::kKind)));
    AppendSelectNearWhite(list, what, 0.03);
    // This AND is used up by the text selection pushed above. The chain thus leaves one new
    // selection on top of whatever the caller had, and a caller that wants them combined adds its
    // own operator.
    LegacySelectOperator(list, GOVSelectOperator::kAnd);
}

void AppendOverprintCheck(GOVisitorList& list, int32_t state, int32_t which, int32_t severity,
                          bool signOff, int32_t context) {
    auto check = std::make_unique<GOVCheckOverprint>(state, which, GOVCheckOverprint::kTexts);
    check->SetSeverity(severity);
    check->SetAllowSignOff(signOff);
    // The context is set directly before the check and reset directly after it, so that it covers
    // this check and not the visitors that follow.
    list.Add(new GOVSetReportContext(context));
    list.Add(check.release());
    list.Add(new GOVResetReportContext);
}

void AppendOutputIntentFix(GOVisitorList& list, int32_t version, bool setRegistration,
                           bool alsoProfile, bool setProfile, bool alsoRegistration,
                           bool onlyIfMissing, const GString& registryName,
                           const GString& condition, const GString& info,
                           GSharedObject<GCICCProfile> profile, bool log) {
    GString registry = registryName, identifier = condition, text = info;
    // With both fixes requested, the arguments pass through unchanged. With registration alone and
    // alsoProfile set, both entries are written and the given profile is replaced by an empty one.
    if (setRegistration && !setProfile) {
        setProfile = alsoProfile;
        if (alsoProfile)
            profile = GSharedObject<GCICCProfile>();
    } else if (!setRegistration && setProfile && alsoRegistration) {
        // The given texts are dropped because the registration is written here just to accompany
        // the profile.
        registry = GString();
        identifier = GString();
        text = GString();
        setRegistration = true;
    }
    auto* fix =
        new GOVChangePDFXOutputIntent(version, setRegistration, setProfile, identifier, registry,
                                      text, GOColorSpec(), GTable<GString>(), onlyIfMissing);
    list.Add(fix);
    fix->SetICCProfile(profile);
    fix->SetSeverityFlags(log);
}

int32_t LegacyAllowedAnnotationTypes(int32_t version) {
    switch (version) {
    case 0:
        return 0x4FFF7FFF;
    case 1:
        return 0x4FFFFFFF;
    case 2:
    case 3:
    case 4:
    case 5:
        return 0x4FFD7FFF;
    default:
        // Zero doubles as the mark of an unknown version, which works because the known versions
        // have non-zero masks. AppendExcludeAnnotations tests for it, so a new version without a
        // case here gets no annotation filter.
        return 0;
    }
}

void AppendExcludeAnnotations(GOVisitorList& list, int32_t version) {
    const int32_t types = LegacyAllowedAnnotationTypes(version);
    // Leaves before anything is pushed, so the caller's selection stays as it was.
    if (types == 0)
        return;
    list.Add(new GOVSelectAnnotation(types));
    // Placed before the appearance selection so that it inverts the annotation types alone. The
    // first AND below joins the two selections made here, and the second joins that result with
    // the caller's, which must already be on the stack.
    LegacySelectOperator(list, GOVSelectOperator::kNot);
    list.Add(new GOVSelectAnnotAppearanceContentsFromAnnot(kLegacyAppearanceFromAnnotation));
    LegacySelectOperator(list, GOVSelectOperator::kAnd);
    LegacySelectOperator(list, GOVSelectOperator::kAnd);
}
