/*
 * Adds bleed to a selected page and reports the areas that changed. VisitPage hands the page to
 * AddBleedToPage, which works out the inner rectangle, has one walk fill a GOBleedDecisions and
 * then runs the extend and mirror passes as those decisions ask. The options live twice, as
 * members that the page work reads and as named settings. PublishDefaults and PublishValues copy
 * members to settings, LoadSettings copies them back, and the tagged record is read and written
 * through the members.
 */
#include "visitors/bleed/GOVAddBleed.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "visitors/bleed/GOBleedDecisions.h"
#include "visitors/bleed/GOVChangeMirrorObjectsIntoBleed.h"
#include "visitors/bleed/GOVCollectBleedDecisions.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <utility>

namespace addbleed {

const int32_t kName = 474540;
const int32_t kAddedMessage = 4311430;
const uint32_t kFlags = 0xC01F080;
const int32_t kVersion = 3;
const int32_t kMediaBox = 1;
const int32_t kTrimBox = 4;
const int32_t kBleedBox = 5;
const int32_t kDisplaySpace = 2;
const int32_t kPageSpace = 1;
// VisitPage tests for this kind before it casts an added object to GOElement.
const int32_t kElementKind = 18;

// By side: left, right, up, down; the record's tags follow the same order.
const GBuffer kSideKeys[4] = {GBuffer("BleedLeft"), GBuffer("BleedRight"), GBuffer("BleedUp"),
                              GBuffer("BleedDown")};
const GBuffer kMarginKeys[4] = {GBuffer("BleedLeftMargin"), GBuffer("BleedRightMargin"),
                                GBuffer("BleedUpMargin"), GBuffer("BleedDownMargin")};
// PublishDefaults, PublishValues and LoadSettings reach each setting through these keys. A new
// option needs its key in all three, besides a tag in WriteSettings and ReadSettings.
const GBuffer kMirrorKey("MirrorMargins");
const GBuffer kLockedKey("Locked");
const GBuffer kCornersKey("Corners");
const GBuffer kOnlyMirrorKey("OnlyMirror");
const GBuffer kAllowMirrorTextKey("AllowMirrorText");
const GBuffer kAllowFillKey("AllowFillWhenMirroring");
const GBuffer kKeepOKKey("KeepOKObjectsInBleedArea");

// The wrapped type matters: LoadSettings asks for exactly bool or double, and a value of another
// type would not be taken over.
GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Display space back to page space; the identity for a page matrix that cannot be inverted.
GMatrix InverseOf(const GMatrix& matrix) {
    const double tiny = 1e-30;
    // Without rotation or skew the axes invert separately: x' = 2x + 10 becomes x = 0.5x' - 5.
    // Each scale is tested by itself, so two small but usable scales are not rejected because
    // their product is tiny.
    if (matrix.mB == 0 && matrix.mC == 0) {
        if (std::fabs(matrix.mA) < tiny || std::fabs(matrix.mD) < tiny)
            return GMatrix();
        return GMatrix(1 / matrix.mA, 0, 0, 1 / matrix.mD, -matrix.mE / matrix.mA,
                       -matrix.mF / matrix.mD);
    }
    // A quarter turn has mA and mD of 0 but a usable determinant, so it must be judged here and
    // not by its diagonal.
    if (std::fabs(matrix.mA * matrix.mD - matrix.mB * matrix.mC) < tiny)
        return GMatrix();
    GMatrix inverse;
    matrix.Inverted(inverse);
    return inverse;
}

bool HasKind(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// Equal edges count as contained, so two identical rectangles contain each other.
bool Contains(const GRectBase<double>& outer, const GRectBase<double>& inner) {
    return inner.mX0 >= outer.mX0 && outer.mX1 >= inner.mX1 && inner.mY0 >= outer.mY0 &&
           outer.mY1 >= inner.mY1;
}

} // namespace addbleed

namespace ab = addbleed;

// The initialiser list has to set the options before the body runs, because PublishDefaults
// declares the settings from the members. Called from a constructor, it is this class's
// PublishDefaults that runs, even for a derived object.
GOVAddBleed::GOVAddBleed()
    : mSides{true, true, true, true}, mMargins{kDefaultMargin, kDefaultMargin, kDefaultMargin,
                                               kDefaultMargin},
      mMirrorMargins(false), mLocked(true), mCorners(true), mOnlyMirror(false),
      mAllowMirrorText(false), mAllowFillWhenMirroring(false), mKeepOKObjectsInBleedArea(false) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(ab::kFlags);
    SetSubID(ab::kVersion);
}

GOVAddBleed::~GOVAddBleed() = default;

// A side outside 0 to 3 reads as switched off, and SetSide ignores it. The numbering is left,
// right, up, down, which differs from the side order of GOBleedDecisions.
bool GOVAddBleed::GetSide(int32_t side) const {
    return side >= 0 && side < 4 && mSides[side];
}

void GOVAddBleed::SetSide(int32_t side, bool on) {
    if (side >= 0 && side < 4)
        mSides[side] = on;
}

double GOVAddBleed::GetMargin(int32_t side) const {
    return side >= 0 && side < 4 ? mMargins[side] : 0;
}

// The value is stored unchecked. A negative margin moves the inner edge outwards from the trim
// edge, and the margin of a side that is off is replaced by 0 in AddBleedToPage.
void GOVAddBleed::SetMargin(int32_t side, double margin) {
    if (side >= 0 && side < 4)
        mMargins[side] = margin;
}

// The copy constructor carries the options over, so a new plain member needs no extra line here.
GOVisitorBase* GOVAddBleed::Clone() const {
    return new GOVAddBleed(*this);
}

// The newest version this class knows, whatever the options are; the version put in a record comes
// from WrittenVersion and can be lower.
int32_t GOVAddBleed::GetVersion() const {
    return ab::kVersion;
}

void GOVAddBleed::GetName(GString& out) const {
    LookupLocalizedString(ab::kName, out);
}

void GOVAddBleed::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVAddBleed::Validate(GString&) const {
    return true;
}

// With the last three options off and only-mirror on the answer is 2; switching on one of those
// three makes it 3, whatever only-mirror says.
int32_t GOVAddBleed::WrittenVersion() const {
    if (mAllowMirrorText || mAllowFillWhenMirroring || mKeepOKObjectsInBleedArea)
        return 3;
    return mOnlyMirror ? 2 : 1;
}

void GOVAddBleed::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = WrittenVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    // The loops rely on the side tags and the margin tags each being consecutive and in the order
    // of Side: side 2 (up) goes to tags 2 and 6.
    for (int32_t side = 0; side < 4; ++side)
        record.WriteBool(kLeftTag + side, mSides[side]);
    for (int32_t side = 0; side < 4; ++side)
        record.WriteDouble(kLeftMarginTag + side, mMargins[side]);
    record.WriteBool(kMirrorMarginsTag, mMirrorMargins);
    record.WriteBool(kLockedTag, mLocked);
    record.WriteBool(kCornersTag, mCorners);
    // The tags grow with the version: version 1 ends at tag 10, version 2 adds tag 11 and version
    // 3 adds tags 12 to 14. ReadSettings must use the same limits.
    if (version >= 2)
        record.WriteBool(kOnlyMirrorTag, mOnlyMirror);
    if (version >= 3) {
        record.WriteBool(kAllowMirrorTextTag, mAllowMirrorText);
        record.WriteBool(kAllowFillWhenMirroringTag, mAllowFillWhenMirroring);
        record.WriteBool(kKeepOKObjectsInBleedAreaTag, mKeepOKObjectsInBleedArea);
    }
}

bool GOVAddBleed::ReadSettings(const GOTaggedRecord& record) {
    // The options that came with versions 2 and 3 are cleared first, so that reading an older
    // record into a used object does not keep their earlier values.
    mOnlyMirror = false;
    mAllowMirrorText = false;
    mAllowFillWhenMirroring = false;
    mKeepOKObjectsInBleedArea = false;
    // A tag that is absent or of another type leaves false or 0, as the readers of the numeric
    // records do.
    auto readBool = [&record](int32_t tag, bool& out) {
        if (!record.ReadBool(tag, out))
            out = false;
    };
    auto readDouble = [&record](int32_t tag, double& out) {
        if (!record.ReadDouble(tag, out))
            out = 0;
    };
    const int32_t version = ReadVersions(record);
    if (version == 3) {
        readBool(kAllowMirrorTextTag, mAllowMirrorText);
        readBool(kAllowFillWhenMirroringTag, mAllowFillWhenMirroring);
        readBool(kKeepOKObjectsInBleedAreaTag, mKeepOKObjectsInBleedArea);
    }
    if (version == 2 || version == 3)
        readBool(kOnlyMirrorTag, mOnlyMirror);
    // For a version outside 1 to 3 the sides, margins and remaining flags keep their present
    // values, and the call still succeeds.
    if (version >= 1 && version <= 3) {
        for (int32_t side = 0; side < 4; ++side)
            readBool(kLeftTag + side, mSides[side]);
        for (int32_t side = 0; side < 4; ++side)
            readDouble(kLeftMarginTag + side, mMargins[side]);
        readBool(kMirrorMarginsTag, mMirrorMargins);
        readBool(kLockedTag, mLocked);
        readBool(kCornersTag, mCorners);
    }
    // The settings must follow the members here, or a later LoadSettings would bring back the
    // values from before the read.
    PublishValues();
    return true;
}

// Declares the settings; PublishValues afterwards only assigns to them, so a setting has to be
// declared here first.
void GOVAddBleed::PublishDefaults() {
    for (int32_t side = 0; side < 4; ++side)
        DeclareSetting(ab::kSideKeys[side], ab::BoolValue(mSides[side]));
    for (int32_t side = 0; side < 4; ++side)
        DeclareSetting(ab::kMarginKeys[side], ab::DoubleValue(mMargins[side]));
    DeclareSetting(ab::kMirrorKey, ab::BoolValue(mMirrorMargins));
    DeclareSetting(ab::kLockedKey, ab::BoolValue(mLocked));
    DeclareSetting(ab::kCornersKey, ab::BoolValue(mCorners));
    DeclareSetting(ab::kOnlyMirrorKey, ab::BoolValue(mOnlyMirror));
    DeclareSetting(ab::kAllowMirrorTextKey, ab::BoolValue(mAllowMirrorText));
    DeclareSetting(ab::kAllowFillKey, ab::BoolValue(mAllowFillWhenMirroring));
    DeclareSetting(ab::kKeepOKKey, ab::BoolValue(mKeepOKObjectsInBleedArea));
}

// The setters in the header change only the members. After using them, publish before LoadSettings
// runs, or the older settings overwrite the change.
void GOVAddBleed::PublishValues() {
    for (int32_t side = 0; side < 4; ++side) {
        SetSetting(ab::kSideKeys[side], ab::BoolValue(mSides[side]));
        SetSetting(ab::kMarginKeys[side], ab::DoubleValue(mMargins[side]));
    }
    SetSetting(ab::kMirrorKey, ab::BoolValue(mMirrorMargins));
    SetSetting(ab::kLockedKey, ab::BoolValue(mLocked));
    SetSetting(ab::kCornersKey, ab::BoolValue(mCorners));
    SetSetting(ab::kOnlyMirrorKey, ab::BoolValue(mOnlyMirror));
    SetSetting(ab::kAllowMirrorTextKey, ab::BoolValue(mAllowMirrorText));
    SetSetting(ab::kAllowFillKey, ab::BoolValue(mAllowFillWhenMirroring));
    SetSetting(ab::kKeepOKKey, ab::BoolValue(mKeepOKObjectsInBleedArea));
}

void GOVAddBleed::LoadSettings() {
    auto loadBool = [this](const GBuffer& key, bool& out) {
        // When no value of the wanted type is found the member stays as it is, unlike in
        // ReadSettings, where a missing tag gives false or 0.
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            out = *value;
    };
    auto loadDouble = [this](const GBuffer& key, double& out) {
        if (const double* value = GetValueAs<double>(GetSetting(key).Get()))
            out = *value;
    };
    for (int32_t side = 0; side < 4; ++side) {
        loadBool(ab::kSideKeys[side], mSides[side]);
        loadDouble(ab::kMarginKeys[side], mMargins[side]);
    }
    loadBool(ab::kMirrorKey, mMirrorMargins);
    loadBool(ab::kLockedKey, mLocked);
    loadBool(ab::kCornersKey, mCorners);
    loadBool(ab::kOnlyMirrorKey, mOnlyMirror);
    loadBool(ab::kAllowMirrorTextKey, mAllowMirrorText);
    loadBool(ab::kAllowFillKey, mAllowFillWhenMirroring);
    loadBool(ab::kKeepOKKey, mKeepOKObjectsInBleedArea);
}

void GOVAddBleed::ConfigurationCreated() {
    SetMessage(ab::kAddedMessage);
}

void GOVAddBleed::VisitPage(GOPage* page) {
    // Stands as the area before the change for objects that did not exist until now.
    static const GRectBase<double> kNoArea;
    if (page == nullptr || !page->IsSelected())
        return;
    GTable<GOContentObject*> added;
    GTable<GOVBleedAreaChange> changed;
    if (AddBleedToPage(page, added, changed) != 1)
        return;
    // The changed areas are in display space, while listeners are given page space, so both
    // rectangles of a pair go through this matrix. They are copied first, which leaves the table
    // as the pass filled it.
    const GMatrix toPage = ab::InverseOf(GOContextStack::TopBaseMatrix());
    GOVChangeNotifier* notifier = GOVChangeNotifier::Instance();
    for (int32_t i = 0; i < changed.GetCount(); ++i) {
        GRectBase<double> before = changed[i].first;
        GRectBase<double> after = changed[i].second;
        before.Transform(toPage);
        after.Transform(toPage);
        // The notifier may be absent; the logger is called in either case.
        if (notifier != nullptr)
            notifier->Notify(before, after);
        GOVChangeLoggerNull::Instance()->LogChangedArea(*this, before, after);
    }
    for (int32_t i = 0; i < added.GetCount(); ++i) {
        // A null entry or an object that is not an element has no box to report and is passed
        // over.
        GOContentObject* object = added[i];
        auto* element = object != nullptr && ab::HasKind(*object, ab::kElementKind)
                            ? dynamic_cast<GOElement*>(object)
                            : nullptr;
        if (element == nullptr)
            continue;
        GRectBase<double> area;
        // The box is requested in page space directly, so it must not go through toPage as the
        // changed areas do.
        element->GetBBox(area, ab::kPageSpace);
        if (notifier != nullptr)
            notifier->Notify(kNoArea, area);
        GOVChangeLoggerNull::Instance()->LogChangedArea(*this, kNoArea, area);
    }
}

int32_t GOVAddBleed::AddBleedToPage(GOPage* page, GTable<GOContentObject*>& added,
                                    GTable<GOVBleedAreaChange>& changed) {
    if (page == nullptr)
        return 0;
    // This must come before the margins are read below: a side that is off is judged at the trim
    // edge itself. The 0 goes into the member, so switching the side on again later does not
    // restore its margin.
    for (int32_t side = 0; side < 4; ++side)
        if (!mSides[side])
            mMargins[side] = 0;
    // Left and right are copied so that the swap for facing pages affects this page only; the next
    // page starts again from the members.
    bool left = mSides[kLeft];
    bool right = mSides[kRight];
    double leftMargin = mMargins[kLeft];
    double rightMargin = mMargins[kRight];
    if (mMirrorMargins) {
        const GODocument* document = page->GetDocument();
        const int32_t direction =
            document != nullptr ? document->GetPageDirection() : GODocument::kLeftToRight;
        const bool odd = page->GetPageIndex() % 2 != 0;
        // With left-to-right direction, or no document, odd page indexes swap: index 1 does, index
        // 2 does not. With another direction it is the reverse. Flag and margin swap together so
        // that each margin stays with its side.
        if (odd == (direction == GODocument::kLeftToRight)) {
            std::swap(left, right);
            std::swap(leftMargin, rightMargin);
        }
    }
    const GRectBase<double> trim = page->GetBox(ab::kTrimBox, false, ab::kDisplaySpace);
    const GRectBase<double> media = page->GetBox(ab::kMediaBox, false, ab::kDisplaySpace);
    // When the media box does not reach beyond the trim box there is no room on the page for
    // bleed.
    if (ab::Contains(trim, media))
        return 0;
    // Down belongs to the lower y edge and up to the upper one. A trim box from 0 to 200 with
    // margins of 0.5 gives an inner range of 0.5 to 199.5.
    const GRectBase<double> inner(trim.mX0 + leftMargin, trim.mY0 + mMargins[kDown],
                                  trim.mX1 - rightMargin, trim.mY1 - mMargins[kUp]);
    const GRectBase<double> bleed = page->GetBox(ab::kBleedBox, false, ab::kDisplaySpace);
    // Compared with the inner rectangle, not the trim box, since objects are judged against the
    // inner edges.
    if (ab::Contains(inner, bleed))
        return 0;
    int32_t result = 0;
    {
        // The visitors below work on this one record by reference, so it has to outlive all three
        // passes. The constructor wants up before down.
        GOBleedDecisions decisions(left, right, mSides[kUp], mSides[kDown], inner, bleed,
                                   mOnlyMirror, mCorners, mAllowMirrorText, mAllowFillWhenMirroring,
                                   mKeepOKObjectsInBleedArea);
        {
            const GProgressSection section(0);
            GOVCollectBleedDecisions collect(decisions);
            // This walk fills the record. Before it has run the side decisions are 0, and neither
            // pass below would start.
            page->Process(collect);
        }
        // Both passes can run on one page when the sides differ, for instance left at 5 and top at
        // 7. The mirror pass then walks the page as the extend pass left it.
        if (decisions.NeedsExtension()) {
            const GProgressSection section(0);
            GOVChangeExtendObjectsIntoBleed extend(decisions, &changed, &added);
            page->Process(extend);
            // Tells that a pass ran, not that it changed something; VisitPage may then find both
            // tables empty.
            result = 1;
        }
        if (decisions.NeedsMirror()) {
            const GProgressSection section(0);
            // This pass reports only added objects, whereas the extend pass can also report
            // changed areas.
            GOVChangeMirrorObjectsIntoBleed mirror(decisions, &added);
            page->Process(mirror);
            result = 1;
        }
    }
    if (result == 1)
        AddOwnInstance();
    return result;
}

// The registered object has the constructor's values: all four sides on with the default margin,
// corners on, and the mirror and keep options off.
void CreateAddBleed(GOVisitorRegistration&) {
    Register(new GOVAddBleed);
}
