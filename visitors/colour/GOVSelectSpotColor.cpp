/*
 * Selects elements painted in Separation or DeviceN spaces whose colorant names pass a test: all
 * spot colours, one name, an expression, a list or a colour library. Each Select method passes its
 * colour spaces to SelectSpace, which lets MatchColorants collect the matching names and reports
 * them to the current page. Library mode depends on PrepareRun, which loads the colours and the
 * name cache that FindLibraryColor uses until FinishRun drops them. The settings are held in
 * members, mirrored in the published settings and stored in records of four versions.
 */
#include "visitors/colour/GOVSelectSpotColor.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace selectspotcolor {

const int32_t kVersion = 4;
const int32_t kNameMessage = 410140;
const int32_t kAllMessage = 410141;
const int32_t kOneMessage = 410142;
const int32_t kNoLibraryMessage = 410143;
const int32_t kNoLibraryColors = 410144;
// The text of 410143 where the message tables hold none.
const char* const kNoLibraryText =
    "Line %1: The requested PANTONE color libraries are not available in this application";
const uint32_t kWorkflowFlags = 0x1000;
// Publish and LoadSettings share these keys, so a key changed here changes for both. kSelectAllKey
// holds the whole mode as an int32_t, not a yes or no.
const GBuffer kColorNameKey("ColorName");
const GBuffer kColorNamesListKey("ColorNamesList");
const GBuffer kLibraryKey("PantoneLibraryDefinition");
const GBuffer kSelectAllKey("SelectAll");
const GBuffer kIgnoreCaseKey("IgnoreCase");
const GBuffer kAlternateTypeKey("AlternateType");
// PrepareRun enters these in the name cache as not found, so a library is never searched for them.
const char* const kNeverLibraryNames[] = {"None", "Cyan", "Magenta", "Yellow", "Black", "All"};

GString Text(const GBuffer& utf8) {
    return GString(utf8, GUtf8EncodingGet(), false);
}

GBuffer Utf8(const GString& text) {
    GBuffer out;
    text.EncodeInto(out, GUtf8EncodingGet());
    return out;
}

// Reverses SplitNames: {"Gold", "Silver"} becomes "Gold\nSilver". A name that itself held a line
// break would come back as two.
GBuffer Joined(const GTable<GBuffer>& names) {
    GBuffer joined;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (i > 0)
            joined += "\n";
        joined += names[i];
    }
    return joined;
}

// The first name, with ", ..." when there are more.
GString FirstOfList(const GTable<GBuffer>& names) {
    if (names.GetCount() == 0)
        return GString();
    GBuffer first = names[0];
    if (names.GetCount() > 1)
        first += ", ...";
    return Text(first);
}

// The tint transform's outputs at full tint of the first input; false when there are fewer
// outputs than wanted.
bool FullTintOutputs(GOFunction& transform, int32_t inputs, int32_t wanted,
                     GTable<double>& outputs) {
    // The first input is set to 1 and the others to 0, so three inputs would give {1, 0, 0} and
    // the single input used here gives {1}. Callers must check the result before they index the
    // outputs.
    GTable<double> tint;
    tint.Append(1.0);
    for (int32_t i = 1; i < inputs; ++i)
        tint.Append(0.0);
    transform.Evaluate(tint, outputs);
    return outputs.GetCount() >= wanted;
}

} // namespace selectspotcolor
} // namespace

GOVSelectSpotColor::GOVSelectSpotColor() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectspotcolor::kWorkflowFlags);
    SetSubID(3);
}

// The name has to be set before PublishDefaults, which declares the settings from the members as
// they are at that moment.
GOVSelectSpotColor::GOVSelectSpotColor(const GString& colorName, int32_t mode, bool ignoreCase)
    : mMode(mode), mIgnoreCase(ignoreCase) {
    SetColorName(selectspotcolor::Utf8(colorName));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectspotcolor::kWorkflowFlags);
    SetSubID(0);
}

// The library colours and the name cache are left out on purpose of the member list: they belong
// to one run, and PrepareRun builds them afresh for the copy.
GOVSelectSpotColor::GOVSelectSpotColor(const GOVSelectSpotColor& other)
    : GOVDefaultSelect(other), mColorName(other.mColorName), mNames(other.mNames),
      mLibrary(other.mLibrary), mMode(other.mMode), mIgnoreCase(other.mIgnoreCase),
      mAlternateType(other.mAlternateType) {}

GOVSelectSpotColor::~GOVSelectSpotColor() = default;

// Splits at CR or LF and drops empty parts, so CR LF pairs and blank lines add no names. The text
// must not be an element of the names table, which is emptied first.
void GOVSelectSpotColor::SplitNames(const GBuffer& text, GTable<GBuffer>& names) {
    names.RemoveAll();
    const char* bytes = text.Data();
    int32_t start = 0;
    // The loop runs one step past the last byte so that the final name is closed without a line
    // break. For "A\r\nB" the CR at 1 yields "A", the LF at 2 yields nothing because start is 2 as
    // well, and the end at 4 yields "B".
    for (int32_t i = 0; i <= text.Length(); ++i) {
        if (i < text.Length() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (i > start)
            names.Append(GBuffer(bytes + start, i - start));
        start = i + 1;
    }
}

// Several names leave only the first in mColorName, with the full list in mNames. The two are set
// together here so that they describe the same text.
void GOVSelectSpotColor::SetColorName(const GBuffer& text) {
    mColorName = text;
    SplitNames(text, mNames);
    if (mNames.GetCount() > 1)
        mColorName = mNames[0];
}

// The mode is not touched, so the library takes effect only when mMode is kByLibrary. Publishing
// keeps a later LoadSettings from bringing back the old library.
void GOVSelectSpotColor::SetLibrary(const GCLibraryColorName& library, int32_t alternateType) {
    mLibrary = library;
    mAlternateType = alternateType;
    PublishValues();
}

GOVisitorBase* GOVSelectSpotColor::Clone() const {
    return new GOVSelectSpotColor(*this);
}

int32_t GOVSelectSpotColor::GetVersion() const {
    return selectspotcolor::kVersion;
}

void GOVSelectSpotColor::GetName(GString& out) const {
    LookupLocalizedString(selectspotcolor::kNameMessage, out);
}

void GOVSelectSpotColor::GetDescription(GString& out) const {
    using namespace selectspotcolor;
    if (mMode == kAll) {
        LookupLocalizedString(kAllMessage, out);
        return;
    }
    GString what;
    if (mMode == kByList) {
        what = FirstOfList(mNames);
    } else if (mMode == kByLibrary) {
        // An unnamed library leaves the inserted text empty.
        if (!mLibrary.GetLibraryName().IsEmpty())
            GCLibraryColorName::GetDisplayName(what, mLibrary, GString("CMYK"), GString("Lab"));
    } else {
        what = Text(mColorName);
    }
    LookupLocalizedString(kOneMessage, out);
    out.ReplaceArgs(what);
}

// Tests only that some library is installed. Whether the chosen one has colours shows during the
// run, when MatchColorants throws if none were loaded.
bool GOVSelectSpotColor::Validate(GString& why) const {
    if (mMode != kByLibrary)
        return true;
    GCColorLibraries libraries;
    libraries.EnsureLoaded();
    if (libraries.GetCount() > 0)
        return true;
    LookupLocalizedString(selectspotcolor::kNoLibraryMessage, why);
    // The message tables may hold no text for this number, and the reason must not be empty when
    // the result is false.
    if (why.IsEmpty())
        why = GString(selectspotcolor::kNoLibraryText);
    return false;
}

// Declaring and updating share one list, so a new setting is added once and cannot be missed in
// either. The shared holder takes over each value as soon as it is passed in.
void GOVSelectSpotColor::Publish(bool declare) {
    using namespace selectspotcolor;
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        const GSharedObject<GValueImp> held(value);
        if (declare)
            DeclareSetting(key, held);
        else
            SetSetting(key, held);
    };
    put(kColorNameKey, new GConcreteValueImp<GString>(Text(mColorName)));
    put(kColorNamesListKey, new GConcreteValueImp<GString>(Text(Joined(mNames))));
    put(kLibraryKey, new GConcreteValueImp<GCLibraryColorName>(mLibrary));
    put(kSelectAllKey, new GConcreteValueImp<int32_t>(mMode));
    put(kIgnoreCaseKey, new GConcreteValueImp<bool>(mIgnoreCase));
    put(kAlternateTypeKey, new GConcreteValueImp<int32_t>(mAlternateType));
}

void GOVSelectSpotColor::PublishDefaults() {
    Publish(true);
}

void GOVSelectSpotColor::PublishValues() {
    Publish(false);
}

void GOVSelectSpotColor::LoadSettings() {
    using namespace selectspotcolor;
    // The name must come before the list, because SetColorName also resets mNames. With the list
    // "Gold\nSilver" the name setting is "Gold", which leaves one entry, and the list then
    // restores both; the other way round "Silver" would be lost.
    if (const GString* name = GetValueAs<GString>(GetSetting(kColorNameKey).Get()))
        SetColorName(Utf8(*name));
    if (const GString* list = GetValueAs<GString>(GetSetting(kColorNamesListKey).Get()))
        if (!list->IsEmpty())
            SplitNames(Utf8(*list), mNames);
    if (const GCLibraryColorName* library =
            GetValueAs<GCLibraryColorName>(GetSetting(kLibraryKey).Get()))
        mLibrary = *library;
    // Without a stored mode every spot colour is selected, which is also where ReadSettings
    // starts.
    const int32_t* mode = GetValueAs<int32_t>(GetSetting(kSelectAllKey).Get());
    mMode = mode ? *mode : kAll;
    if (const bool* on = GetValueAs<bool>(GetSetting(kIgnoreCaseKey).Get()))
        mIgnoreCase = *on;
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(kAlternateTypeKey).Get()))
        mAlternateType = *type;
}

void GOVSelectSpotColor::WriteSettings(const GOTaggedRecord& record) const {
    // The version follows from what has to be stored. A plain name is version 1, the same name
    // with case ignored is 3 because version 1 cannot express that, an expression is 2, a list is
    // 3 and a library is 4.
    int32_t version = 3;
    if ((mMode == kAll || mMode == kByName) && !mIgnoreCase)
        version = 1;
    else if (mMode == kByExpression)
        version = 2;
    else if (mMode == kByLibrary)
        version = 4;
    // Only list mode needs every name; mColorName would hold just the first.
    const GBuffer name = mMode == kByList ? selectspotcolor::Joined(mNames) : mColorName;
    record.WriteString(kColorNameTag, name, true);
    // The mode tag changes its type with the version: a bool for all or not in 1 and 2, the mode
    // number in 3 and 4. The case flag of version 2 is a fixed true, and mIgnoreCase is not kept
    // there, since expression matching does not use it.
    if (version == 1 || version == 2) {
        record.WriteBool(kModeTag, mMode == kAll);
        record.WriteBool(kIgnoreCaseTag, version == 2);
    } else {
        record.WriteLong(kModeTag, mMode);
        record.WriteBool(kIgnoreCaseTag, mIgnoreCase);
    }
    if (version == 4) {
        record.WriteString(kLibraryNameTag, selectspotcolor::Utf8(mLibrary.GetLibraryName()),
                           false);
        record.WriteLong(kLibraryModelTag, mLibrary.GetKind());
        record.WriteLong(kAlternateTypeTag, mAlternateType);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVSelectSpotColor::ReadSettings(const GOTaggedRecord& record) {
    // Reset before reading, so that tags missing from the record fall back to these values and not
    // to the previous settings. An unknown version leaves them all in place, with an empty name.
    mMode = kAll;
    mIgnoreCase = false;
    mLibrary = GCLibraryColorName();
    mAlternateType = kAnyAlternate;
    GBuffer name;
    switch (ReadVersions(record)) {
    case 1: {
        record.ReadString(kColorNameTag, name);
        bool all = false;
        // A missing flag counts as false, so a version 1 record without it selects by name.
        mMode = record.ReadBool(kModeTag, all) && all ? kAll : kByName;
        break;
    }
    case 2:
        record.ReadString(kColorNameTag, name);
        mMode = kByExpression;
        break;
    case 4: {
        GBuffer library;
        int32_t model = GCLibraryColorName::kAsDefined;
        record.ReadString(kLibraryNameTag, library);
        record.ReadLong(kLibraryModelTag, model);
        record.ReadLong(kAlternateTypeTag, mAlternateType);
        mLibrary = GCLibraryColorName(selectspotcolor::Text(library), model);
    }
        // Version 4 is version 3 with library tags added, so the name, mode and case flag are read
        // below.
        [[fallthrough]];
    case 3:
        record.ReadString(kColorNameTag, name);
        record.ReadLong(kModeTag, mMode);
        record.ReadBool(kIgnoreCaseTag, mIgnoreCase);
        break;
    default:
        break;
    }
    // Called once for all versions: a joined list is split into mNames here, and a single name
    // gives one entry.
    SetColorName(name);
    PublishValues();
    return true;
}

void GOVSelectSpotColor::PrepareRun() {
    GOVDefaultSelect::PrepareRun();
    // The cache holds indexes into mLibraryColors, so the two must be cleared together; an index
    // kept from an earlier run could point at another colour or past the end.
    mLibraryColors.clear();
    mNameCache.clear();
    if (mMode == kByLibrary) {
        GCColorLibraries libraries;
        libraries.EnsureLoaded();
        const int32_t kind = mLibrary.GetKind();
        GTable<GCColorLibInfo> colors;
        // kAsDefined sets both flags, kAsLab clears the first and kAsCMYK clears the second.
        libraries.GetLibraryColors(mLibrary.GetLibraryName(), kind != GCLibraryColorName::kAsLab,
                                   kind != GCLibraryColorName::kAsCMYK, colors);
        for (int32_t i = 0; i < colors.GetCount(); ++i)
            mLibraryColors.push_back(std::make_unique<GCColorLibInfo>(colors[i]));
    }
    // Entered after the clearing above, and in every mode, though only library mode reads the
    // cache.
    for (const char* name : selectspotcolor::kNeverLibraryNames)
        mNameCache[GBuffer(name)] = -1;
}

void GOVSelectSpotColor::FinishRun() {
    mNameCache.clear();
    mLibraryColors.clear();
    GOVDefaultSelect::FinishRun();
}

// Each name is searched once per run, and a miss is remembered as -1. The first matching library
// colour wins, and case counts whatever mIgnoreCase says. The pointer belongs to mLibraryColors
// and is good only until the next PrepareRun or FinishRun.
const GCColorLibInfo* GOVSelectSpotColor::FindLibraryColor(const GBuffer& name) {
    const auto cached = mNameCache.find(name);
    if (cached != mNameCache.end())
        return cached->second < 0 ? nullptr : mLibraryColors[size_t(cached->second)].get();
    int32_t found = -1;
    for (size_t i = 0; i < mLibraryColors.size() && found < 0; ++i)
        if (GBuffer::MatchInAnyEncoding(selectspotcolor::Utf8(mLibraryColors[i]->GetName()), name,
                                        false, false))
            found = int32_t(i);
    mNameCache[name] = found;
    return found < 0 ? nullptr : mLibraryColors[size_t(found)].get();
}

// Decides whether a colorant already found in the library also has the wanted alternate colour.
// kSameAlternate asks for values equal to the library's and kOtherAlternate for different ones.
// kAnyAlternate accepts any values, but unless the model is kAsDefined it still needs an alternate
// space of a fitting type.
bool GOVSelectSpotColor::PassesAlternateTest(GOColorSpaceResource& space, const GBuffer& name,
                                             const GCColorLibInfo& color) const {
    const int32_t model = mLibrary.GetKind();
    if (model == GCLibraryColorName::kAsDefined && mAlternateType == kAnyAlternate)
        return true;
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (!special)
        return mAlternateType == kOtherAlternate;
    GSharedObject<GOColorSpaceResource> alternate;
    GSharedObject<GOFunction> transform;
    const int32_t inputs = 1;
    // A Separation space describes its one colorant itself. In a DeviceN space the colorant's own
    // space is used if there is one; otherwise only the common alternate is known, and the
    // transform stays null because its outputs would not belong to this colorant alone.
    if (space.GetType() == GOColorSpaceResource::kSeparation) {
        alternate = special->GetAlternateSpace();
        transform = special->GetTintTransform();
    } else if (auto* colorant =
                   dynamic_cast<GOSpecialColorSpace*>(special->GetColorantSpace(name))) {
        alternate = colorant->GetAlternateSpace();
        transform = colorant->GetTintTransform();
    } else {
        alternate = special->GetAlternateSpace();
    }
    const int32_t type = alternate.IsNull() ? 0 : alternate->GetType();
    const double tolerance = GComparisonTolerance::GetTolerance();
    const bool relative = GComparisonTolerance::GetRelative();
    GTable<double> out;
    // Stays true when there is no transform to evaluate, so a fitting alternate type then counts
    // as the same colour.
    bool equal = true;
    if (type == GOColorSpaceResource::kDeviceCMYK && model != GCLibraryColorName::kAsLab &&
        color.IsCMYKDefined()) {
        if (mAlternateType == kAnyAlternate)
            return true;
        if (!transform.IsNull()) {
            // The output count is tested first, so out is not read past its end; too few outputs
            // count as a different colour. Library CMYK values are percentages: 0, 50, 100, 0 is
            // compared with 0, 0.5, 1, 0.
            equal = selectspotcolor::FullTintOutputs(*transform, inputs, 4, out) &&
                    IsNearlyEqualQuad(out[0], out[1], out[2], out[3], color.GetCyan() / 100.0,
                                      color.GetMagenta() / 100.0, color.GetYellow() / 100.0,
                                      color.GetBlack() / 100.0, tolerance, relative);
        }
    } else if (type == GOColorSpaceResource::kLab && model != GCLibraryColorName::kAsCMYK &&
               color.IsLabDefined()) {
        if (mAlternateType == kAnyAlternate)
            return true;
        if (!transform.IsNull()) {
            // Lab values are compared as they stand, without the division by 100 used for CMYK.
            equal = selectspotcolor::FullTintOutputs(*transform, inputs, 3, out) &&
                    IsNearlyEqualTriple(out[0], out[1], out[2], color.GetLabL(), color.GetLabA(),
                                        color.GetLabB(), tolerance, relative);
        }
    } else {
        // The alternate is neither a CMYK nor a Lab one that the model and the library colour
        // allow, so there is nothing to compare and only kOtherAlternate accepts it.
        return mAlternateType == kOtherAlternate;
    }
    // kAnyAlternate has returned in both branches above, so only the same-or-other question is
    // left.
    return mAlternateType == kSameAlternate ? equal : !equal;
}

// Adds matches to the table without clearing it and compares counts at the end, so names the
// caller already holds do not count as a match. Spaces that do not resolve to Separation or
// DeviceN are turned away first.
bool GOVSelectSpotColor::MatchColorants(GOColorSpaceResource* space, GTable<GBuffer>& matched) {
    auto* special =
        dynamic_cast<GOSpecialColorSpace*>(GOColorSpaceResource::ResolveBaseSpace(space));
    if (!special)
        return false;
    const int32_t type = special->GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return false;
    GTable<GBuffer> colorants;
    special->GetColorantNames(colorants);
    const int32_t before = matched.GetCount();
    switch (mMode) {
    case kAll: {
        for (int32_t i = 0; i < colorants.GetCount(); ++i)
            if (ClassifyColorantName(colorants[i]) == 8)
                matched.Append(colorants[i]);
        // The answer comes from the colorant kinds and not from the table, so a space can be
        // selected here without a name having been added.
        return (special->GetColorantKinds() & (2 | 8)) != 0;
    }
    case kByName:
    case kByExpression:
        // The third argument turns on expression matching and the fourth ignores case, which
        // applies to plain names only.
        for (int32_t i = 0; i < colorants.GetCount(); ++i)
            if (GBuffer::MatchInAnyEncoding(mColorName, colorants[i], mMode == kByExpression,
                                            mMode == kByName && mIgnoreCase))
                matched.Append(colorants[i]);
        break;
    case kByList:
        // Matches are added in the order of the list, and a colorant that fits two entries is
        // added twice.
        for (int32_t n = 0; n < mNames.GetCount(); ++n)
            for (int32_t i = 0; i < colorants.GetCount(); ++i)
                if (GBuffer::MatchInAnyEncoding(mNames[n], colorants[i], false, mIgnoreCase))
                    matched.Append(colorants[i]);
        break;
    case kByLibrary:
        // Thrown only when a Separation or DeviceN space is met, so a run without such spaces ends
        // normally even if the library gave no colours.
        if (mLibraryColors.empty())
            throw GSimpleException(selectspotcolor::kNoLibraryColors);
        for (int32_t i = 0; i < colorants.GetCount(); ++i)
            if (const GCColorLibInfo* color = FindLibraryColor(colorants[i]))
                if (PassesAlternateTest(*special, colorants[i], *color))
                    matched.Append(colorants[i]);
        break;
    default:
        break;
    }
    return matched.GetCount() > before;
}

// The matched names go to the page on top of the context stack. With no page there the space is
// still selected, but the names are not recorded.
bool GOVSelectSpotColor::SelectSpace(GOColorSpaceResource* space) {
    GTable<GBuffer> matched;
    if (!MatchColorants(space, matched))
        return false;
    if (GOPage* page = GOContextStack::TopPage())
        for (int32_t i = 0; i < matched.GetCount(); ++i)
            page->SetColorantList(matched[i]);
    return true;
}

bool GOVSelectSpotColor::SelectShading(GOShading* shading) {
    return SelectSpace(shading->GetColorSpace());
}

bool GOVSelectSpotColor::SelectImageInterface(GOImageInterface* image) {
    return SelectSpace(ImageColorSpaceOf(*image));
}

bool GOVSelectSpotColor::SelectText(GOText* text) {
    bool selected = false;
    if (text->IsTextFilled())
        selected = SelectSpace(text->GetFillColor().GetColorSpace());
    // SelectSpace stands left of the || so that it runs even when the fill has matched; the other
    // way round, the stroke's colorants would not reach the page.
    if (text->IsTextStroked())
        selected = SelectSpace(text->GetStrokeColor().GetColorSpace()) || selected;
    return selected;
}

bool GOVSelectSpotColor::SelectPath(GOPath* path) {
    bool selected = false;
    if (path->IsFilled())
        selected = SelectSpace(path->GetFillColor().GetColorSpace());
    // The order of the operands matters here as in SelectText: a path filled in one spot colour
    // and stroked in another must report both.
    if (path->IsStroked())
        selected = SelectSpace(path->GetStrokeColor().GetColorSpace()) || selected;
    return selected;
}

void CreateSelectSpotColor(GOVisitorRegistration&) {
    Register(new GOVSelectSpotColor());
}
