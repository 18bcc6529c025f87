/*
 * Selects objects whose paint uses an ICC based colour space of a given kind: gray, RGB, CMYK or
 * Lab. The arrays mPopup and mCheck hold the wanted kind and the on switch for three parts,
 * indexed 0 for fill, 1 for stroke and 2 for images and shadings. The select methods fetch the
 * colour spaces and leave the decision to the static Matches, with SelectPaints joining fill and
 * stroke for text and paths. The same two arrays are published as settings and packed into one
 * number for storage.
 */
#include "visitors/colour/GOVSelectByICCTagSubType.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kSelectByICCTagSubTypeName = 494040;
const int32_t kSelectByICCTagSubTypeDescription = 494041;
const int32_t kSelectByICCTagSubTypeNoObject = 472629;
const uint32_t kSelectByICCTagSubTypeFlags = 4096;
// Both key tables are indexed by part, so their order must agree with mPopup and mCheck.
const char* const kSelectByICCTagSubTypePopupKeys[] = {"PopupTextFill", "PopupTextStroke",
                                                       "PopupImageFill"};
const char* const kSelectByICCTagSubTypeCheckKeys[] = {"CheckTextFill", "CheckTextStroke",
                                                       "CheckImageFill"};

template <class T>
GSharedObject<GValueImp> SelectByICCTagSubTypeValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

// All parts are on, with gray for fill and stroke and RGB for images and shadings.
GOVSelectByICCTagSubType::GOVSelectByICCTagSubType() : mPopup{0, 0, 1}, mCheck{true, true, true} {
    Finish();
}

GOVSelectByICCTagSubType::GOVSelectByICCTagSubType(int32_t textFill, int32_t textStroke,
                                                   int32_t image) {
    const int32_t codes[] = {textFill, textStroke, image};
    for (int32_t part = 0; part < 3; ++part) {
        // A part given kOff is unchecked but still gets its default kind, so the published popup
        // value is always filled in.
        mCheck[part] = codes[part] != kOff;
        mPopup[part] = mCheck[part] ? codes[part] : (part == 2 ? 1 : 0);
    }
    Finish();
}

// The common end of both constructors. It must run after mPopup and mCheck are set, because
// PublishDefaults copies them; the copy constructor does not go through here.
void GOVSelectByICCTagSubType::Finish() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kSelectByICCTagSubTypeFlags);
}

GOVSelectByICCTagSubType::GOVSelectByICCTagSubType(const GOVSelectByICCTagSubType& other) = default;

GOVSelectByICCTagSubType::~GOVSelectByICCTagSubType() = default;

GOVisitorBase* GOVSelectByICCTagSubType::Clone() const {
    return new GOVSelectByICCTagSubType(*this);
}

int32_t GOVSelectByICCTagSubType::GetVersion() const {
    return 2;
}

bool GOVSelectByICCTagSubType::Validate(GString& why) const {
    // One checked part is enough; with none, each select method would return false for every
    // object.
    if (mCheck[0] || mCheck[1] || mCheck[2])
        return true;
    LookupLocalizedString(kSelectByICCTagSubTypeNoObject, why);
    return false;
}

void GOVSelectByICCTagSubType::GetName(GString& out) const {
    LookupLocalizedString(kSelectByICCTagSubTypeName, out);
}

void GOVSelectByICCTagSubType::GetDescription(GString& out) const {
    LookupLocalizedString(kSelectByICCTagSubTypeDescription, out);
}

// The popup value is an index into kKinds, so the order of that table gives the stored numbers
// their meaning: 0 gray, 1 RGB, 2 CMYK, 3 Lab.
bool GOVSelectByICCTagSubType::Matches(GOColorSpaceResource* space, int32_t popup) {
    static const int32_t kKinds[] = {GCICCProfile::kKindGray, GCICCProfile::kKindRGB,
                                     GCICCProfile::kKindCMYK, GCICCProfile::kKindLab};
    // The range test protects the table lookup, as ReadSettings unpacks four bits and can deliver
    // values up to 15.
    if (space == nullptr || popup < 0 || popup > 3)
        return false;
    try {
        GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
        // The colour kind is asked for only after the base is known to be ICC based; a plain
        // device space never matches, even one of the same kind.
        return base != nullptr && base->GetType() == GOColorSpaceResource::kICCBased &&
               GetICCSpaceColorKind(*base) == kKinds[popup];
    } catch (const GException&) {
        return false;
    }
}

// Checked parts must all match. With both on, set to CMYK, an object filled in ICC CMYK but not
// stroked is refused; with only the fill checked it is selected.
bool GOVSelectByICCTagSubType::SelectPaints(bool filled, bool stroked, GOColorSpaceResource* fill,
                                            GOColorSpaceResource* stroke) const {
    if (!mCheck[0] && !mCheck[1])
        return false;
    if (mCheck[0] && !(filled && Matches(fill, mPopup[0])))
        return false;
    if (mCheck[1] && !(stroked && Matches(stroke, mPopup[1])))
        return false;
    return true;
}

bool GOVSelectByICCTagSubType::SelectShading(GOShading* shading) {
    return mCheck[2] && shading != nullptr && Matches(shading->GetColorSpace(), mPopup[2]);
}

bool GOVSelectByICCTagSubType::SelectImageInterface(GOImageInterface* image) {
    // Shares part 2 with shadings, so one switch and one kind apply to both.
    return mCheck[2] && image != nullptr && Matches(image->GetColorSpace(), mPopup[2]);
}

bool GOVSelectByICCTagSubType::SelectText(GOText* text) {
    return text != nullptr && SelectPaints(text->IsTextFilled(), text->IsTextStroked(),
                                           text->GetFillColor().GetColorSpace(),
                                           text->GetStrokeColor().GetColorSpace());
}

bool GOVSelectByICCTagSubType::SelectPath(GOPath* path) {
    return path != nullptr &&
           SelectPaints(path->IsFilled(), path->IsStroked(), path->GetFillColor().GetColorSpace(),
                        path->GetStrokeColor().GetColorSpace());
}

void GOVSelectByICCTagSubType::WriteSettings(const GOTaggedRecord& record) const {
    // Each part takes four bits for the kind and one for the switch, part 2 lowest and part 0
    // highest. CMYK for fill and images with the stroke off gives 2 + 16 for part 2, 0 for part 1
    // and 2048 + 16384 for part 0, together 18450.
    const int32_t bits = (mPopup[2] & 0xf) | (mCheck[2] ? 1 << 4 : 0) | ((mPopup[1] & 0xf) << 5) |
                         (mCheck[1] ? 1 << 9 : 0) | ((mPopup[0] & 0xf) << 10) |
                         (mCheck[0] ? 1 << 14 : 0);
    record.WriteLong(1, bits);
}

bool GOVSelectByICCTagSubType::ReadSettings(const GOTaggedRecord& record) {
    int32_t bits = 0;
    record.ReadLong(1, bits);
    // Undoes the packing of WriteSettings with the same shifts: 18450 & 0xf is 2 again, and 18450
    // >> 14 is 1, so the fill is checked.
    mPopup[2] = bits & 0xf;
    mCheck[2] = (bits >> 4) & 1;
    mPopup[1] = (bits >> 5) & 0xf;
    mCheck[1] = (bits >> 9) & 1;
    mPopup[0] = (bits >> 10) & 0xf;
    mCheck[0] = (bits >> 14) & 1;
    // The settings must follow the members, or LoadSettings would later overwrite what was read.
    PublishValues();
    return true;
}

void GOVSelectByICCTagSubType::PublishDefaults() {
    for (int32_t part = 0; part < 3; ++part)
        DeclareSetting(GBuffer(kSelectByICCTagSubTypePopupKeys[part]),
                       SelectByICCTagSubTypeValue(mPopup[part]));
    for (int32_t part = 0; part < 3; ++part)
        DeclareSetting(GBuffer(kSelectByICCTagSubTypeCheckKeys[part]),
                       SelectByICCTagSubTypeValue(mCheck[part]));
}

void GOVSelectByICCTagSubType::PublishValues() {
    for (int32_t part = 0; part < 3; ++part)
        SetSetting(GBuffer(kSelectByICCTagSubTypePopupKeys[part]),
                   SelectByICCTagSubTypeValue(mPopup[part]));
    for (int32_t part = 0; part < 3; ++part)
        SetSetting(GBuffer(kSelectByICCTagSubTypeCheckKeys[part]),
                   SelectByICCTagSubTypeValue(mCheck[part]));
}

// Settings that are absent or of another type leave the member unchanged, for the kind as well as
// for the switch.
void GOVSelectByICCTagSubType::LoadSettings() {
    for (int32_t part = 0; part < 3; ++part) {
        if (const int32_t* popup = GetValueAs<int32_t>(
                GetSetting(GBuffer(kSelectByICCTagSubTypePopupKeys[part])).Get()))
            mPopup[part] = *popup;
        if (const bool* check =
                GetValueAs<bool>(GetSetting(GBuffer(kSelectByICCTagSubTypeCheckKeys[part])).Get()))
            mCheck[part] = *check;
    }
}

void CreateSelectByICCTagSubType(GOVisitorRegistration&) {
    Register(new GOVSelectByICCTagSubType());
}
