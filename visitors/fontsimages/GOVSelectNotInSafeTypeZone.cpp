/*
 * Finds content that touches a page box without lying wholly within the margins set inside it. The
 * visitor does not judge elements itself: ExpandInto appends a page pass, two hit selects, a type
 * select and the operators that join their results. ComputeTargets derives both rectangles from a
 * page, and the page pass and the hit selects all go through it, so they agree on the geometry.
 * The hit selects copy the zone when they are made, so settings must be loaded before the
 * expansion.
 */
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectType.h"

namespace {
namespace safetypezone {

const uint32_t kWorkflowFlags = 0x4020;
const int32_t kTextKind = 25;
const int32_t kContentElements = 89;
const GBuffer kPageBoxKey("PageBox");
const GBuffer kLeftMarginKey("LeftMargin");
const GBuffer kRightMarginKey("RightMargin");
const GBuffer kTopMarginKey("TopMargin");
const GBuffer kBottomMarginKey("BottomMargin");
const GBuffer kMirrorKey("MirrorHorizontalMargins");
const GBuffer kRestrictToTextKey("RestrictToText");

// The type named at the call is the type stored. LoadSettings asks for the same type again, so the
// two must be changed together.
template <typename T>
GSharedObject<GValueImp> ValueOf(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// A hit select that finds its target on each page itself: a run list walks every page with one
// entry before the next entry starts, so targets set by an earlier entry's page pass would all
// be those of the last page.
class ZoneHit : public GOVSelectHitElement {
public:
    // The base starts with a default rectangle that belongs to no page. SelectPage has to run on a
    // page before its elements are tested, or they would be measured against the wrong target.
    ZoneHit(const GOVSelectNotInSafeTypeZone::Zone& zone, bool safeZone)
        : GOVSelectHitElement(GRectBase<double>(), false, safeZone, false), mZone(zone),
          mSafeZone(safeZone) {
        SetClipMode(kClipWhenMeeting);
    }
    GOVisitorBase* Clone() const override { return new ZoneHit(*this); }
    bool SelectPage(GOPage* page) override {
        if (page) {
            GRectBase<double> box;
            GRectBase<double> safe;
            GOVSelectNotInSafeTypeZone::ComputeTargets(mZone, *page, box, safe);
            SetTarget(mSafeZone ? safe : box);
        }
        // The call matters for the target it sets; the page itself is never selected.
        return false;
    }

private:
    // Held by value, so the hit select does not depend on the visitor that made it staying alive.
    GOVSelectNotInSafeTypeZone::Zone mZone;
    bool mSafeZone;
};

} // namespace safetypezone
} // namespace

GOVSelectNotInSafeTypeZone::GOVSelectNotInSafeTypeZone(int32_t pageBox, double left, double right,
                                                       double top, double bottom, bool mirror,
                                                       bool restrictToText)
    : mRestrictToText(restrictToText) {
    mZone.mPageBox = pageBox;
    mZone.mLeft = left;
    mZone.mRight = right;
    mZone.mTop = top;
    mZone.mBottom = bottom;
    mZone.mMirror = mirror;
    SetID(kVisitorID);
    // The zone must be complete by now, since the defaults are declared from the members.
    PublishDefaults();
    SetFlags(safetypezone::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectNotInSafeTypeZone::~GOVSelectNotInSafeTypeZone() = default;

GOVisitorBase* GOVSelectNotInSafeTypeZone::Clone() const {
    return new GOVSelectNotInSafeTypeZone(*this);
}

void GOVSelectNotInSafeTypeZone::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPageBoxTag, mZone.mPageBox);
    record.WriteDouble(kLeftMarginTag, mZone.mLeft);
    record.WriteDouble(kRightMarginTag, mZone.mRight);
    record.WriteDouble(kTopMarginTag, mZone.mTop);
    record.WriteDouble(kBottomMarginTag, mZone.mBottom);
    record.WriteBool(kMirrorTag, mZone.mMirror);
    record.WriteBool(kRestrictToTextTag, mRestrictToText);
}

bool GOVSelectNotInSafeTypeZone::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPageBoxTag, mZone.mPageBox);
    record.ReadDouble(kLeftMarginTag, mZone.mLeft);
    record.ReadDouble(kRightMarginTag, mZone.mRight);
    record.ReadDouble(kTopMarginTag, mZone.mTop);
    record.ReadDouble(kBottomMarginTag, mZone.mBottom);
    record.ReadBool(kMirrorTag, mZone.mMirror);
    record.ReadBool(kRestrictToTextTag, mRestrictToText);
    // Comes after all seven reads, so that the settings match the members and a later LoadSettings
    // brings back what was read.
    PublishValues();
    return true;
}

void GOVSelectNotInSafeTypeZone::PublishDefaults() {
    using namespace safetypezone;
    DeclareSetting(kPageBoxKey, ValueOf<int32_t>(mZone.mPageBox));
    DeclareSetting(kLeftMarginKey, ValueOf<double>(mZone.mLeft));
    DeclareSetting(kRightMarginKey, ValueOf<double>(mZone.mRight));
    DeclareSetting(kTopMarginKey, ValueOf<double>(mZone.mTop));
    DeclareSetting(kBottomMarginKey, ValueOf<double>(mZone.mBottom));
    DeclareSetting(kMirrorKey, ValueOf<bool>(mZone.mMirror));
    DeclareSetting(kRestrictToTextKey, ValueOf<bool>(mRestrictToText));
}

void GOVSelectNotInSafeTypeZone::PublishValues() {
    using namespace safetypezone;
    SetSetting(kPageBoxKey, ValueOf<int32_t>(mZone.mPageBox));
    SetSetting(kLeftMarginKey, ValueOf<double>(mZone.mLeft));
    SetSetting(kRightMarginKey, ValueOf<double>(mZone.mRight));
    SetSetting(kTopMarginKey, ValueOf<double>(mZone.mTop));
    SetSetting(kBottomMarginKey, ValueOf<double>(mZone.mBottom));
    SetSetting(kMirrorKey, ValueOf<bool>(mZone.mMirror));
    SetSetting(kRestrictToTextKey, ValueOf<bool>(mRestrictToText));
}

void GOVSelectNotInSafeTypeZone::LoadSettings() {
    using namespace safetypezone;
    if (const int32_t* box = GetValueAs<int32_t>(GetSetting(kPageBoxKey).Get()))
        mZone.mPageBox = *box;
    // Pairs each key with a reference to its member, so the loop below writes straight into mZone.
    // A further margin needs a row here as well as its lines in the two publish methods.
    const struct {
        const GBuffer& key;
        double& member;
    } kMargins[] = {{kLeftMarginKey, mZone.mLeft},
                    {kRightMarginKey, mZone.mRight},
                    {kTopMarginKey, mZone.mTop},
                    {kBottomMarginKey, mZone.mBottom}};
    // A margin whose setting yields no double keeps its value, and the remaining ones are still
    // taken.
    for (const auto& margin : kMargins)
        if (const double* value = GetValueAs<double>(GetSetting(margin.key).Get()))
            margin.member = *value;
    if (const bool* mirror = GetValueAs<bool>(GetSetting(kMirrorKey).Get()))
        mZone.mMirror = *mirror;
    if (const bool* text = GetValueAs<bool>(GetSetting(kRestrictToTextKey).Get()))
        mRestrictToText = *text;
}

void GOVSelectNotInSafeTypeZone::ComputeTargets(const Zone& zone, GOPage& page,
                                                GRectBase<double>& box, GRectBase<double>& safe) {
    box = page.GetBox(zone.mPageBox, false, GOPage::kPageMatrixSpace);
    double left = zone.mLeft;
    double right = zone.mRight;
    // The 2nd, 4th ... page: the margins change sides.
    if (zone.mMirror && page.GetPageIndex() % 2 == 1) {
        // With left 30 and right 10, page index 1 gets 10 on the left and 30 on the right, while
        // index 0 and index 2 keep them as set. Top and bottom never change places.
        left = zone.mRight;
        right = zone.mLeft;
    }
    // Each margin moves its edge inwards, with y growing from bottom to top. A box of 0, 0, 600,
    // 800 with left 30, right 10, top 20 and bottom 40 gives 30, 40, 590, 780. The margins are
    // used as given, so a negative one puts its edge outside the box.
    safe = GRectBase<double>(box.mX0 + left, box.mY0 + zone.mBottom, box.mX1 - right,
                             box.mY1 - zone.mTop);
}

bool GOVSelectNotInSafeTypeZone::SelectPage(GOPage* page) {
    // Both pointers are null until ExpandInto sets them on the pass it creates, so a visitor that
    // was never expanded does nothing here.
    if (page && (mZoneHit || mPageHit)) {
        GRectBase<double> box;
        GRectBase<double> safe;
        ComputeTargets(mZone, *page, box, safe);
        if (mPageHit)
            mPageHit->SetTarget(box);
        if (mZoneHit)
            mZoneHit->SetTarget(safe);
    }
    return false;
}

// Appends the test in postfix order: not in the zone, in the page box, of the wanted kind, then
// two Ands. A text that lies in the box but crosses the zone's edge gives false for the zone,
// which Not turns to true, then true for the box and true for the kind, so both Ands hold. A text
// wholly outside the box fails at the box term.
void GOVSelectNotInSafeTypeZone::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using namespace safetypezone;
    auto* zoneHit = new ZoneHit(mZone, true);
    auto* pageHit = new ZoneHit(mZone, false);
    // The copy brings the settings and also this visitor's own hit pointers, which the next two
    // lines replace with the hit selects just made.
    auto* pass = new GOVSelectNotInSafeTypeZone(*this);
    pass->mZoneHit = zoneHit;
    pass->mPageHit = pageHit;
    runList.Append(pass);
    // The pass is there for its effect on the targets. Its own result is dropped so that it does
    // not remain beneath the terms that follow.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(zoneHit);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kNot));
    runList.Append(pageHit);
    runList.Append(
        new GOVSelectType(GOObjectKindSet(mRestrictToText ? kTextKind : kContentElements)));
    // The first And joins the box and the kind, the second adds the negated zone. Three results
    // need exactly two Ands to leave one.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

void CreateSelectNotInSafeTypeZone(GOVisitorRegistration&) {
    // With all margins 0 the safe zone equals the box, so this default instance picks content that
    // crosses the box's edge.
    Register(new GOVSelectNotInSafeTypeZone(1, 0, 0, 0, 0, false, false));
}
