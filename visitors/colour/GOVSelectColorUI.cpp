/*
 * Picks page objects by comparing their fill and stroke colours with two chosen colours held in
 * the visitor. The chosen colours arrive through the constructor, a tagged record or the settings,
 * and each route works out afresh whether they are Separation colours, because matching relies on
 * those cached flags. Paths and text go through one shared test that combines what is painted,
 * what is chosen and the state, while image masks have a shorter test of their own. Reading a
 * record also publishes the settings again, so that both views agree.
 */
#include "visitors/colour/GOVSelectColorUI.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {

const int32_t kSelectColorUIName = 410260;
const int32_t kSelectColorUIFill = 410261;
const int32_t kSelectColorUIStroke = 410262;
const int32_t kSelectColorUIBoth = 410263;
const int32_t kSelectColorUINone = 410264;
const uint32_t kSelectColorUIFlags = 4096;

// The order is a contract: PutSettings and LoadSettings pass the entries by position, with the
// base name at 0, gray at 1, RGB at 2 to 4, CMYK at 5 to 8 and the tint at 9. Moving a name would
// file a component under another key.
const char* const kSelectColorUIFillKeys[10] = {
    "FillColor",      "FillColor_Gray",    "FillColor_Red",    "FillColor_Green", "FillColor_Blue",
    "FillColor_Cyan", "FillColor_Magenta", "FillColor_Yellow", "FillColor_Black", "FillColor_Tint"};
const char* const kSelectColorUIStrokeKeys[10] = {
    "StrokeColor",       "StrokeColor_Gray", "StrokeColor_Red",     "StrokeColor_Green",
    "StrokeColor_Blue",  "StrokeColor_Cyan", "StrokeColor_Magenta", "StrokeColor_Yellow",
    "StrokeColor_Black", "StrokeColor_Tint"};

// Only a Separation counts as spot here. A chosen DeviceN colour does not, so Matches compares it
// by full equality.
bool SelectColorUIIsSpot(const GOColorSpec& colour) {
    return colour.GetColorSpace() != nullptr &&
           colour.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation;
}

// A chosen colour without a space is kept as DeviceGray 0.
GOColorSpec SelectColorUIStored(const GOColorSpec& colour) {
    if (colour.HasColorSpace())
        return colour;
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                       std::make_unique<GOTintValue>(0));
}

} // namespace

GOVSelectColorUI::GOVSelectColorUI()
    : GOVSelectColorUI(kFill, GOColorSpec(), GOColorSpec(), true) {}

GOVSelectColorUI::GOVSelectColorUI(int32_t state, const GOColorSpec& fill,
                                   const GOColorSpec& stroke, bool exactSpotTint)
    : mFill(fill), mHasFill(fill.HasColorSpace()), mStroke(stroke),
      mHasStroke(stroke.HasColorSpace()), mState(state), mFillIsSpot(false), mStrokeIsSpot(false),
      mFirstReserved(1), mSecondReserved(1), mExactSpotTint(exactSpotTint) {
    SetSpotFlags();
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kSelectColorUIFlags);
    // Comes last because it reads the members set above. Called from a constructor, it runs this
    // class's version even for a derived object.
    PublishDefaults();
}

GOVSelectColorUI::GOVSelectColorUI(const GOVSelectColorUI& other) = default;

GOVSelectColorUI::~GOVSelectColorUI() = default;

GOVisitorBase* GOVSelectColorUI::Clone() const {
    return new GOVSelectColorUI(*this);
}

int32_t GOVSelectColorUI::GetVersion() const {
    return 2;
}

// A flag without a colour space behind it is the one invalid state; a visitor with neither colour
// chosen passes. The text is emptied and stays empty on failure too.
bool GOVSelectColorUI::Validate(GString& why) const {
    why = GString();
    return !(mHasFill && !mFill.HasColorSpace()) && !(mHasStroke && !mStroke.HasColorSpace());
}

void GOVSelectColorUI::GetName(GString& out) const {
    LookupLocalizedString(kSelectColorUIName, out);
}

void GOVSelectColorUI::GetDescription(GString& out) const {
    // The text follows which colours are chosen, not mState: with both chosen it is the "both"
    // text even in state kFill.
    const int32_t id = mHasFill && mHasStroke ? kSelectColorUIBoth
                       : mHasFill             ? kSelectColorUIFill
                       : mHasStroke           ? kSelectColorUIStroke
                                              : kSelectColorUINone;
    LookupLocalizedString(id, out);
}

void GOVSelectColorUI::SetSpotFlags() {
    mFillIsSpot = SelectColorUIIsSpot(mFill);
    mStrokeIsSpot = SelectColorUIIsSpot(mStroke);
}

void GOVSelectColorUI::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStateTag, mState);
    record.WriteLong(kFirstReservedTag, mFirstReserved);
    record.WriteLong(kSecondReservedTag, mSecondReserved);
    // The tag is left out while the flag has its default of true, and the version written below is
    // then 1. With exact tint off, false goes under kExactTag and the version is 2, which is what
    // makes ReadSettings look for the tag.
    if (!mExactSpotTint)
        record.WriteBool(kExactTag, false);
    int32_t tag = GOVisitorIdentity::kMaxID;
    // Both colours are handed over whatever the flags say, so one without a space is first turned
    // into DeviceGray 0; the flags next to them tell which are really chosen.
    record.WriteColorPairSetting(record.GetRepository(), tag, GBuffer("2011"),
                                 SelectColorUIStored(mFill), mHasFill, SelectColorUIStored(mStroke),
                                 mHasStroke);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mExactSpotTint ? 1 : 2});
}

bool GOVSelectColorUI::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kStateTag, mState);
    mFirstReserved = 1;
    mSecondReserved = 1;
    record.ReadLong(kFirstReservedTag, mFirstReserved);
    record.ReadLong(kSecondReservedTag, mSecondReserved);
    // Set before the version test because a version 1 record means exact tint. Without the reset,
    // a visitor that is read into twice could keep an earlier false.
    mExactSpotTint = true;
    if (ReadVersions(record) >= 2)
        record.ReadBool(kExactTag, mExactSpotTint);
    int32_t tag = GOVisitorIdentity::kMaxID;
    // Whether a colour is chosen depends on the tags present in the record: kMaxID for the fill
    // and the next number for the stroke.
    mHasFill = record.Has(tag);
    mHasStroke = record.Has(tag + 1);
    bool fillFound = false;
    bool strokeFound = false;
    record.ReadColorPairSetting(record.GetRepository(), tag, mFill, fillFound, mStroke,
                                strokeFound);
    // A chosen colour that still has no space becomes DeviceGray 0, which keeps the rule that
    // Validate checks. A colour that is not chosen is left alone, since its flag already stops it
    // from matching.
    if (mHasFill && !mFill.HasColorSpace())
        mFill = SelectColorUIStored(mFill);
    if (mHasStroke && !mStroke.HasColorSpace())
        mStroke = SelectColorUIStored(mStroke);
    SetSpotFlags();
    PublishValues();
    return true;
}

// One routine both declares and publishes, so the two sets of keys cannot drift apart. The
// exact-tint flag is not among them.
void GOVSelectColorUI::PutSettings(bool publish) {
    const auto put = [&](const char* key, const GSharedObject<GValueImp>& value) {
        if (publish)
            SetSetting(GBuffer(key), value);
        else
            DeclareSetting(GBuffer(key), value);
    };
    const auto colour = [&](const char* const(&keys)[10], const GOColorSpec& value) {
        const GBuffer k[10] = {GBuffer(keys[0]), GBuffer(keys[1]), GBuffer(keys[2]),
                               GBuffer(keys[3]), GBuffer(keys[4]), GBuffer(keys[5]),
                               GBuffer(keys[6]), GBuffer(keys[7]), GBuffer(keys[8]),
                               GBuffer(keys[9])};
        if (publish)
            PublishColorSetting(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], value);
        else
            DeclareColorSetting(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], value);
    };
    put("State", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mState)));
    colour(kSelectColorUIFillKeys, mFill);
    put("HasFillColor", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mHasFill)));
    colour(kSelectColorUIStrokeKeys, mStroke);
    put("HasStrokeColor", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mHasStroke)));
}

void GOVSelectColorUI::PublishDefaults() {
    PutSettings(false);
}

void GOVSelectColorUI::PublishValues() {
    PutSettings(true);
}

void GOVSelectColorUI::LoadSettings() {
    if (const int32_t* state = GetValueAs<int32_t>(GetSetting(GBuffer("State")).Get()))
        mState = *state;
    const auto load = [&](const char* const(&keys)[10], GOColorSpec& value) {
        LoadColorSetting(GBuffer(keys[0]), GBuffer(keys[1]), GBuffer(keys[2]), GBuffer(keys[3]),
                         GBuffer(keys[4]), GBuffer(keys[5]), GBuffer(keys[6]), GBuffer(keys[7]),
                         GBuffer(keys[8]), GBuffer(keys[9]), value);
    };
    load(kSelectColorUIFillKeys, mFill);
    load(kSelectColorUIStrokeKeys, mStroke);
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("HasFillColor")).Get()))
        mHasFill = *flag;
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("HasStrokeColor")).Get()))
        mHasStroke = *flag;
    // Refreshed after both colours are loaded, since their spaces may have changed; stale flags
    // would send Matches down the wrong branch.
    SetSpotFlags();
}

bool GOVSelectColorUI::Matches(const GOColorSpec& colour, const GOColorSpec& chosen,
                               bool chosenIsSpot) const {
    GOColorSpaceResource* space = colour.GetColorSpace();
    GOColorSpaceResource* chosenSpace = chosen.GetColorSpace();
    // With exact tint off, two Separation colours are compared by space alone, first by pointer
    // and then by PDF object, as equal spaces may be held by separate resources. A chosen tint of
    // 1.0 thus matches an object at 0.3 in the same space. Other pairs, such as a DeviceCMYK
    // object against a chosen Separation, need full equality.
    if (chosenIsSpot && !mExactSpotTint && space != nullptr && chosenSpace != nullptr &&
        space->GetType() == GOColorSpaceResource::kSeparation)
        return space == chosenSpace ||
               space->GetPDFObject().IsEquivalent(chosenSpace->GetPDFObject());
    return colour == chosen;
}

bool GOVSelectColorUI::SelectPainted(bool filled, bool stroked, const GOColorSpec& fill,
                                     const GOColorSpec& stroke) const {
    // The painted flag is tested first, so a colour that is set but not painted does not count.
    // For kFillAndStroke both sides must be painted, chosen and matching: a path that is only
    // filled cannot pass.
    const bool fillMatches = filled && mHasFill && Matches(fill, mFill, mFillIsSpot);
    const bool strokeMatches = stroked && mHasStroke && Matches(stroke, mStroke, mStrokeIsSpot);
    switch (mState) {
    case kFill:
        return fillMatches;
    case kStroke:
        return strokeMatches;
    case kFillAndStroke:
        return fillMatches && strokeMatches;
    default:
        return false;
    }
}

bool GOVSelectColorUI::SelectPath(GOPath* path) {
    return path != nullptr && SelectPainted(path->IsFilled(), path->IsStroked(),
                                            path->GetFillColor(), path->GetStrokeColor());
}

bool GOVSelectColorUI::SelectText(GOText* text) {
    return text != nullptr && SelectPainted(text->IsTextFilled(), text->IsTextStroked(),
                                            text->GetFillColor(), text->GetStrokeColor());
}

bool GOVSelectColorUI::SelectImageInterface(GOImageInterface* image) {
    // A mask is painted with the fill colour alone. State kStroke therefore rules it out, while
    // kFillAndStroke is met by the fill on its own. Images that are not masks are not considered.
    if (image == nullptr || !image->IsImageMask() || mState == kStroke || !mHasFill)
        return false;
    return Matches(image->GetStencilColor(), mFill, mFillIsSpot);
}

void CreateSelectColorUI(GOVisitorRegistration&) {
    // This instance has no chosen colour, so it selects nothing until a record or the settings
    // supply one.
    Register(new GOVSelectColorUI());
}
