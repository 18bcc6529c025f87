/*
 * Recolours page objects by an ordered list of rules that pair a test on an object's current
 * colour with an action: keep, replace, convert or move a channel. PrepareRun empties the caches
 * and makes the process space; FinishRun ends the run. In between, the Change methods hand the
 * fill and the stroke side of an object to ApplyRules, which goes through the rules with MatchRule
 * and ApplyRule and uses the last one only for a side that no earlier rule matched. Helper fixes
 * run on that one object do the actual work. WriteSettings and ReadSettings store the rules as
 * numbered tags and their colours as painted squares.
 */
#include "visitors/colour/GOVChangeColorRemap.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOObjectRepository.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADoc.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorUI.h"
#include "visitors/colour/GOVChangeConvertColor.h"
#include "visitors/colour/GOVChangeDeviceNRemap.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/colour/GOVSelectColorType.h"
#include "visitors/colour/GOVSelectColorUI.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVChangeOverprint.h"

#include <climits>

namespace {
namespace changecolorremap {

const int32_t kNameMessage = 400430;
const int32_t kRemappedMessage = 4309519;
const int32_t kOverprintOnMessage = 4309600;
const int32_t kOverprintOffMessage = 4309601;
const int32_t kSpecificColorText = 4309521;
const int32_t kColorRangeText = 4309522;
const int32_t kSpecialRangeText = 4309523;
const int32_t kAllColorsText = 4309524;
const int32_t kKeepingOverprintText = 4309525;
const int32_t kOverprintOnText = 4309548;
const int32_t kOverprintOffText = 4309549;
// Text of the first process channel. LogChannel adds the channel number to it, so the texts of the
// four channels must have consecutive numbers: channel 3 gives 4310928.
const int32_t kFirstChannelText = 4310925;
const uint32_t kWorkflowFlags = 4096;
// The highest version that WriteSettings can choose. A stored field that needs a newer version has
// to be reflected here, in that choice and in the version tests of ReadSettings.
const int32_t kVersion = 6;
// What the Change methods return once at least one side of the object has changed; 0 stands for an
// object left alone.
const int32_t kChanged = 3;
const int32_t kColorSpaceResourceKind = 32;
const char* const kColoursTag = "ChangeColorRemapping";
// Indexed directly with the channel number of a rule, so the order must match the channel numbers.
// ChannelSpace indexes its four ink amounts with the same number.
const char* const kProcessNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
const GRectBase<double> kCarrierSquare(0, 0, 100, 100);

// Colour-type codes of the rules.
enum : int32_t {
    // MatchRule relies on the order of these numbers: codes below kSeparationCode are compared as
    // they are, Separation and DeviceN are both looked up as kSeparationCode, and the two above
    // them are judged by their base space. A new code must be placed with that in mind.
    kGrayCode = 1,
    kRGBCode = 2,
    kCMYKCode = 3,
    kCalGrayCode = 4,
    kCalRGBCode = 5,
    kLabCode = 6,
    kSeparationCode = 8,
    kDeviceNCode = 9,
    kIndexedCode = 10,
    kPatternCode = 11,
};

// Sorts of colorant names.
enum : int32_t { kNoneName = 1, kAllName = 2, kProcessName = 4 };

// The matching tolerance of the rules, absolute, for the time of one match.
class ToleranceScope {
public:
    ToleranceScope()
        : mTolerance(GComparisonTolerance::GetTolerance()),
          mRelative(GComparisonTolerance::GetRelative()) {
        // Tolerance and mode are settings reached through static calls, so they would go on
        // applying to comparisons elsewhere if they were not put back. With an absolute 0.0005, a
        // component of 0.5002 still equals 0.5 while 0.501 does not.
        GComparisonTolerance::SetTolerance(0.0005);
        GComparisonTolerance::SetRelative(false);
    }
    // Restoring in the destructor covers the many early returns of MatchRule as well as an
    // exception thrown by a select.
    ~ToleranceScope() {
        GComparisonTolerance::SetTolerance(mTolerance);
        GComparisonTolerance::SetRelative(mRelative);
    }
    // A copy would put the old values back a second time, possibly while another scope is still in
    // force.
    ToleranceScope(const ToleranceScope&) = delete;
    ToleranceScope& operator=(const ToleranceScope&) = delete;

private:
    double mTolerance;
    bool mRelative;
};

// A missing space gives 0, which lies below kGrayCode, so a colour space rule never matches an
// object without a space.
int32_t CodeOf(GOColorSpaceResource* space) {
    return space != nullptr ? GOColorRemapRule::SpaceTypeToColorType(space->GetType()) : 0;
}

bool IsTiling(GOColorSpaceResource* space) {
    return space != nullptr && space->GetType() == GOColorSpaceResource::kTilingPattern;
}

GOColorSpaceResource* BaseOf(GOColorSpaceResource* space) {
    return space != nullptr ? GOColorSpaceResource::ResolveBaseSpace(space) : nullptr;
}

// The colorant names of a Separation or DeviceN space; false for other spaces.
bool ColorantNames(GOColorSpaceResource* space, GTable<GBuffer>& names) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    if (special == nullptr)
        return false;
    special->GetColorantNames(names);
    return true;
}

bool Contains(const GTable<GBuffer>& names, const GBuffer& name) {
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if (names[i] == name)
            return true;
    return false;
}

// A space with a spot colorant passes whatever the flags say. Otherwise a single colorant of an
// excluded sort is enough to fail the whole space: a DeviceN space of one process name and None
// fails as soon as either of the two sorts is switched off.
bool PassesSeparationFilter(const GOColorRemapRule& rule, GOColorSpaceResource* space) {
    if (space == nullptr || space->HasSpotColorant())
        return true;
    GTable<GBuffer> names;
    ColorantNames(space, names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const int32_t sort = ClassifyColorantName(names[i]);
        if ((sort == kNoneName && !rule.GetIncludeSeparationNone()) ||
            (sort == kAllName && !rule.GetIncludeSeparationAll()) ||
            (sort == kProcessName && !rule.GetIncludeProcessSeparations()))
            return false;
    }
    return true;
}

// Asks whether the space has the colorant at all, not whether the object uses any of it. A DeviceN
// space is asked by name, so one made of Cyan and a spot colour has Cyan but not Magenta;
// DeviceCMYK has all four.
bool HasProcessColorant(GOColorSpaceResource* space, const GBuffer& name) {
    GTable<GBuffer> names;
    if (ColorantNames(space, names))
        return Contains(names, name);
    return space != nullptr && space->GetType() == GOColorSpaceResource::kDeviceCMYK;
}

// Compares by colorant name alone, so two Separation spaces of the same name match even when they
// are different resources. Spaces other than Separation and DeviceN are turned down before their
// names are asked for.
bool HasSpotColorantOf(GOColorSpaceResource* space, GOColorSpaceResource* separation) {
    if (space == nullptr || separation == nullptr)
        return false;
    const int32_t type = space->GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return false;
    GBuffer name;
    separation->GetSeparationName(name);
    GTable<GBuffer> names;
    ColorantNames(space, names);
    return Contains(names, name);
}

// The object's current colour on the side; false when the object has only a space (images
// other than masks, shadings) or no colour.
bool GetElementColor(GOElement& element, bool fill, GOColorSpec& out) {
    // Reset first, so an element of a kind not handled below leaves an empty colour and not the
    // one of an earlier call.
    out = GOColorSpec();
    if (auto* painted = dynamic_cast<GOPaintParts*>(&element)) {
        out = fill ? painted->GetFillColor() : painted->GetStrokeColor();
        return true;
    }
    if (auto* image = dynamic_cast<GOImageInterface*>(&element)) {
        // A mask has no colours of its own and is painted with one stencil colour, so it can be
        // matched by value like a path. The side asked for plays no part for images and shadings.
        if (image->IsImageMask()) {
            out = image->GetStencilColor();
            return true;
        }
        // Only the space is handed out. The false result makes ApplyRules skip the rules that need
        // a single colour value, while rules that go by space can still use it.
        out = GOColorSpec(image->GetColorSpace());
        return false;
    }
    if (auto* shading = dynamic_cast<GOShading*>(&element))
        out = GOColorSpec(shading->GetColorSpace());
    return false;
}

// A visit of the object alone, as the walk would give it. Shadings take the whole processing
// of their element, through which a fix replaces their shading resource.
void RunOn(GOVisitor& visitor, GOElement& element, bool wholeShading) {
    if (auto* path = dynamic_cast<GOPath*>(&element))
        visitor.VisitPath(path);
    else if (auto* text = dynamic_cast<GOText*>(&element))
        visitor.VisitText(text);
    else if (auto* image = dynamic_cast<GOImage*>(&element))
        visitor.VisitImage(image);
    else if (auto* inlineImage = dynamic_cast<GOInlineImage*>(&element))
        visitor.VisitInlineImage(inlineImage);
    else if (auto* shading = dynamic_cast<GOShading*>(&element)) {
        // The select and overprint fixes need just the visit; the colour fixes ask for the whole
        // processing. An element of none of the kinds tested here gets no visit at all.
        if (wholeShading)
            shading->Process(visitor);
        else
            visitor.VisitShading(shading);
    }
}

// Whether a select run on the object alone selects it; the answer is popped again.
bool Selects(GOVisitor& select, GOElement& element) {
    RunOn(select, element, false);
    const bool selected = element.IsSelected();
    // The select has left its answer on the element's selection. Taking it off again gives the
    // element back as it was, so that matching a rule does not disturb a selection made by others.
    GOVSelectOperator::ApplyCode(element, GOVSelectOperator::kRemoveTop);
    return selected;
}

// Picks the one case in which an image without a single colour value may still be tried against
// the gray range: an RGB image to be converted to gray, or a CMYK image to be converted to a
// separation. ApplyRules uses it to let the image through and MatchSpecialRange to test the
// image's content instead of a value.
bool IsGrayImageRule(GOElement& element, const GOColorRemapRule& rule) {
    if (rule.GetSourceKind() != GOColorRemapRule::kSourceSpecialRange ||
        rule.GetSpecialRange() != GOColorRemapRule::kGrayRange ||
        rule.GetTargetKind() != GOColorRemapRule::kTargetConvert)
        return false;
    if (dynamic_cast<GOImage*>(&element) == nullptr &&
        dynamic_cast<GOInlineImage*>(&element) == nullptr)
        return false;
    auto* image = dynamic_cast<GOImageInterface*>(&element);
    if (image == nullptr || image->IsImageMask())
        return false;
    GOColorSpaceResource* space = image->GetColorSpace();
    // The base space is what counts, so an indexed image is judged by the space of its palette.
    GOColorSpaceResource* base = space != nullptr ? space->GetBaseSpace() : nullptr;
    if (base == nullptr)
        return false;
    bool rgb = false;
    bool cmyk = false;
    switch (base->GetType()) {
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        rgb = true;
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        cmyk = true;
        break;
    case GOColorSpaceResource::kICCBased:
        // An ICC based space takes part only if the rule includes such spaces; its kind is then
        // read from the profile. Without the flag both answers stay false and the image is not
        // tried.
        if (rule.GetIncludeICCBased()) {
            const int32_t kind = GetICCSpaceColorKind(*base);
            rgb = kind == GCICCProfile::kKindRGB;
            cmyk = kind == GCICCProfile::kKindCMYK;
        }
        break;
    default:
        break;
    }
    // The pairs are fixed: an RGB image passes with target code 1 and a CMYK image with target
    // code 8. A CMYK image with target code 1 does not pass.
    return (rgb && rule.GetTargetColorType() == kGrayCode) ||
           (cmyk && rule.GetTargetColorType() == kSeparationCode);
}

// A path of one 100 by 100 square filled with the colour.
std::unique_ptr<GOPath> Carrier(const GOColorSpec& colour) {
    // A colour has no stored form of its own in the repository, which takes content objects. It
    // therefore travels as the fill colour of this path, and ReadSettings gets it back with
    // GetFillColor, so the colour must stay on the fill side.
    auto path = std::make_unique<GOPath>();
    auto square = std::make_unique<GOSubPath>();
    square->SetRect(kCarrierSquare);
    // The path takes over the square here, which is why the pointer is released and not just
    // passed.
    path->AddSubPath(square.release());
    path->SetPaintStroke(false);
    path->SetPaintFill(2);
    path->SetFillColor(colour);
    return path;
}

// This and the two readers below give the fallback for a tag that the record lacks, so records
// written before a field existed still load.
int32_t ReadLongOr(const GOTaggedRecord& record, int32_t tag, int32_t fallback) {
    int32_t value = 0;
    return record.ReadLong(tag, value) ? value : fallback;
}

bool ReadBoolOr(const GOTaggedRecord& record, int32_t tag, bool fallback) {
    bool value = false;
    return record.ReadBool(tag, value) ? value : fallback;
}

double ReadDoubleOr(const GOTaggedRecord& record, int32_t tag, double fallback) {
    double value = 0;
    return record.ReadDouble(tag, value) ? value : fallback;
}

bool IsSeparationSpaceRule(const GOColorRemapRule& rule) {
    return rule.GetSourceKind() == GOColorRemapRule::kSourceColorSpace &&
           rule.GetSourceColorType() == kSeparationCode;
}

// The flags are stored only when they matter, that is for a separation rule with at least one of
// them off. ReadSettings sets all three to true when they are absent, so leaving them out loses
// nothing for such a rule.
bool WritesIncludeFlags(const GOColorRemapRule& rule) {
    return IsSeparationSpaceRule(rule) &&
           (!rule.GetIncludeSeparationNone() || !rule.GetIncludeSeparationAll() ||
            !rule.GetIncludeProcessSeparations());
}

bool IsChannelRule(const GOColorRemapRule& rule) {
    return rule.GetSourceKind() == GOColorRemapRule::kSourceChannel ||
           rule.GetTargetKind() == GOColorRemapRule::kTargetChannel;
}

// Whether rule i has any stored field.
bool HasRuleTags(const GOTaggedRecord& record, int32_t first) {
    // One field is enough, since WriteSettings does not store every field for every rule.
    for (int32_t k = 0; k < GOVChangeColorRemap::kRuleTagStep; ++k)
        if (record.Has(first + k))
            return true;
    return false;
}

// The one rule of a new fix: every colour kept.
std::unique_ptr<GOColorRemapRule> KeepEveryColour() {
    auto keep = std::make_unique<GOColorRemapRule>();
    keep->SetSourceKind(GOColorRemapRule::kSourceAllOther);
    return keep;
}

} // namespace changecolorremap
} // namespace

GOVChangeColorRemap::GOVChangeColorRemap(int32_t paintMode) : mPaintMode(paintMode) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changecolorremap::kColorSpaceResourceKind));
    // Has to come after the kinds are added: in the other order, AddKinds would bring soft mask
    // content back if kAllContents covers it.
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    mRules.push_back(changecolorremap::KeepEveryColour());
    SetID(kVisitorID);
    SetFlags(changecolorremap::kWorkflowFlags);
}

GOVChangeColorRemap::GOVChangeColorRemap(Rules& rules, int32_t paintMode)
    : GOVChangeColorRemap(paintMode) {
    mRules.clear();
    // Copies the rules although the caller's list is emptied afterwards. Null entries are dropped
    // here and in SetRules, so the other methods may use the entries of mRules without a test.
    for (const std::unique_ptr<GOColorRemapRule>& rule : rules)
        if (rule)
            mRules.push_back(std::make_unique<GOColorRemapRule>(*rule));
    rules.clear();
}

// Rules are copied deeply, while the three record configurations are shared as pointers. Caches
// and process space start empty in the copy: the caches are keyed by the addresses of the other
// object's rules and would be of no use here.
GOVChangeColorRemap::GOVChangeColorRemap(const GOVChangeColorRemap& other)
    : GOVDefaultChange(other), mPaintMode(other.mPaintMode), mRemapped(other.mRemapped),
      mOverprintOn(other.mOverprintOn), mOverprintOff(other.mOverprintOff) {
    for (const std::unique_ptr<GOColorRemapRule>& rule : other.mRules)
        mRules.push_back(std::make_unique<GOColorRemapRule>(*rule));
}

GOVChangeColorRemap::~GOVChangeColorRemap() = default;

// Appends copies without clearing the list first. The caller owns them and may change them without
// any effect on this fix.
void GOVChangeColorRemap::GetRules(Rules& out) const {
    for (const std::unique_ptr<GOColorRemapRule>& rule : mRules)
        out.push_back(std::make_unique<GOColorRemapRule>(*rule));
}

// Takes the caller's rules over and leaves its list empty. An empty list is accepted and makes
// ApplyRules leave every object alone.
void GOVChangeColorRemap::SetRules(Rules& rules) {
    // The caches keyed by rule would otherwise answer for rules that are gone.
    ClearRunCaches();
    mRules.clear();
    for (std::unique_ptr<GOColorRemapRule>& rule : rules)
        if (rule)
            mRules.push_back(std::move(rule));
    rules.clear();
}

GOVisitorBase* GOVChangeColorRemap::Clone() const {
    return new GOVChangeColorRemap(*this);
}

int32_t GOVChangeColorRemap::GetVersion() const {
    return changecolorremap::kVersion;
}

int32_t GOVChangeColorRemap::ModificationFlags() const {
    return kModifiesPageContents;
}

// Only a missing target colour makes the settings invalid. That can happen after loading, when the
// flag of a colour is stored but the colour itself could not be fetched.
bool GOVChangeColorRemap::Validate(GString& why) const {
    why = GString();
    for (const std::unique_ptr<GOColorRemapRule>& rule : mRules)
        if (rule->NeedsTargetColor() && !rule->HasTargetColor())
            return false;
    return true;
}

void GOVChangeColorRemap::GetName(GString& out) const {
    LookupLocalizedString(changecolorremap::kNameMessage, out);
}

void GOVChangeColorRemap::GetDescription(GString& out) const {
    LookupLocalizedString(changecolorremap::kNameMessage, out);
}

void GOVChangeColorRemap::WriteSettings(const GOTaggedRecord& record) const {
    using namespace changecolorremap;
    GOObjectRepository* repository = record.GetRepository();
    GBuffer entry;
    // A name already stored in the record is used again, so that saving twice addresses the same
    // repository entry. A new name is built from the visitor's ID and made unique only if there is
    // a repository to ask.
    if (!record.ReadString(GOVisitorIdentity::kMaxID, entry) || entry.Length() == 0) {
        entry = GBuffer(int(GetID()));
        if (repository != nullptr)
            repository->MakeUniqueName(entry);
        record.WriteString(GOVisitorIdentity::kMaxID, entry, true);
    }
    record.WriteLong(kCountTag, int32_t(mRules.size()));
    if (mPaintMode != kFillAndStroke)
        record.WriteLong(kPaintModeTag, mPaintMode);
    bool grayToBlack = false;
    bool channels = false;
    bool icc = false;
    bool flags = false;
    std::vector<std::unique_ptr<GOPath>> carriers;
    for (size_t i = 0; i < mRules.size(); ++i) {
        const GOColorRemapRule& rule = *mRules[i];
        // Each rule owns a block of kRuleTagStep tags, and the fields are offsets into it. An
        // offset that reached kRuleTagStep would fall into the block of the next rule.
        const int32_t first = kFirstRuleTag + kRuleTagStep * int32_t(i);
        record.WriteLong(first + kSourceKindField, rule.GetSourceKind());
        record.WriteBool(first + kHasSourceColorField, rule.HasSourceColor());
        record.WriteLong(first + kRangeColorTypeField, rule.GetRangeColorType());
        record.WriteLong(first + kSpecialRangeField, rule.GetSpecialRange());
        record.WriteLong(first + kSourceColorTypeField, rule.GetSourceColorType());
        record.WriteLong(first + kTargetKindField, rule.GetTargetKind());
        record.WriteBool(first + kHasTargetColorField, rule.HasTargetColor());
        record.WriteLong(first + kTargetColorTypeField, rule.GetTargetColorType());
        record.WriteLong(first + kOverprintField, rule.GetOverprint());
        if (WritesIncludeFlags(rule)) {
            record.WriteBool(first + kIncludeNoneField, rule.GetIncludeSeparationNone());
            record.WriteBool(first + kIncludeAllField, rule.GetIncludeSeparationAll());
            record.WriteBool(first + kIncludeProcessField, rule.GetIncludeProcessSeparations());
            flags = true;
        }
        double ranges[8];
        rule.GetRanges(ranges);
        for (int32_t r = 0; r < 8; ++r)
            record.WriteDouble(first + kFirstRangeField + r, ranges[r]);
        if (rule.GetIncludeICCBased()) {
            record.WriteBool(first + kIncludeICCField, true);
            icc = true;
        }
        if (IsChannelRule(rule)) {
            record.WriteLong(first + kSourceChannelField, rule.GetSourceChannel());
            record.WriteLong(first + kTargetChannelField, rule.GetTargetChannel());
            channels = true;
        }
        if (rule.GetGrayToBlack()) {
            record.WriteBool(first + kGrayToBlackField, true);
            grayToBlack = true;
        }
        // Colours are stored as one flat list without any rule number: source before target, rule
        // after rule. ReadSettings can only assign them by going through the flags in exactly this
        // order. With a target in rule 0 and both colours in rule 1, the list is target 0, source
        // 1, target 1.
        GOColorSpec colour;
        if (rule.HasSourceColor()) {
            rule.GetSourceColor(colour);
            carriers.push_back(Carrier(colour));
        }
        if (rule.HasTargetColor()) {
            rule.GetTargetColor(colour);
            carriers.push_back(Carrier(colour));
        }
    }
    if (repository != nullptr) {
        GTable<GOContentObject*> list;
        // The table holds bare pointers, so the carriers must stay alive in the vector until the
        // repository call has returned.
        for (const std::unique_ptr<GOPath>& carrier : carriers)
            list.Append(carrier.get());
        repository->StoreObjectsWithTag(entry, list, GBuffer(kColoursTag));
    }
    // The most demanding feature decides, and the lowest possible version is stored otherwise. A
    // rule with channels and include flags gives 5, and a reader at 5 also reads the flags.
    // Include flags together with a fill only mode give 2; the mode is not lost, since its tag is
    // read whatever the version.
    const int32_t version = grayToBlack                    ? 6
                            : channels                     ? 5
                            : icc                          ? 4
                            : flags                        ? 2
                            : mPaintMode != kFillAndStroke ? 3
                                                           : 1;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVChangeColorRemap::ReadSettings(const GOTaggedRecord& record) {
    using namespace changecolorremap;
    mPaintMode = kFillAndStroke;
    // A value outside the range of known modes leaves both sides switched on.
    const int32_t mode = ReadLongOr(record, kPaintModeTag, kFillAndStroke);
    if (mode >= kFillOnly && mode <= kFillAndStroke)
        mPaintMode = mode;
    const int32_t version = ReadVersions(record);
    // Version 3 is left out because it stands for a paint mode other than the default and for
    // nothing else; a record with include flags is never written as 3.
    const bool readFlags = version == 2 || version >= 4;
    const bool readICC = version >= 4;
    const bool readChannels = version >= 5;
    const bool readGrayToBlack = version >= 6;
    // A stored count is believed only as far as the record holds the rules' fields.
    const int32_t stored = ReadLongOr(record, kCountTag, 0);
    // Keeps every tag number computed from a rule index within int32_t, however large the stored
    // count is.
    const int32_t maxRules = (INT32_MAX - kFirstRuleTag) / kRuleTagStep - 1;
    int32_t count = 0;
    // Counting ends at the first rule without any field. A stored count of 5 with fields for rules
    // 0 and 1 gives 2, and a negative count gives none, so a damaged count cannot cause a huge
    // list.
    while (count < stored && count < maxRules &&
           HasRuleTags(record, kFirstRuleTag + kRuleTagStep * count))
        ++count;

    std::vector<std::unique_ptr<GOContentObject>> colours;
    GBuffer entry;
    if (record.GetRepository() != nullptr && record.ReadString(GOVisitorIdentity::kMaxID, entry) &&
        entry.Length() != 0)
        record.GetRepository()->LoadObjectsWithTag(entry, colours);
    size_t nextColour = 0;
    // Hands out the next stored colour. The position moves on even when the object is no path, so
    // that one bad entry does not shift the colours of the rules after it. Once the list is used
    // up, the remaining rules simply get no colour.
    const auto takeColour = [&](GOColorSpec& out) {
        if (nextColour >= colours.size())
            return false;
        const auto* path = dynamic_cast<const GOPath*>(colours[nextColour++].get());
        if (path == nullptr)
            return false;
        out = path->GetFillColor();
        return true;
    };

    // The rules read replace every rule held before; a record without rules leaves the one
    // rule that keeps every colour, as a new fix has.
    ClearRunCaches();
    mRules.clear();
    if (count == 0)
        mRules.push_back(KeepEveryColour());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t first = kFirstRuleTag + kRuleTagStep * i;
        auto rule = std::make_unique<GOColorRemapRule>();
        rule->SetSourceKind(ReadLongOr(record, first + kSourceKindField, 1000));
        rule->SetSpecialRange(ReadLongOr(record, first + kSpecialRangeField, 3001));
        rule->SetSourceColorType(ReadLongOr(record, first + kSourceColorTypeField, 2));
        rule->SetTargetKind(ReadLongOr(record, first + kTargetKindField, 2000));
        rule->SetTargetColorType(ReadLongOr(record, first + kTargetColorTypeField, 3));
        const int32_t overprint = ReadLongOr(record, first + kOverprintField, 1);
        // Anything but 0 and 2 becomes 1, the value for which ApplyRule leaves overprint as it is.
        rule->SetOverprint(overprint == 0 || overprint == 2 ? overprint : 1);
        double ranges[8];
        // Bounds come in pairs of lower and upper, in percent. A missing pair becomes 0 to 100 and
        // so leaves that component unrestricted.
        for (int32_t r = 0; r < 8; ++r)
            ranges[r] = ReadDoubleOr(record, first + kFirstRangeField + r, r % 2 == 0 ? 0 : 100);
        rule->SetRanges(ReadLongOr(record, first + kRangeColorTypeField, 3), ranges);
        // Set explicitly, as WriteSettings leaves the flags out when all three are on.
        rule->SetIncludeSeparationNone(true);
        rule->SetIncludeSeparationAll(true);
        rule->SetIncludeProcessSeparations(true);
        if (readFlags) {
            rule->SetIncludeSeparationNone(ReadBoolOr(record, first + kIncludeNoneField, true));
            rule->SetIncludeSeparationAll(ReadBoolOr(record, first + kIncludeAllField, true));
            rule->SetIncludeProcessSeparations(
                ReadBoolOr(record, first + kIncludeProcessField, true));
        }
        rule->SetIncludeICCBased(readICC && ReadBoolOr(record, first + kIncludeICCField, false));
        if (readChannels) {
            rule->SetSourceChannel(
                ReadLongOr(record, first + kSourceChannelField, rule->GetSourceChannel()));
            rule->SetTargetChannel(
                ReadLongOr(record, first + kTargetChannelField, rule->GetTargetChannel()));
        }
        rule->SetGrayToBlack(readGrayToBlack &&
                             ReadBoolOr(record, first + kGrayToBlackField, false));
        GOColorSpec colour;
        // The flag must be tested before takeColour is called: a rule without a source colour must
        // not use up an entry that belongs to a later one.
        if (ReadBoolOr(record, first + kHasSourceColorField, false) && takeColour(colour))
            rule->SetSourceColor(colour);
        colour = GOColorSpec();
        if (ReadBoolOr(record, first + kHasTargetColorField, false) && takeColour(colour))
            rule->SetTargetColor(colour);
        mRules.push_back(std::move(rule));
    }
    return true;
}

// Sets up three kinds of report: the fix's own configuration for changed colours, and two further
// ones for objects whose colour stayed the same while overprint was switched on or off.
void GOVChangeColorRemap::ConfigurationCreated() {
    using namespace changecolorremap;
    SetMessage(kRemappedMessage);
    mRemapped = GetRecordConfiguration();
    mOverprintOn = CreateDefaultRecordConfiguration(GetSeverity());
    if (mOverprintOn != nullptr)
        SetRecordMessage(mOverprintOn, kOverprintOnMessage);
    mOverprintOff = CreateDefaultRecordConfiguration(GetSeverity());
    if (mOverprintOff != nullptr)
        SetRecordMessage(mOverprintOff, kOverprintOffMessage);
}

void GOVChangeColorRemap::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // What an earlier run made answered for its own document, settings and rules.
    ClearRunCaches();
    GODocument* document = GOContextStack::CurrentDocument();
    // Without a document there is no process space, and RemapChannels then leaves DeviceCMYK
    // objects unchanged.
    if (document == nullptr)
        return;
    const GADoc& doc = document->GetPDFDoc();
    // The push has to be matched by exactly one pop, hence the one in the handler before the
    // exception goes on and the one at the end of the normal way.
    doc.PushModifiedState();
    try {
        for (const std::unique_ptr<GOColorRemapRule>& rule : mRules)
            rule->MergeColorsInto(doc);
        mProcessSpace =
            GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateProcessDeviceNSpace(doc));
    } catch (...) {
        doc.PopModifiedState();
        throw;
    }
    doc.PopModifiedState();
}

void GOVChangeColorRemap::FinishRun() {
    // The converters were prepared by GetConvertVisitor outside the normal run of a visitor, so
    // their end has to be called here too, and before the caches that own them are cleared.
    for (auto& converter : mConverters)
        converter.second.fix->FinishRun();
    ClearRunCaches();
    GOVDefaultChange::FinishRun();
}

// Target spaces, images and remaps are found by the address of a rule. They must be emptied before
// the rules are replaced, because a new rule may be given the address of an old one.
void GOVChangeColorRemap::ClearRunCaches() {
    mTargetSpaces.clear();
    mImages.clear();
    mConverters.clear();
    mRemaps.clear();
}

// Fill and stroke go through the rules separately and may end up under different rules. A side
// painted with a tiling pattern is passed over.
int32_t GOVChangeColorRemap::ChangePath(GOPath* path) {
    if (path == nullptr)
        return 0;
    bool changed = false;
    if (mPaintMode != kStrokeOnly && path->IsFilled() &&
        !changecolorremap::IsTiling(path->GetFillColor().GetColorSpace()))
        changed = ApplyRules(*path, true);
    if (mPaintMode != kFillOnly && path->IsStroked() &&
        !changecolorremap::IsTiling(path->GetStrokeColor().GetColorSpace()))
        changed = ApplyRules(*path, false) || changed;
    return changed ? changecolorremap::kChanged : 0;
}

int32_t GOVChangeColorRemap::ChangeText(GOText* text) {
    if (text == nullptr)
        return 0;
    bool changed = false;
    if (mPaintMode != kStrokeOnly && text->IsTextFilled() &&
        !changecolorremap::IsTiling(text->GetFillColor().GetColorSpace()))
        changed = ApplyRules(*text, true);
    if (mPaintMode != kFillOnly && text->IsTextStroked() &&
        !changecolorremap::IsTiling(text->GetStrokeColor().GetColorSpace()))
        changed = ApplyRules(*text, false) || changed;
    return changed ? changecolorremap::kChanged : 0;
}

// A shading counts as fill, and so does an image below; neither is touched when only strokes are
// to be changed.
int32_t GOVChangeColorRemap::ChangeShading(GOShading* shading) {
    if (shading == nullptr || mPaintMode == kStrokeOnly ||
        changecolorremap::IsTiling(shading->GetColorSpace()))
        return 0;
    return ApplyRules(*shading, true) ? changecolorremap::kChanged : 0;
}

int32_t GOVChangeColorRemap::ChangeImageInterface(GOImageInterface* image) {
    if (image == nullptr || mPaintMode == kStrokeOnly || image->GetElement() == nullptr)
        return 0;
    // Only a mask is painted with a current colour, so only for a mask can that colour be a tiling
    // pattern.
    if (image->IsImageMask() && changecolorremap::IsTiling(image->GetColorSpace()))
        return 0;
    return ApplyRules(*image->GetElement(), true) ? changecolorremap::kChanged : 0;
}

// Returns whether anything on this side changed. Every rule but the last is tried in turn, and a
// match does not end the search unless the rule leaves colour and overprint alone. With rules RGB
// to CMYK, keep CMYK, replace all others, an RGB fill is converted by the first, stopped by the
// second and never reaches the third.
bool GOVChangeColorRemap::ApplyRules(GOElement& element, bool fill) {
    const size_t count = mRules.size();
    if (count == 0)
        return false;
    bool result = false;
    bool matched = false;
    for (size_t i = 0; i + 1 < count; ++i) {
        const GOColorRemapRule& rule = *mRules[i];
        GOColorSpec colour;
        // Read anew for each rule, since the rule before may have changed the colour. This is what
        // lets rules build on one another.
        const bool hasValue = changecolorremap::GetElementColor(element, fill, colour);
        // An object without a single colour value is tried only where the rule can decide by space
        // or by image content. Replacing is left out for images and shadings under a colour space
        // rule, as one colour cannot stand in for all of theirs.
        const bool tried = hasValue || changecolorremap::IsGrayImageRule(element, rule) ||
                           (rule.GetSourceKind() == GOColorRemapRule::kSourceColorSpace &&
                            rule.GetTargetKind() != GOColorRemapRule::kTargetReplace) ||
                           (rule.GetSourceKind() == GOColorRemapRule::kSourceChannel &&
                            rule.GetTargetKind() == GOColorRemapRule::kTargetChannel);
        if (!tried)
            continue;
        bool unchanged = false;
        bool untouched = true;
        if (!ApplyRule(rule, element, colour, fill, unchanged, untouched))
            continue;
        matched = true;
        // A matching rule that touches nothing is a deliberate keep and protects the object from
        // all later rules. Changes made by earlier rules still count in the result.
        if (unchanged && untouched)
            return result;
        result = true;
    }
    // The last rule is meant for what is left over, so one match among the earlier rules rules it
    // out, even if later rules did not apply.
    if (matched)
        return result;
    const GOColorRemapRule& last = *mRules.back();
    GOColorSpec colour;
    const bool hasValue = changecolorremap::GetElementColor(element, fill, colour);
    // Without a colour value the last rule can still convert the whole image or shading, but it
    // cannot replace its colour.
    if (!hasValue && last.GetTargetKind() != GOColorRemapRule::kTargetConvert)
        return result;
    bool unchanged = false;
    bool untouched = true;
    return ApplyRule(last, element, colour, fill, unchanged, untouched) &&
           !(unchanged && untouched);
}

// Returns whether the rule matched, not whether anything changed; that is told by the two flags.
// ApplyRules needs the distinction, because a match without a change ends its search.
bool GOVChangeColorRemap::ApplyRule(const GOColorRemapRule& rule, GOElement& element,
                                    const GOColorSpec& colour, bool fill, bool& colourUnchanged,
                                    bool& overprintUntouched) {
    using namespace changecolorremap;
    colourUnchanged = false;
    overprintUntouched = true;
    if (!MatchRule(rule, element, colour, fill))
        return false;
    switch (rule.GetTargetKind()) {
    case GOColorRemapRule::kTargetKeep:
        colourUnchanged = true;
        break;
    case GOColorRemapRule::kTargetReplace: {
        GOColorSpec target;
        rule.GetTargetColor(target);
        GOVChangeColorUI replace(target, fill);
        // The helper's own handler is switched off here and for the other helper fixes, so the
        // change is reported once, by this fix and with its own texts.
        replace.GetVisitorExHandler().SetActive(false);
        RunOn(replace, element, true);
        UseUniqueObjectID();
        ReportRemapped(rule, colour.GetColorSpace(), nullptr);
        break;
    }
    case GOColorRemapRule::kTargetConvert:
        Convert(rule, element, colour, fill, colourUnchanged);
        break;
    case GOColorRemapRule::kTargetChannel:
        RemapChannels(rule, element, colour, colourUnchanged);
        break;
    default:
        colourUnchanged = true;
        break;
    }
    // Overprint is handled even if the colour stayed the same, so a keep rule can be used to
    // change nothing but overprint.
    const int32_t overprint = rule.GetOverprint();
    if (overprint != GOColorRemapRule::kOverprintOff &&
        overprint != GOColorRemapRule::kOverprintOn) {
        if (!colourUnchanged)
            LogStringID(mRemapped, GName("OverprintAction"), kKeepingOverprintText);
        return true;
    }
    overprintUntouched = false;
    // The side that is not being treated gets kUnchanged, so that a rule matched by the fill does
    // not alter the overprint of the stroke.
    GOVChangeOverprint fix(fill ? overprint : int32_t(GOVChangeOverprint::kUnchanged),
                           fill ? int32_t(GOVChangeOverprint::kUnchanged) : overprint,
                           GOVChangeOverprint::kGeneral);
    fix.GetVisitorExHandler().SetActive(false);
    RunOn(fix, element, false);
    const bool on = overprint == GOColorRemapRule::kOverprintOn;
    // With no colour change there is no remap report to add to, so a separate on or off report is
    // made. Otherwise the overprint text joins the report of the colour change.
    if (colourUnchanged) {
        UseUniqueObjectID();
        LogActualColorType(rule.GetSourceKind(), on ? mOverprintOn : mOverprintOff,
                           colour.GetColorSpace());
    } else {
        LogStringID(mRemapped, GName("OverprintAction"), on ? kOverprintOnText : kOverprintOffText);
    }
    return true;
}

// ApplyRule goes by colourUnchanged and not by the return value, so each way out that leaves the
// object alone has to set the flag.
bool GOVChangeColorRemap::Convert(const GOColorRemapRule& rule, GOElement& element,
                                  const GOColorSpec& colour, bool fill, bool& colourUnchanged) {
    GOColorSpaceResource* target = GetTargetSpace(rule);
    if (target == nullptr) {
        colourUnchanged = true;
        return false;
    }
    GOVChangeConvertColor& convert = GetConvertVisitor(
        target, fill ? GOVChangeConvertColor::kFill : GOVChangeConvertColor::kStroke);
    UseUniqueObjectID();
    auto* image = dynamic_cast<GOImage*>(&element);
    std::unique_ptr<GOImageConversionKey> key;
    GDict<GOImageConversionKey, GSharedObject<GOResource>>& images = mImages[&rule];
    if (image != nullptr) {
        // The key must be taken before the conversion, as it describes the image in its original
        // state. The same image met again can then be found.
        key = std::make_unique<GOImageConversionKey>(*image);
        // An image already converted under this rule gets the earlier result without a new
        // conversion. It is still reported, because the object on the page has changed all the
        // same.
        if (GSharedObject<GOResource>* cached = images.Find(*key)) {
            ReportRemapped(rule, colour.GetColorSpace(), target);
            image->SetResource(cached->Get());
            image->SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
            return true;
        }
    }
    // The reference keeps the old resource alive during the conversion. Were it freed, the new one
    // could get the same address and the comparison below would take it for the old one.
    const GSharedObject<GOResource> before(image != nullptr ? image->GetResource() : nullptr);
    // Opened only for gray to CMYK conversion with the gray to black option, and closed right
    // after the run so that later conversions do not fall under it.
    std::unique_ptr<GCColorSettingsScope> unmanaged;
    if (rule.GetSourceKind() == GOColorRemapRule::kSourceColorSpace &&
        rule.GetSourceColorType() == changecolorremap::kGrayCode &&
        rule.GetTargetColorType() == changecolorremap::kCMYKCode && rule.GetGrayToBlack())
        unmanaged = std::make_unique<GCColorSettingsScope>();
    // The converter is shared by many objects, so a change noted for an earlier one must be wiped
    // before its answer is asked for this one.
    convert.ClearChanged();
    changecolorremap::RunOn(convert, element, true);
    unmanaged.reset();
    if (!convert.HasChanged()) {
        colourUnchanged = true;
        return false;
    }
    ReportRemapped(rule, colour.GetColorSpace(), target);
    // Only a resource that was really exchanged is kept. Otherwise a later hit would hand out an
    // unconverted image as a finished one.
    if (image != nullptr && image->GetResource() != nullptr && image->GetResource() != before.Get())
        images.Set(*key, GSharedObject<GOResource>(image->GetResource()));
    return true;
}

bool GOVChangeColorRemap::RemapChannels(const GOColorRemapRule& rule, GOElement& element,
                                        const GOColorSpec& colour, bool& colourUnchanged) {
    // Assumed until the remap says otherwise, so every early return reports an object without a
    // change.
    colourUnchanged = true;
    GOColorSpaceResource* base = changecolorremap::BaseOf(colour.GetColorSpace());
    if (base == nullptr)
        return false;
    // The remap works on colorant names. DeviceCMYK has none to offer, so the process DeviceN
    // space made by PrepareRun supplies them; Separation and DeviceN supply their own. Objects in
    // other spaces are left unchanged.
    GOColorSpaceResource* colorants = nullptr;
    if (base->GetType() == GOColorSpaceResource::kDeviceCMYK)
        colorants = mProcessSpace.Get();
    else if (dynamic_cast<GOSpecialColorSpace*>(base) != nullptr)
        colorants = base;
    if (colorants == nullptr)
        return false;
    GOVChangeDeviceNRemap& remap = GetDeviceNRemap(rule, colorants);
    remap.ClearChanged();
    changecolorremap::RunOn(remap, element, true);
    colourUnchanged = !remap.HasChanged();
    if (colourUnchanged)
        return false;
    UseUniqueObjectID();
    LogChannel(GName("ActualColorType"), rule, rule.GetSourceChannel(), false);
    LogChannel(GName("RequiredColorType"), rule, rule.GetTargetChannel(), true);
    return true;
}

bool GOVChangeColorRemap::MatchRule(const GOColorRemapRule& rule, GOElement& element,
                                    const GOColorSpec& colour, bool fill) {
    using namespace changecolorremap;
    const ToleranceScope tolerance;
    GOColorSpaceResource* space = colour.GetColorSpace();
    const int32_t t = CodeOf(space);
    switch (rule.GetSourceKind()) {
    case GOColorRemapRule::kSourceColorSpace: {
        // Also turns away the 0 that CodeOf gives for a missing space.
        if (t < kGrayCode || t > kPatternCode)
            return false;
        if (t < kSeparationCode)
            return rule.GetSourceColorType() == t;
        // A rule for separations covers DeviceN as well, so a space with code 9 matches a rule
        // that asks for code 8, provided its colorant names pass the filter.
        if (t == kSeparationCode || t == kDeviceNCode)
            return rule.GetSourceColorType() == kSeparationCode &&
                   PassesSeparationFilter(rule, space);
        // What remains are indexed and pattern spaces, which are judged by what lies beneath. An
        // indexed space over DeviceRGB matches a rule for code 2, and one over DeviceN a rule for
        // code 8.
        GOColorSpaceResource* base = BaseOf(space);
        const int32_t b = CodeOf(base);
        if (b == kSeparationCode || b == kDeviceNCode)
            return rule.GetSourceColorType() == kSeparationCode &&
                   PassesSeparationFilter(rule, base);
        return rule.GetSourceColorType() == b;
    }
    case GOColorRemapRule::kSourceSpecificColor: {
        GOColorSpec source;
        rule.GetSourceColor(source);
        GOVSelectColorUI select(fill ? GOVSelectColorUI::kFill : GOVSelectColorUI::kStroke,
                                fill ? source : GOColorSpec(), fill ? GOColorSpec() : source, true);
        std::unique_ptr<GOVisitorBase> copy(select.Clone());
        return Selects(*copy, element);
    }
    case GOColorRemapRule::kSourceColorRange: {
        // The type has to be the same exactly; no base space is looked up here.
        if (t != rule.GetRangeColorType())
            return false;
        double r[8];
        rule.GetRanges(r);
        // Rules keep their bounds in percent and the selects take fractions: a range of 20 to 50
        // becomes 0.2 to 0.5.
        for (double& bound : r)
            bound /= 100.0;
        const int32_t checkWhat = fill ? GOVSelectColorRange::kFill : GOVSelectColorRange::kStroke;
        // Stays null for types other than gray, RGB and CMYK and the two calibrated ones, and such
        // a range never matches. Gray uses the first pair of bounds, RGB the first three and CMYK
        // all four.
        std::unique_ptr<GOVSelectColorRange> select;
        if (t == kGrayCode || t == kCalGrayCode)
            select = std::make_unique<GOVSelectColorRange>(r[0], r[1], checkWhat,
                                                           t == kGrayCode
                                                               ? GOColorSpaceResource::kDeviceGray
                                                               : GOColorSpaceResource::kCalGray);
        else if (t == kRGBCode || t == kCalRGBCode)
            select = std::make_unique<GOVSelectColorRange>(
                r[0], r[1], r[2], r[3], r[4], r[5], checkWhat,
                t == kRGBCode ? GOColorSpaceResource::kDeviceRGB : GOColorSpaceResource::kCalRGB);
        else if (t == kCMYKCode)
            select = std::make_unique<GOVSelectColorRange>(r[0], r[1], r[2], r[3], r[4], r[5], r[6],
                                                           r[7], checkWhat, false, false);
        return select != nullptr && Selects(*select, element);
    }
    case GOColorRemapRule::kSourceSpecialRange:
        return MatchSpecialRange(rule, element, colour);
    case GOColorRemapRule::kSourceAllOther:
        return true;
    case GOColorRemapRule::kSourceChannel: {
        // The base space is asked, so an indexed image over a DeviceN space is found by the
        // colorants of that space. The all process channels value is no valid source and falls
        // through to false.
        GOColorSpaceResource* base = BaseOf(space);
        const int32_t channel = rule.GetSourceChannel();
        if (channel >= GOColorRemapRule::kCyanChannel && channel <= GOColorRemapRule::kBlackChannel)
            return HasProcessColorant(base, GBuffer(kProcessNames[channel]));
        if (channel == GOColorRemapRule::kSpotChannel)
            return HasSpotColorantOf(base, rule.GetSourceSeparation().Get());
        return false;
    }
    default:
        return false;
    }
}

bool GOVChangeColorRemap::MatchSpecialRange(const GOColorRemapRule& rule, GOElement& element,
                                            const GOColorSpec& colour) {
    const int32_t range = rule.GetSpecialRange();
    if (range != GOColorRemapRule::kGrayRange && range != GOColorRemapRule::kBlackRange)
        return false;
    GOVSelectColorType test(GOVSelectColorType::kAnyObject,
                            range == GOColorRemapRule::kGrayRange ? GOVSelectColorType::kNearGray
                                                                  : GOVSelectColorType::kNearBlack,
                            false, false);
    test.SetSpecialColorRangeIncludesICC(rule.GetIncludeICCBased());
    // The same test that let the image through in ApplyRules sends it here to have its content
    // examined. Everything else is judged by its current colour.
    if (range == GOColorRemapRule::kGrayRange && changecolorremap::IsGrayImageRule(element, rule)) {
        auto* image = dynamic_cast<GOImageInterface*>(&element);
        return image != nullptr && test.IsNeutralImage(*image);
    }
    return test.IsNeutralValue(colour);
}

GOColorSpaceResource* GOVChangeColorRemap::GetTargetSpace(const GOColorRemapRule& rule) {
    using namespace changecolorremap;
    // A null result is kept as well, so a rule without a usable target space is settled once and
    // not worked out again for each object until the caches are cleared.
    auto found = mTargetSpaces.find(&rule);
    if (found != mTargetSpaces.end())
        return found->second.Get();
    GSharedObject<GOColorSpaceResource> space;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    GODocument* document = GOContextStack::CurrentDocument();
    static const double kWhite[3] = {0.95, 1.0, 1.089};
    static const double kBlack[3] = {0, 0, 0};
    switch (rule.GetTargetColorType()) {
    case kGrayCode:
        space = GSharedObject<GOColorSpaceResource>(factory->GetDeviceGraySpace());
        break;
    case kRGBCode:
        space = GSharedObject<GOColorSpaceResource>(factory->GetDeviceRGBSpace());
        break;
    case kCMYKCode:
        space = GSharedObject<GOColorSpaceResource>(factory->GetDeviceCMYKSpace());
        break;
    case kCalGrayCode:
        if (document != nullptr)
            space = GSharedObject<GOColorSpaceResource>(
                GOObjectFactory::CreateCalGraySpace(document->GetPDFDoc()));
        break;
    case kCalRGBCode:
        if (document != nullptr)
            space = GSharedObject<GOColorSpaceResource>(
                GOObjectFactory::CreateCalRGBSpace(document->GetPDFDoc()));
        break;
    case kLabCode:
        if (document != nullptr)
            space = GSharedObject<GOColorSpaceResource>(
                GOObjectFactory::CreateLabSpaceWithPoints(document->GetPDFDoc(), kWhite, kBlack));
        break;
    case kSeparationCode:
        // A separation cannot be made from the type code alone; it comes from the rule's target
        // colour. Without one the space stays null and Convert leaves the object as it is.
        if (rule.HasTargetColor()) {
            GOColorSpec target;
            rule.GetTargetColor(target);
            space = GSharedObject<GOColorSpaceResource>(target.GetColorSpace());
        }
        break;
    default:
        break;
    }
    mTargetSpaces[&rule] = space;
    return space.Get();
}

GOVChangeConvertColor& GOVChangeColorRemap::GetConvertVisitor(GOColorSpaceResource* space,
                                                              int32_t mode) {
    // Fill and stroke need separate converters because the side is fixed when the converter is
    // made. The entry also holds a reference to the space, so the address used as key cannot pass
    // to another space while the entry exists.
    const auto key = std::make_pair(space, mode);
    auto found = mConverters.find(key);
    if (found == mConverters.end()) {
        Converter converter;
        converter.space = GSharedObject<GOColorSpaceResource>(space);
        converter.fix = std::make_unique<GOVChangeConvertColor>(space, mode);
        converter.fix->GetVisitorExHandler().SetActive(false);
        // Prepared before it enters the map, so a converter whose preparation throws is not kept.
        converter.fix->PrepareRun();
        found = mConverters.emplace(key, std::move(converter)).first;
    }
    // The fix makes its target space in the document it is in; a later document gets its own.
    GODocument* document = GOContextStack::CurrentDocument();
    if (document != nullptr && found->second.document != document) {
        found->second.fix->VisitDocument(document);
        found->second.document = document;
    }
    return *found->second.fix;
}

// Gives a channel as a colour space: a spot channel as the separation of the rule, all process
// channels as the common process space, and a single process channel as a newly made separation.
// Any other number gives null.
GSharedObject<GOColorSpaceResource>
GOVChangeColorRemap::ChannelSpace(const GOColorRemapRule& rule, int32_t channel, bool target) {
    if (channel == GOColorRemapRule::kSpotChannel)
        return target ? rule.GetTargetSeparation() : rule.GetSourceSeparation();
    if (channel == GOColorRemapRule::kProcessChannels)
        return mProcessSpace;
    if (channel < GOColorRemapRule::kCyanChannel || channel > GOColorRemapRule::kBlackChannel)
        return GSharedObject<GOColorSpaceResource>();
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return GSharedObject<GOColorSpaceResource>();
    double cmyk[4] = {0, 0, 0, 0};
    // Full strength of the one ink and nothing of the others: channel 2 gives 0, 0, 1, 0 under the
    // name Yellow.
    cmyk[channel] = 1;
    return GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateSeparationSpace(
        document->GetPDFDoc(), GBuffer(changecolorremap::kProcessNames[channel]), cmyk[0], cmyk[1],
        cmyk[2], cmyk[3]));
}

// Finds or builds the remap for one rule and one set of colorants. The rule is part of the key
// because its source and target channels go into the table, and the space because its names do.
GOVChangeDeviceNRemap& GOVChangeColorRemap::GetDeviceNRemap(const GOColorRemapRule& rule,
                                                            GOColorSpaceResource* colorants) {
    std::map<GOColorSpaceResource*, Remap>& bySpace = mRemaps[&rule];
    auto found = bySpace.find(colorants);
    if (found != bySpace.end())
        return *found->second.fix;
    GBuffer source;
    const int32_t channel = rule.GetSourceChannel();
    if (channel == GOColorRemapRule::kSpotChannel) {
        const GSharedObject<GOColorSpaceResource> separation = rule.GetSourceSeparation();
        if (!separation.IsNull())
            separation->GetSeparationName(source);
    } else if (channel >= GOColorRemapRule::kCyanChannel &&
               channel <= GOColorRemapRule::kBlackChannel) {
        source = GBuffer(changecolorremap::kProcessNames[channel]);
    }
    GTable<GBuffer> names;
    changecolorremap::ColorantNames(colorants, names);
    GOVChangeDeviceNRemap::RuleTable table;
    // Every colorant of the space gets an entry, and only the one bearing the source name is given
    // a target. The rest keep the entry's initial state.
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GODeviceNRemapRule entry;
        if (names[i] == source) {
            if (rule.GetTargetChannel() == GOColorRemapRule::kProcessChannels) {
                entry.kind = GODeviceNRemapRule::kToProcess;
            } else {
                entry.kind = GODeviceNRemapRule::kToSpace;
                entry.space = ChannelSpace(rule, rule.GetTargetChannel(), true);
                if (!entry.space.IsNull())
                    entry.space->GetSeparationName(entry.name);
            }
        }
        table.Set(names[i], entry);
    }
    Remap remap;
    remap.space = GSharedObject<GOColorSpaceResource>(colorants);
    remap.fix =
        std::make_unique<GOVChangeDeviceNRemap>(table, GOVChangeDeviceNRemap::kFillAndStroke);
    // Prepared before it is kept: a remap whose preparation failed is not found again.
    remap.fix->PrepareRun();
    // Taken before the move. The fix itself stays where it is when its owner moves into the map,
    // so the reference remains valid until the caches are cleared.
    GOVChangeDeviceNRemap& fix = *remap.fix;
    bySpace.emplace(colorants, std::move(remap));
    return fix;
}

// Describes the colour before the change. Only a colour space rule names the actual space; the
// others give a fixed text for their sort of test. Channel rules get nothing here, as
// RemapChannels writes their entries through LogChannel.
void GOVChangeColorRemap::LogActualColorType(int32_t kind, GrRecordConfiguration* record,
                                             GOColorSpaceResource* space) {
    using namespace changecolorremap;
    const GName key("ActualColorType");
    switch (kind) {
    case GOColorRemapRule::kSourceColorSpace:
        LogColorSpaceValue(record, key, space);
        break;
    case GOColorRemapRule::kSourceSpecificColor:
        LogStringID(record, key, kSpecificColorText);
        break;
    case GOColorRemapRule::kSourceColorRange:
        LogStringID(record, key, kColorRangeText);
        break;
    case GOColorRemapRule::kSourceSpecialRange:
        LogStringID(record, key, kSpecialRangeText);
        break;
    case GOColorRemapRule::kSourceAllOther:
        LogStringID(record, key, kAllColorsText);
        break;
    default:
        break;
    }
}

void GOVChangeColorRemap::LogRequiredColorType(int32_t kind, GrRecordConfiguration* record,
                                               GOColorSpaceResource* space) {
    const GName key("RequiredColorType");
    if (kind == GOColorRemapRule::kTargetReplace)
        LogStringID(record, key, changecolorremap::kSpecificColorText);
    else if (kind == GOColorRemapRule::kTargetConvert)
        LogColorSpaceValue(record, key, space);
}

// The flag decides only whose separation is named for a spot channel, that of the source or that
// of the target. All process channels together are reported as DeviceCMYK and not as the DeviceN
// space used for the work.
void GOVChangeColorRemap::LogChannel(const GName& key, const GOColorRemapRule& rule,
                                     int32_t channel, bool target) {
    if (channel >= GOColorRemapRule::kCyanChannel && channel <= GOColorRemapRule::kBlackChannel)
        LogStringID(mRemapped, key, changecolorremap::kFirstChannelText + channel);
    else if (channel == GOColorRemapRule::kSpotChannel)
        LogColorSpaceValue(mRemapped, key, ChannelSpace(rule, channel, target).Get());
    else if (channel == GOColorRemapRule::kProcessChannels)
        LogColorSpaceValue(mRemapped, key, GOObjectFactory::Instance()->GetDeviceCMYKSpace());
}

// May be called after the object has changed, since the space passed in comes from the colour read
// before the rule was applied.
void GOVChangeColorRemap::ReportRemapped(const GOColorRemapRule& rule, GOColorSpaceResource* actual,
                                         GOColorSpaceResource* required) {
    LogActualColorType(rule.GetSourceKind(), mRemapped, actual);
    LogRequiredColorType(rule.GetTargetKind(), mRemapped, required);
}

void CreateChangeColorRemap(GOVisitorRegistration&) {
    // Registered with both sides on and the single rule that the constructor puts in.
    Register(new GOVChangeColorRemap(GOVChangeColorRemap::kFillAndStroke));
}
