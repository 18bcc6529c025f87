/*
 * Replaces spot colorants by library colours that a derived class picks through FindColor.
 * Separation spaces are exchanged at once in ChangeColorSpaceResource, while DeviceN spaces only
 * get rules there; CollectDeviceN gathers these as elements are visited, and LeavePage applies
 * them to the collected elements. The outcome for each colorant is stored with its space, and
 * instances are added when an element painting with that space is visited, so spaces must be
 * handled before the elements using them. mReplaced, mSpaceRules and mReports last for the run,
 * mRules and mCollected for one page.
 */
#include "visitors/ink/GOVChangeRemapLibraryColorsBase.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueString.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace remaplibrarycolors {

const int32_t kNoLibraryMessage = 410143;
const int32_t kUnavailableMessage = 410144;
const int32_t kCMYKText = 1130554;
const int32_t kLabText = 1130557;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSubID = 3;
const int32_t kChanged = 3;

// Folds A to Z only. The bytes of multibyte UTF-8 characters are all 0x80 or above and pass
// unchanged, so accented letters compare by their exact bytes.
char LowerByte(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const GBuffer& a, const GBuffer& b) {
    if (a.Length() != b.Length())
        return false;
    for (int32_t i = 0; i < a.Length(); ++i)
        if (LowerByte(a.Data()[i]) != LowerByte(b.Data()[i]))
            return false;
    return true;
}

} // namespace remaplibrarycolors
} // namespace

GOVChangeRemapLibraryColorsBase::GOVChangeRemapLibraryColorsBase() {
    // The colour-space kind too: the resource hook sees only the spaces of wanted kinds.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetFlags(remaplibrarycolors::kWorkflowFlags);
    SetSubID(remaplibrarycolors::kSubID);
}

// Only the record configurations go along; spaces, rules, elements and reports gathered by a run
// are not handed to the copy.
GOVChangeRemapLibraryColorsBase::GOVChangeRemapLibraryColorsBase(
    const GOVChangeRemapLibraryColorsBase& other)
    : GOVDefaultChange(other), mNoRemappingRecord(other.mNoRemappingRecord),
      mNameExistsRecord(other.mNameExistsRecord), mUnavailableRecord(other.mUnavailableRecord) {}

GOVChangeRemapLibraryColorsBase::~GOVChangeRemapLibraryColorsBase() = default;

GBuffer GOVChangeRemapLibraryColorsBase::Utf8(const GString& text) {
    return text.Encode(GUtf8EncodingGet());
}

GString GOVChangeRemapLibraryColorsBase::DisplayName(const GString& library, int32_t model) {
    GString cmyk;
    GString lab;
    LookupLocalizedString(remaplibrarycolors::kCMYKText, cmyk);
    LookupLocalizedString(remaplibrarycolors::kLabText, lab);
    GString out;
    GCLibraryColorName::GetDisplayName(out, GCLibraryColorName(library, model),
                                       cmyk.IsEmpty() ? GString("CMYK") : cmyk,
                                       lab.IsEmpty() ? GString("Lab") : lab);
    return out;
}

// Asks only whether any library is loaded, not whether the chosen one is. A chosen library without
// colours shows up later, when VisitDocument asks HasLibraryColors.
bool GOVChangeRemapLibraryColorsBase::Validate(GString& why) const {
    GCColorLibraries libraries;
    libraries.EnsureLoaded();
    if (libraries.GetCount() > 0)
        return true;
    LookupLocalizedString(remaplibrarycolors::kNoLibraryMessage, why);
    if (why.IsEmpty())
        why = GString("Line %1: The requested PANTONE color libraries are not available in this "
                      "application");
    return false;
}

void GOVChangeRemapLibraryColorsBase::MakeConfigurations(int32_t remapped, int32_t noRemapping,
                                                         int32_t nameExists) {
    using namespace remaplibrarycolors;
    // The change's own message serves replaced colorants; the other outcomes get configurations of
    // their own, between which Report chooses by the kind of the record.
    SetMessage(remapped);
    const std::pair<GrRecordConfiguration**, int32_t> records[] = {
        {&mNoRemappingRecord, noRemapping},
        {&mNameExistsRecord, nameExists},
        {&mUnavailableRecord, kUnavailableMessage}};
    for (const auto& record : records) {
        *record.first = CreateRecordConfiguration(GetReportMode(), kAnticipatedFailure);
        if (*record.first)
            SetRecordMessage(*record.first, record.second);
    }
}

// The page's tables are emptied here too, so that no element pointer or rule outlives a run that
// ends without a last LeavePage.
void GOVChangeRemapLibraryColorsBase::FinishRun() {
    mFailure = false;
    mReports.Clear();
    mReplaced.clear();
    mSpaceRules.clear();
    mRules = GOVChangeDeviceNRemap::RuleTable();
    mCollected.clear();
    mCollectedOnce.clear();
    GOVDefaultChange::FinishRun();
}

void GOVChangeRemapLibraryColorsBase::VisitDocument(GODocument* document) {
    // The missing library is recorded once for the document, and the visit goes on regardless.
    if (!HasLibraryColors())
        AddInstance(mUnavailableRecord);
    GOVDefaultChange::VisitDocument(document);
}

void GOVChangeRemapLibraryColorsBase::LeavePage(GOPage* page) {
    // By now mRules holds the rules of the DeviceN spaces found on the page's elements, so each
    // collected element is processed once with the full table. The remap is a visitor of its own
    // and needs its PrepareRun and FinishRun around the work.
    if (!mCollected.empty()) {
        GOVChangeDeviceNRemap remap(mRules, GOVChangeDeviceNRemap::kFillAndStroke);
        remap.PrepareRun();
        for (GOElement* element : mCollected)
            element->Process(remap);
        remap.FinishRun();
    }
    mRules = GOVChangeDeviceNRemap::RuleTable();
    mCollected.clear();
    mCollectedOnce.clear();
    GOVDefaultChange::LeavePage(page);
}

// Gives null without a current document or when the colour has no values the model can use;
// callers treat that like a colour that was not found. They also put the result into a
// GSharedObject at once.
GOColorSpaceResource*
GOVChangeRemapLibraryColorsBase::MakeLibrarySpace(const GCColorLibInfo& color) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return nullptr;
    const int32_t model = GetTargetModel();
    const GBuffer name = Utf8(color.GetName());
    // kAsCMYK forces a CMYK alternate, while kAsDefined takes one only if the colour is defined
    // that way and otherwise falls through to Lab. The library's percentages become fractions: a
    // cyan of 35 is passed as 0.35.
    if (model == GCLibraryColorName::kAsCMYK ||
        (model == GCLibraryColorName::kAsDefined && color.IsCMYKDefined()))
        return GOObjectFactory::CreateSeparationSpace(
            document->GetPDFDoc(), name, color.GetCyan() / 100.0, color.GetMagenta() / 100.0,
            color.GetYellow() / 100.0, color.GetBlack() / 100.0);
    // Lab values are passed on as they are, without scaling. kAsLab does not ask whether the
    // colour is defined in Lab.
    if (model == GCLibraryColorName::kAsLab || color.IsLabDefined())
        return GOObjectFactory::CreateLabSeparationSpace(
            document->GetPDFDoc(), name, color.GetLabL(), color.GetLabA(), color.GetLabB());
    return nullptr;
}

int32_t GOVChangeRemapLibraryColorsBase::RemapSeparation(GOColorSpaceResource& space) {
    // The key is the PDF object, so a space met again takes the replacement made the first time
    // instead of a second one. Nothing is stored for the report here, as the records already hang
    // on the new space.
    const auto known = mReplaced.find(space.GetPDFObject().GetImp());
    if (known != mReplaced.end()) {
        GetProcessingStrategy().TranslateObject(&space, known->second.second.Get(), false);
        return remaplibrarycolors::kChanged;
    }
    GBuffer name;
    space.GetSeparationName(name);
    const GCColorLibInfo* color = nullptr;
    if (FindColor(name, &space, color) == kNotHandled)
        return 0;
    const GSharedObject<GOColorSpaceResource> made(color ? MakeLibrarySpace(*color) : nullptr);
    // Covers both a colour that was not found and one no space could be made for. The old space
    // stays in use, so the record is filed under it, and mFailure lets Report ask for records on
    // elements where nothing was replaced.
    if (made.IsNull()) {
        mReports.Store(space, {SpotRenameRecord{SpotRenameRecord::kNoReplacement, name, {}}});
        mFailure = true;
        return 0;
    }
    // Both spaces are held for the run. The key is a bare address, and letting go of the old space
    // could allow another object to take that address and be mistaken for it.
    mReplaced[space.GetPDFObject().GetImp()] = {GSharedObject<GOColorSpaceResource>(&space), made};
    GetProcessingStrategy().TranslateObject(&space, made.Get(), false);
    // Filed under the new space, because that is the one elements paint with after the
    // translation.
    mReports.Store(*made,
                   {SpotRenameRecord{SpotRenameRecord::kReplaced, name, Utf8(color->GetName())}});
    return remaplibrarycolors::kChanged;
}

// Decides for each colorant by itself, so one space can yield replaced, existing and unmatched
// names together. Nothing in the space is altered here: the result is a set of rules by old
// colorant name, kept until an element uses the space.
int32_t GOVChangeRemapLibraryColorsBase::RemapDeviceN(GOColorSpaceResource& space) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (!special)
        return 0;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    GOVSpotRenameReports::Records records;
    SpaceRules rules;
    bool remapped = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GCColorLibInfo* color = nullptr;
        if (FindColor(names[i], nullptr, color) == kNotHandled)
            continue;
        const GBuffer colorName = color ? Utf8(color->GetName()) : GBuffer();
        // The colorant names of a DeviceN space must differ, so a library name already present is
        // not brought in again. The search includes the colorant itself: with "PANTONE 185 C" and
        // "PANTONE 185 U" in the space and "PANTONE 185 U" as the library colour, both are
        // recorded as kNameExists and neither gets a rule.
        bool exists = false;
        for (int32_t n = 0; color && n < names.GetCount() && !exists; ++n)
            exists = remaplibrarycolors::EqualIgnoringCase(colorName, names[n]);
        if (exists) {
            records.push_back({SpotRenameRecord::kNameExists, names[i], colorName});
            mFailure = true;
            continue;
        }
        const GSharedObject<GOColorSpaceResource> made(color ? MakeLibrarySpace(*color) : nullptr);
        if (made.IsNull()) {
            records.push_back({SpotRenameRecord::kNoReplacement, names[i], {}});
            mFailure = true;
            continue;
        }
        GODeviceNRemapRule rule;
        rule.kind = GODeviceNRemapRule::kToSpace;
        rule.space = made;
        rule.name = colorName;
        rules.rules.emplace_back(names[i], rule);
        records.push_back({SpotRenameRecord::kReplaced, names[i], colorName});
        remapped = true;
    }
    // Unlike a replaced separation, the records stay with the old space, since elements still
    // paint with it until LeavePage.
    if (!records.empty())
        mReports.Store(space, records);
    if (!rules.rules.empty()) {
        // Held for the same reason as in mReplaced: the map's key is only an address.
        rules.space = GSharedObject<GOColorSpaceResource>(&space);
        mSpaceRules[space.GetPDFObject().GetImp()] = std::move(rules);
    }
    // Answers changed as soon as one colorant has a rule, though the remapping itself waits for
    // LeavePage.
    return remapped ? remaplibrarycolors::kChanged : 0;
}

int32_t GOVChangeRemapLibraryColorsBase::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    if (!space)
        return 0;
    const int32_t type = space->GetType();
    if (type == GOColorSpaceResource::kDeviceN)
        return RemapDeviceN(*space);
    // The colorant definitions of a DeviceN space go with the DeviceN space's rules.
    if (type == GOColorSpaceResource::kSeparation && !GOContextStack::TopDeviceNSpace())
        return RemapSeparation(*space);
    return 0;
}

void GOVChangeRemapLibraryColorsBase::LogName(GrRecordConfiguration* configuration, const char* key,
                                              const GBuffer& name) {
    const GName name_(key);
    if (IsKeyEnabled(configuration, name_))
        AddValue(configuration, name_, GrValueRef(new GrValueBuffer(name)));
}

void GOVChangeRemapLibraryColorsBase::LogLibrary(GrRecordConfiguration* configuration,
                                                 const char* key, const GString& displayName) {
    const GName name(key);
    if (IsKeyEnabled(configuration, name))
        AddValue(configuration, name, GrValueRef(new GrValueString(displayName)));
}

int32_t GOVChangeRemapLibraryColorsBase::Report(GOColorSpaceResource* space, bool replaced) {
    int32_t result = 0;
    // Once a colorant has failed, mFailure stays set for the rest of the run, so from then on the
    // flag is true even for elements that had nothing replaced.
    for (const SpotRenameRecord& record : mReports.ForObject(space, replaced || mFailure)) {
        UseUniqueObjectID();
        GrRecordConfiguration* configuration = GetRecordConfiguration();
        if (record.kind == SpotRenameRecord::kNoReplacement)
            configuration = mNoRemappingRecord;
        else if (record.kind == SpotRenameRecord::kNameExists)
            configuration = mNameExistsRecord;
        else
            result = remaplibrarycolors::kChanged;
        // The result is settled before this test, so a replaced colorant counts as a change even
        // if its record is switched off.
        if (!IsRecordEnabled(configuration))
            continue;
        AddInstance(configuration);
        LogRecordValues(configuration, record);
    }
    return result;
}

bool GOVChangeRemapLibraryColorsBase::CollectDeviceN(GOElement& element,
                                                     GOColorSpaceResource* space) {
    // Rules are filed under the DeviceN space itself, so a space built on one has to be resolved
    // to its base before the lookup.
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    if (!base || base->GetType() != GOColorSpaceResource::kDeviceN)
        return false;
    const auto found = mSpaceRules.find(base->GetPDFObject().GetImp());
    if (found == mSpaceRules.end())
        return false;
    // Several spaces may add to the one table of the page, which is keyed by colorant name and not
    // by space.
    for (const auto& rule : found->second.rules)
        mRules.Set(rule.first, rule.second);
    // An element whose fill and stroke both use such spaces comes here twice; the set lets it into
    // the list once, while the list keeps the order of visiting. The answer is true both times.
    if (mCollectedOnce.insert(&element).second)
        mCollected.push_back(&element);
    return true;
}

int32_t GOVChangeRemapLibraryColorsBase::ReportPainted(GOElement& element,
                                                       GOColorSpaceResource* fill,
                                                       GOColorSpaceResource* stroke) {
    // One answer for the element: the strategy keeps one flag for it.
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    // The stop flag is taken before the loop because reading it clears it: asked again for the
    // stroke, it would already be gone.
    int32_t result = 0;
    for (GOColorSpaceResource* space : {fill, stroke}) {
        if (!space)
            continue;
        // Kept as a separate step: written as the right side of replaced || CollectDeviceN, the
        // call would be skipped whenever replaced is true, and the element would miss its
        // remapping.
        const bool collected = CollectDeviceN(element, space);
        result |= Report(GOColorSpaceResource::ResolveBaseSpace(space), replaced || collected);
    }
    return result;
}

// A shading has a single space, passed as the fill; the null stroke is skipped. Both kinds of
// image do the same.
int32_t GOVChangeRemapLibraryColorsBase::ChangeShading(GOShading* shading) {
    return ReportPainted(*shading, shading->GetColorSpace(), nullptr);
}

int32_t GOVChangeRemapLibraryColorsBase::ChangeImage(GOImage* image) {
    return ReportPainted(*image, ImageColorSpaceOf(*image), nullptr);
}

int32_t GOVChangeRemapLibraryColorsBase::ChangeInlineImage(GOInlineImage* image) {
    return ReportPainted(*image, ImageColorSpaceOf(*image), nullptr);
}

// A colour counts only where the text paints with it, so stroked text without a fill passes null
// for the fill, and a spot colour set there is neither collected nor reported.
int32_t GOVChangeRemapLibraryColorsBase::ChangeText(GOText* text) {
    return ReportPainted(*text,
                         text->IsTextFilled() ? text->GetFillColor().GetColorSpace() : nullptr,
                         text->IsTextStroked() ? text->GetStrokeColor().GetColorSpace() : nullptr);
}

// The same holds for paths: one that is neither filled nor stroked passes two nulls and yields 0.
int32_t GOVChangeRemapLibraryColorsBase::ChangePath(GOPath* path) {
    return ReportPainted(*path, path->IsFilled() ? path->GetFillColor().GetColorSpace() : nullptr,
                         path->IsStroked() ? path->GetStrokeColor().GetColorSpace() : nullptr);
}
