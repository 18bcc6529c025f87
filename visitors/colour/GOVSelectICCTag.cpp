/*
 * Selects page elements by the ICC tagging of the colour space they are painted in. The Select
 * methods pick the spaces that count under the fill/stroke choice, and MatchesAt follows base
 * spaces down until it reaches one it can judge. The members used for matching are mirrored in the
 * published settings, which PublishValues and LoadSettings keep in step. WriteTags and ReadTags
 * move them through a record, with the chosen profile kept as the fill colour of a path in the
 * object repository.
 */
#include "visitors/colour/GOVSelectICCTag.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectRepository.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOICCSpace.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/colour/GOICCSpaceValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <vector>

namespace {

const int32_t kSelectICCTagName = 473250;
const int32_t kSelectICCTagNoProfile = 410624;
// Bases lead on through Indexed and pattern spaces; a damaged file may make them circle.
const int32_t kSelectICCTagMaxDepth = 16;
const GRectBase<double> kSelectICCTagSquare(0, 0, 100, 100);

// Gray and every kind not listed become 1, so a kind of 0 is written as 1 and comes back as gray.
int32_t SelectICCTagStoredKind(int32_t kind) {
    switch (kind) {
    case GCICCProfile::kKindRGB:
        return 2;
    case GCICCProfile::kKindCMYK:
        return 3;
    case GCICCProfile::kKindLab:
        return 6;
    default:
        return 1;
    }
}

// Reverses SelectICCTagStoredKind for 1, 2, 3 and 6. Any other number gives 0, which ReadTags
// turns into gray when no profile space is loaded.
int32_t SelectICCTagKindOfStored(int32_t stored) {
    switch (stored) {
    case 1:
        return GCICCProfile::kKindGray;
    case 2:
        return GCICCProfile::kKindRGB;
    case 3:
        return GCICCProfile::kKindCMYK;
    case 6:
        return GCICCProfile::kKindLab;
    default:
        return 0;
    }
}

// Null means that no profile could be had: the space has no valid array object, or reading the
// profile threw. Callers must test for null before comparing.
GSharedObject<GCICCProfile> SelectICCTagProfile(GOColorSpaceResource& space) {
    GSharedObject<GCICCProfile> profile;
    const GAObject& array = space.GetPDFObject();
    if (!array.IsValid() || array.GetType() != GAObjectImp::kArray)
        return profile;
    try {
        GetProfileForSpace(profile, GAArray(array));
    } catch (const GException&) {
        profile = GSharedObject<GCICCProfile>();
    }
    return profile;
}

template <class T>
GSharedObject<GValueImp> SelectICCTagValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

// The initializers must fill the members before the body runs, because PublishDefaults declares
// the settings from them. The invert flag is neither published nor written to a record; it comes
// only from here or from a copied object.
GOVSelectICCTag::GOVSelectICCTag(int32_t checkType, int32_t fillStroke, int32_t colorKind,
                                 const Space& space, const GString& description, bool invert)
    : mCheckType(checkType),
      mDescription(description),
      mSpace(space),
      mColorKind(colorKind),
      mFillStroke(fillStroke),
      mInvert(invert) {
    SetID(kVisitorID);
    PublishDefaults();
}

GOVSelectICCTag::GOVSelectICCTag(const GOVSelectICCTag& other) = default;

GOVSelectICCTag::~GOVSelectICCTag() = default;

GOVisitorBase* GOVSelectICCTag::Clone() const {
    return new GOVSelectICCTag(*this);
}

int32_t GOVSelectICCTag::GetVersion() const {
    return 2;
}

// Only a chosen-profile test without a profile is refused; the other check types do not use mSpace
// for matching.
bool GOVSelectICCTag::Validate(GString& why) const {
    if (mCheckType != kChosenProfile || !mSpace.IsNull())
        return true;
    LookupLocalizedString(kSelectICCTagNoProfile, why);
    return false;
}

void GOVSelectICCTag::GetName(GString& out) const {
    LookupLocalizedString(kSelectICCTagName, out);
}

void GOVSelectICCTag::GetDescription(GString& out) const {
    GetName(out);
}

// The early returns of false stand for an inverted select too: a null, too deep or empty pattern
// space is never selected. Only the last line turns a result round, and a base's result is passed
// up unchanged, so inversion happens once however deep the base lies.
bool GOVSelectICCTag::MatchesAt(GOColorSpaceResource* space, int32_t depth) const {
    if (space == nullptr || depth > kSelectICCTagMaxDepth)
        return false;
    const int32_t type = space->GetType();
    if (type == GOColorSpaceResource::kEmptyPattern)
        return false;
    int32_t kind = 0;
    try {
        kind = GetColorKindOfSpace(space);
    } catch (const GException&) {
        // A kind that cannot be read matters for a chosen profile only; the other check types go
        // on without it.
        kind = 0;
    }
    // Spaces of another kind are left out, inverted or not: an inverted select for an RGB profile
    // passes over CMYK spaces and takes the RGB ones that lack the profile. The test runs at each
    // level, so an Indexed space must pass it before its base is looked at.
    if (mCheckType == kChosenProfile && kind != mColorKind)
        return false;
    if (type == GOColorSpaceResource::kIndexed || type == GOColorSpaceResource::kShadingPattern ||
        type == GOColorSpaceResource::kUncoloredTilingPattern) {
        GOColorSpaceResource* base = nullptr;
        try {
            base = space->GetBaseSpace();
        } catch (const GException&) {
            return false;
        }
        // A space that is its own base ends here at once, while longer circles run on to the depth
        // limit. A null base is turned away by the next call.
        return base != space && MatchesAt(base, depth + 1);
    }
    bool result = false;
    if (type == GOColorSpaceResource::kICCBased) {
        if (mCheckType == kAnyProfile) {
            result = true;
        } else if (mCheckType == kChosenProfile && !mSpace.IsNull()) {
            const GSharedObject<GCICCProfile> own = SelectICCTagProfile(*space);
            const GSharedObject<GCICCProfile> chosen = SelectICCTagProfile(*mSpace);
            // Both profiles must have been read. The pointer test spares the full comparison when
            // the two spaces share one profile object.
            result = !own.IsNull() && !chosen.IsNull() &&
                     (own.Get() == chosen.Get() || own->IsSameProfile(*chosen));
        }
    } else {
        // The alternate of a Separation or DeviceN space is not looked into, so such a space
        // counts as untagged even over an ICCBased alternate.
        result = mCheckType == kNotTagged;
    }
    return mInvert ? !result : result;
}

bool GOVSelectICCTag::Matches(GOColorSpaceResource* space) const {
    return MatchesAt(space, 0);
}

// A paint counts only if the element uses it and mFillStroke admits it, and one matching paint is
// enough. Under kStrokeOnly a path both filled and stroked is judged by its stroke space alone.
bool GOVSelectICCTag::SelectPaints(bool filled, bool stroked, GOColorSpaceResource* fill,
                                   GOColorSpaceResource* stroke) const {
    if (!filled && !stroked && mFillStroke == kFillOrStroke)
        return false;
    const bool takeFill = filled && mFillStroke != kStrokeOnly;
    if (!takeFill && mFillStroke == kFillOnly)
        return false;
    const bool takeStroke = stroked && mFillStroke != kFillOnly;
    if (!takeStroke && mFillStroke == kStrokeOnly)
        return false;
    return (takeFill && Matches(fill)) || (takeStroke && Matches(stroke));
}

// Shadings and images count as fill, so kStrokeOnly leaves them out.
bool GOVSelectICCTag::SelectShading(GOShading* shading) {
    return mFillStroke != kStrokeOnly && shading != nullptr && Matches(shading->GetColorSpace());
}

bool GOVSelectICCTag::SelectImage(GOImage* image) {
    auto* interface = dynamic_cast<GOImageInterface*>(image);
    return mFillStroke != kStrokeOnly && interface != nullptr &&
           Matches(interface->GetColorSpace());
}

// An inline image is matched by its colour space as an image XObject is.
bool GOVSelectICCTag::SelectInlineImage(GOInlineImage* image) {
    return mFillStroke != kStrokeOnly && image != nullptr && Matches(image->GetColorSpace());
}

bool GOVSelectICCTag::SelectText(GOText* text) {
    return text != nullptr &&
           SelectPaints(text->IsTextFilled(), text->IsTextStroked(),
                        text->GetFillColor().GetColorSpace(), text->GetStrokeColor().GetColorSpace());
}

bool GOVSelectICCTag::SelectPath(GOPath* path) {
    return path != nullptr &&
           SelectPaints(path->IsFilled(), path->IsStroked(), path->GetFillColor().GetColorSpace(),
                        path->GetStrokeColor().GetColorSpace());
}

void GOVSelectICCTag::WriteTags(const GOTaggedRecord& record, bool asCheck) const {
    record.WriteLong(kCheckTypeTag, mCheckType);
    record.WriteLong(kColorKindTag, SelectICCTagStoredKind(mColorKind));
    const bool storesProfile = mCheckType == kChosenProfile && !mSpace.IsNull();
    if (storesProfile) {
        record.WriteText(kDescriptionTag, mDescription);
        GOObjectRepository* repository = record.GetRepository();
        GBuffer entry;
        // An entry name already in the record is used again. A new one starts from the visitor ID
        // and is made unique in the repository before the record refers to it.
        if (!record.ReadString(GOVisitorIdentity::kMaxID, entry) || entry.Length() == 0) {
            entry = GBuffer(int(GetID()));
            if (repository != nullptr)
                repository->MakeUniqueName(entry);
            record.WriteString(GOVisitorIdentity::kMaxID, entry, true);
        }
        if (repository != nullptr) {
            // The space travels as the fill colour of this path, and ReadTags looks for it there;
            // the square itself plays no part in matching.
            GOPath carrier;
            auto square = std::make_unique<GOSubPath>();
            square->SetRect(kSelectICCTagSquare);
            carrier.AddSubPath(square.release());
            carrier.SetPaintStroke(false);
            carrier.SetPaintFill(1);
            carrier.SetFillColor(GOColorSpec(mSpace.Get()));
            repository->StoreObject(entry, carrier);
        }
    }
    const bool writesFillStroke = mFillStroke != kFillOrStroke;
    if (writesFillStroke)
        record.WriteLong(kFillStrokeTag, mFillStroke);
    // The number tells ReadTags which tags to expect. A stroke-only test for any profile is
    // version 2 from a select but 3 from a check, while a chosen profile with the default
    // fill/stroke choice is 2 from both.
    int32_t version = storesProfile ? 2 : 1;
    if (writesFillStroke)
        version = asCheck ? 3 : 2;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

void GOVSelectICCTag::ReadTags(const GOTaggedRecord& record, int32_t version, bool asCheck) {
    int32_t value = 0;
    mCheckType = record.ReadLong(kCheckTypeTag, value) ? value : 0;
    int32_t stored = 0;
    mColorKind = record.ReadLong(kColorKindTag, stored) ? SelectICCTagKindOfStored(stored) : 0;
    mFillStroke = kFillOrStroke;
    int32_t fillStroke = kFillOrStroke;
    // This gate must agree with the versions WriteTags gives out. If the tag is absent,
    // kFillOrStroke stays, which is the one value WriteTags leaves unwritten.
    if ((asCheck ? version >= 3 : version > 1) && record.ReadLong(kFillStrokeTag, fillStroke))
        mFillStroke = fillStroke;
    // Dropped first, so that an earlier profile does not outlive a record that holds none or whose
    // entry cannot be loaded.
    mSpace = Space();
    if (mCheckType == kChosenProfile && (!asCheck || version >= 2)) {
        GString description;
        record.ReadText(kDescriptionTag, description);
        mDescription = description;
        GBuffer entry;
        if (record.ReadString(GOVisitorIdentity::kMaxID, entry) && record.GetRepository() != nullptr) {
            std::vector<std::unique_ptr<GOContentObject>> objects;
            record.GetRepository()->LoadObjects(entry, objects);
            // Only the first object counts, and it must be a path filled in a GOICCSpace. mSpace
            // has to take hold of the space inside this block, because the vector destroys the
            // loaded path at its end.
            const auto* path =
                objects.empty() ? nullptr : dynamic_cast<const GOPath*>(objects.front().get());
            auto* space =
                path != nullptr ? dynamic_cast<GOICCSpace*>(path->GetFillColor().GetColorSpace())
                                : nullptr;
            if (space != nullptr) {
                mSpace = Space(space);
                // The kind of the loaded space overrides the stored tag, as MatchesAt compares
                // kinds before it compares profiles.
                mColorKind = GetColorKindOfSpace(space);
            }
        }
    }
    // A description without its space would name a profile that is not held, so both go together.
    if (mSpace.IsNull()) {
        if (mColorKind == 0)
            mColorKind = GCICCProfile::kKindGray;
        mDescription = GString();
    }
    PublishValues();
}

void GOVSelectICCTag::WriteSettings(const GOTaggedRecord& record) const {
    WriteTags(record, false);
}

bool GOVSelectICCTag::ReadSettings(const GOTaggedRecord& record) {
    ReadTags(record, ReadVersions(record), false);
    return true;
}

// Keys and value types must agree with PublishValues and LoadSettings, which look the settings up
// by the same strings and types.
void GOVSelectICCTag::PublishDefaults() {
    DeclareSetting(GBuffer("CheckType"), SelectICCTagValue(mCheckType));
    DeclareSetting(GBuffer("ICCProfileDescription"), SelectICCTagValue(mDescription));
    DeclareSetting(GBuffer("ICCSpace"), SelectICCTagValue(mSpace));
    DeclareSetting(GBuffer("ColorSpaceType"), SelectICCTagValue(mColorKind));
    DeclareSetting(GBuffer("FillStrokeType"), SelectICCTagValue(mFillStroke));
}

void GOVSelectICCTag::PublishValues() {
    SetSetting(GBuffer("CheckType"), SelectICCTagValue(mCheckType));
    SetSetting(GBuffer("ICCProfileDescription"), SelectICCTagValue(mDescription));
    SetSetting(GBuffer("ICCSpace"), SelectICCTagValue(mSpace));
    SetSetting(GBuffer("ColorSpaceType"), SelectICCTagValue(mColorKind));
    SetSetting(GBuffer("FillStrokeType"), SelectICCTagValue(mFillStroke));
}

void GOVSelectICCTag::LoadSettings() {
    // A missing number reads as 0, which is kAnyProfile for the check type and kFillOnly for the
    // fill/stroke choice.
    auto longOf = [this](const char* key) {
        const int32_t* value = GetValueAs<int32_t>(GetSetting(GBuffer(key)).Get());
        return value != nullptr ? *value : 0;
    };
    mCheckType = longOf("CheckType");
    mColorKind = longOf("ColorSpaceType");
    mFillStroke = longOf("FillStrokeType");
    if (const GString* text = GetValueAs<GString>(GetSetting(GBuffer("ICCProfileDescription")).Get()))
        mDescription = *text;
    if (const Space* space = GetValueAs<Space>(GetSetting(GBuffer("ICCSpace")).Get()))
        mSpace = *space;
}

void CreateSelectICCTag(GOVisitorRegistration&) {
    Register(new GOVSelectICCTag(GOVSelectICCTag::kAnyProfile, GOVSelectICCTag::kFillOrStroke,
                                 GCICCProfile::kKindGray, GOVSelectICCTag::Space(), GString(),
                                 false));
}
