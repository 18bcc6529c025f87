/*
 * Fills tables of colour-remap rules and turns finished tables, and fixed object selections, into
 * visitors on a visitor list. The append functions add to a table the caller owns and return the
 * new rule, so that a target colour or colour space can still be set on it.
 * AddDirectColorRemapVisitor then spends a table on one visitor and leaves it empty. The
 * impure-black and impure-gray functions fill two tables each, and the second is laid out to deal
 * with what the first leaves behind.
 */
#include "profiles/items/GpetColorItemVisitors.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAScratchDoc.h"
#include "profiles/items/GOVisitorList.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

namespace {

// The object kinds of the selections.
constexpr int32_t kColorItemVisitorsTextKind = 25;
constexpr int32_t kColorItemVisitorsPathKind = 21;
constexpr int32_t kColorItemVisitorsSubpathKind = 17;
constexpr int32_t kColorItemVisitorsImageKind = 52;

// Fill and stroke colours.
constexpr int32_t kColorItemVisitorsPaintMode = 2;

// The returned reference leads to the rule on the heap, not to the vector's slot, so it stays good
// when later appends make the table grow.
GOColorRemapRule& AppendRule(GpetColorRemapRules& rules, int32_t kind, int32_t action,
                             int32_t targetType) {
    rules.push_back(std::make_unique<GOColorRemapRule>());
    GOColorRemapRule& rule = *rules.back();
    rule.SetSourceKind(kind);
    rule.SetTargetKind(action);
    rule.SetTargetColorType(targetType);
    return rule;
}

} // namespace

// The target type is set on keep rules too: the RGB keep rule of AppendImpureBlackRules takes the
// default and so carries source type 2 and target type 3.
GOColorRemapRule& AppendColorSpaceRule(GpetColorRemapRules& rules, int32_t sourceType,
                                       int32_t action, int32_t targetType) {
    GOColorRemapRule& rule =
        AppendRule(rules, GOColorRemapRule::kSourceColorSpace, action, targetType);
    rule.SetSourceColorType(sourceType);
    return rule;
}

GOColorRemapRule& AppendSpecialRangeRule(GpetColorRemapRules& rules, int32_t range, int32_t action,
                                         int32_t targetType) {
    GOColorRemapRule& rule =
        AppendRule(rules, GOColorRemapRule::kSourceSpecialRange, action, targetType);
    rule.SetSpecialRange(range);
    rule.SetIncludeICCBased(true);
    return rule;
}

GOColorRemapRule& AppendAllColorsRule(GpetColorRemapRules& rules, int32_t action,
                                      int32_t targetType) {
    return AppendRule(rules, GOColorRemapRule::kSourceAllOther, action, targetType);
}

// Sets the colour only; the replace action must already be on the rule, as in
// AppendImpureBlackRules. Without an object factory the rule stays as it was.
void SetTargetGrayBlack(GOColorRemapRule& rule) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        return;
    // DeviceGray measures light, so 0.0 is black, while the CMYK black of AppendImpureBlackRules
    // measures ink and needs 1.0 in its last component.
    rule.SetTargetColor(
        GOColorSpec(factory->GetDeviceGraySpace(), std::make_unique<GOTintValue>(0.0)));
}

void AppendImpureBlackRules(GpetColorRemapRules& first, GpetColorRemapRules& second) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    AppendColorSpaceRule(first, kGpetRemapDeviceRGB, GOColorRemapRule::kTargetKeep);
    GOColorRemapRule& toCMYK =
        AppendSpecialRangeRule(first, GOColorRemapRule::kBlackRange,
                               GOColorRemapRule::kTargetReplace, kGpetRemapDeviceCMYK);
    if (factory != nullptr)
        toCMYK.SetTargetColor(GOColorSpec(factory->GetDeviceCMYKSpace(),
                                          std::make_unique<GOCMYKValue>(0.0, 0.0, 0.0, 1.0)));
    // Keeping CMYK also shields the CMYK black that the first table produces. What the first table
    // kept, RGB, is left for the gray rule below.
    AppendColorSpaceRule(second, kGpetRemapDeviceCMYK, GOColorRemapRule::kTargetKeep);
    GOColorRemapRule& toGray =
        AppendSpecialRangeRule(second, GOColorRemapRule::kBlackRange,
                               GOColorRemapRule::kTargetReplace, kGpetRemapDeviceCMYK);
    SetTargetGrayBlack(toGray);
}

void AppendImpureGrayRules(GpetColorRemapRules& first, GpetColorRemapRules& second) {
    AppendColorSpaceRule(first, kGpetRemapDeviceRGB, GOColorRemapRule::kTargetKeep);
    AppendColorSpaceRule(first, kGpetRemapSpot, GOColorRemapRule::kTargetKeep);
    GOColorRemapRule& toSpot = AppendSpecialRangeRule(
        first, GOColorRemapRule::kGrayRange, GOColorRemapRule::kTargetConvert, kGpetRemapSpot);
    const GSharedObject<GOColorSpaceResource> tempGray(GOObjectFactory::CreateSeparationSpace(
        GetSharedScratchDoc(), GBuffer("Temp Gray"), 0.0, 0.0, 0.0, 1.0));
    toSpot.SetTargetColorSpace(tempGray.Get());
    AppendColorSpaceRule(first, kGpetRemapSpot, GOColorRemapRule::kTargetConvert,
                         kGpetRemapDeviceCMYK);
    // Spot colours that the first table turned into CMYK are kept from here on, so they are not
    // judged as grays a second time.
    AppendColorSpaceRule(second, kGpetRemapDeviceCMYK, GOColorRemapRule::kTargetKeep);
    AppendSpecialRangeRule(second, GOColorRemapRule::kGrayRange, GOColorRemapRule::kTargetConvert,
                           kGpetRemapDeviceGray);
}

void AddDirectColorRemapVisitor(GpetColorRemapRules& rules, GOVisitorList& out, bool logFixes) {
    auto* remap = new GOVChangeColorRemap(rules, kColorItemVisitorsPaintMode);
    // The constructor must have seen the rules before they are cleared. The caller can refill the
    // table, but should treat references from the append functions as dead.
    rules.clear();
    remap->SetSeverityFlags(logFixes);
    out.Add(remap);
}

// The visitors form a postfix expression: text, line art, then the Or that joins the two. Adding a
// visitor between them would change what the Or applies to.
void AddTextAndLineArtSelection(GOVisitorList& out) {
    out.Add(new GOVSelectType(GOObjectKindSet(kColorItemVisitorsTextKind)));
    // Paths and subpaths are united in one selection, so a single Or is enough.
    out.Add(new GOVSelectType(GOObjectKindSet(kColorItemVisitorsPathKind) |
                              GOObjectKindSet(kColorItemVisitorsSubpathKind)));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
}

void AddImageSelection(GOVisitorList& out) {
    out.Add(new GOVSelectType(GOObjectKindSet(kColorItemVisitorsImageKind)));
}
