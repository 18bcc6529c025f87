/*
 * Holds the twelve settings, the two zones of the current page and the steps that move edges
 * between them. ChangePage must see a page before its contents are changed, because it only stores
 * the zones that ApplyEdgeRule later compares with. Paths and clips share ChangeSubPaths, which
 * tests the shape, asks the select about closeness, moves the edges in page space and maps the
 * result back into the path's own space. Forms skip the shape test and have their box set in page
 * space. The select works on its own set of the settings, so it is rebuilt whenever they are read
 * or loaded.
 */
#include "visitors/document/GOVChangeCloseToPageEdge.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/elements/GOVisualLineScale.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/document/GOVSelectCloseToPageEdge.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <utility>

namespace changeclosetopageedge {

const int32_t kName = 494370;
const int32_t kDescription = 494371;
const int32_t kMessage = 4309720;
const uint32_t kFlags = 0x4000;
const int32_t kVersion = 1;
// Compared under the process-wide tolerance.
const int32_t kGlobalToleranceMode = 2;

// Keys in the order of their tags 1 to 12.
const GBuffer kKeys[] = {
    GBuffer("CloseToTrim_ValueLeft"),        GBuffer("CloseToTrim_ValueRight"),
    GBuffer("CloseToTrim_ValueTop"),         GBuffer("CloseToTrim_ValueBottom"),
    GBuffer("CloseToTrim_MirrorMargin"),     GBuffer("ExtendBeyondTrim_ValueLeft"),
    GBuffer("ExtendBeyondTrim_ValueRight"),  GBuffer("ExtendBeyondTrim_ValueTop"),
    GBuffer("ExtendBeyondTrim_ValueBottom"), GBuffer("ExtendBeyondTrim_MirrorMargin"),
    GBuffer("ExtendBeyondTrimChoice"),       GBuffer("DubiousCheck")};
// Within each group of four the order is left, right, top, bottom, as in mSafety and mExtension. A
// tag minus its group's first tag is the array index, and a tag minus 1 is the key index: tag 8 is
// mExtension[2] and kKeys[7], "ExtendBeyondTrim_ValueTop". Records are written under these
// numbers, so renumbering would misread stored settings.
enum : int32_t {
    kSafetyTag = 1,
    kSafetyMirrorTag = 5,
    kExtensionTag = 6,
    kExtensionMirrorTag = 10,
    kChoiceTag = 11,
    kDubiousTag = 12,
};
// The order of the table: widths, zone mirror, choice, distances, target mirror, dubious.
const int32_t kPublishOrder[] = {1, 2, 3, 4, 5, 11, 6, 7, 8, 9, 10, 12};

// The point is a row vector multiplied from the left: with mA = mD = 2, mB = mC = 0 and a shift of
// (10, 20), the point (3, 4) lands on (16, 28).
GPointBase<double> Mapped(const GMatrix& m, const GPointBase<double>& p) {
    return GPointBase<double>(m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF);
}

bool Finite(double v) {
    return std::isfinite(v);
}

} // namespace changeclosetopageedge

namespace cctpe = changeclosetopageedge;

GOVChangeCloseToPageEdge::GOVChangeCloseToPageEdge()
    : GOVChangeCloseToPageEdge(0, 0, 0, 0, false, GOVSelectCloseToPageEdge::kFromTrimBox, 0, 0, 0,
                               0, false, true) {}

GOVChangeCloseToPageEdge::GOVChangeCloseToPageEdge(double safetyLeft, double safetyRight,
                                                   double safetyTop, double safetyBottom,
                                                   bool safetyMirror, int32_t extensionChoice,
                                                   double extensionLeft, double extensionRight,
                                                   double extensionTop, double extensionBottom,
                                                   bool extensionMirror, bool dubiousCheck)
    : mSafety{safetyLeft, safetyRight, safetyTop, safetyBottom}, mSafetyMirror(safetyMirror),
      mExtensionChoice(extensionChoice), mExtension{extensionLeft, extensionRight, extensionTop,
                                                    extensionBottom},
      mExtensionMirror(extensionMirror), mDubiousCheck(dubiousCheck) {
    MakeSelect();
    Init();
}

GOVChangeCloseToPageEdge::GOVChangeCloseToPageEdge(const GOVChangeCloseToPageEdge& other)
    : GOVDefaultChange(other), mSafety{other.mSafety[0], other.mSafety[1], other.mSafety[2],
                                       other.mSafety[3]},
      mSafetyMirror(other.mSafetyMirror),
      mExtensionChoice(other.mExtensionChoice), mExtension{other.mExtension[0], other.mExtension[1],
                                                           other.mExtension[2],
                                                           other.mExtension[3]},
      mExtensionMirror(other.mExtensionMirror), mDubiousCheck(other.mDubiousCheck),
      mInner(other.mInner), mTarget(other.mTarget) {
    // The select sits in a unique_ptr and cannot be shared, so each copy builds its own from the
    // values just copied. The zones come along as they stand.
    MakeSelect();
}

GOVChangeCloseToPageEdge::~GOVChangeCloseToPageEdge() = default;

void GOVChangeCloseToPageEdge::Init() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllClippingObjects));
    SetID(kVisitorID);
    // Declares the members' current values as the defaults, so they have to be initialized before
    // Init runs.
    PublishDefaults();
    SetFlags(cctpe::kFlags);
}

// The select receives the values as constructor arguments, so a later change to a member does not
// reach it. Call this after every change to the twelve values; the previous select is destroyed by
// the reset.
void GOVChangeCloseToPageEdge::MakeSelect() {
    mSelect.reset(new GOVSelectCloseToPageEdge(mSafety[0], mSafety[1], mSafety[2], mSafety[3],
                                               mSafetyMirror, mExtensionChoice, mExtension[0],
                                               mExtension[1], mExtension[2], mExtension[3],
                                               mExtensionMirror, mDubiousCheck));
}

GOVisitorBase* GOVChangeCloseToPageEdge::Clone() const {
    return new GOVChangeCloseToPageEdge(*this);
}

int32_t GOVChangeCloseToPageEdge::GetVersion() const {
    return cctpe::kVersion;
}

void GOVChangeCloseToPageEdge::GetName(GString& out) const {
    LookupLocalizedString(cctpe::kName, out);
}

void GOVChangeCloseToPageEdge::GetDescription(GString& out) const {
    LookupLocalizedString(cctpe::kDescription, out);
}

void GOVChangeCloseToPageEdge::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t i = 0; i < 4; ++i) {
        record.WriteDouble(cctpe::kSafetyTag + i, mSafety[i]);
        record.WriteDouble(cctpe::kExtensionTag + i, mExtension[i]);
    }
    record.WriteBool(cctpe::kSafetyMirrorTag, mSafetyMirror);
    record.WriteBool(cctpe::kExtensionMirrorTag, mExtensionMirror);
    record.WriteLong(cctpe::kChoiceTag, mExtensionChoice);
    record.WriteBool(cctpe::kDubiousTag, mDubiousCheck);
}

// The fallbacks differ from the default constructor: without tag 11 the choice becomes 0, which
// measures the target from the bleed box instead of the trim box, and without tag 12 the dubious
// check is off instead of on.
bool GOVChangeCloseToPageEdge::ReadSettings(const GOTaggedRecord& record) {
    // A tag missing from the record reads as 0 or false.
    for (int32_t i = 0; i < 4; ++i) {
        if (!record.ReadDouble(cctpe::kSafetyTag + i, mSafety[i]))
            mSafety[i] = 0;
        if (!record.ReadDouble(cctpe::kExtensionTag + i, mExtension[i]))
            mExtension[i] = 0;
    }
    if (!record.ReadBool(cctpe::kSafetyMirrorTag, mSafetyMirror))
        mSafetyMirror = false;
    if (!record.ReadBool(cctpe::kExtensionMirrorTag, mExtensionMirror))
        mExtensionMirror = false;
    if (!record.ReadLong(cctpe::kChoiceTag, mExtensionChoice))
        mExtensionChoice = 0;
    if (!record.ReadBool(cctpe::kDubiousTag, mDubiousCheck))
        mDubiousCheck = false;
    MakeSelect();
    // LoadSettings takes the members from the published settings, so these have to follow what was
    // just read.
    PublishValues();
    return true;
}

void GOVChangeCloseToPageEdge::PublishDefaults() {
    using pageboxselect::LongValue;
    using pageboxselect::DoubleValue;
    using pageboxselect::BoolValue;
    // The single tags are tested before the two groups, which leaves 1 to 4 for the "less than"
    // test and 6 to 9 for the last branch. Tag 11 reaching that branch would index mExtension[5],
    // past its end.
    for (int32_t tag : cctpe::kPublishOrder) {
        const GBuffer& key = cctpe::kKeys[tag - 1];
        if (tag == cctpe::kSafetyMirrorTag)
            DeclareSetting(key, BoolValue(mSafetyMirror));
        else if (tag == cctpe::kExtensionMirrorTag)
            DeclareSetting(key, BoolValue(mExtensionMirror));
        else if (tag == cctpe::kDubiousTag)
            DeclareSetting(key, BoolValue(mDubiousCheck));
        else if (tag == cctpe::kChoiceTag)
            DeclareSetting(key, LongValue(mExtensionChoice));
        else if (tag < cctpe::kSafetyMirrorTag)
            DeclareSetting(key, DoubleValue(mSafety[tag - cctpe::kSafetyTag]));
        else
            DeclareSetting(key, DoubleValue(mExtension[tag - cctpe::kExtensionTag]));
    }
}

void GOVChangeCloseToPageEdge::PublishValues() {
    using pageboxselect::LongValue;
    using pageboxselect::DoubleValue;
    using pageboxselect::BoolValue;
    // Same walk and same order of tests as in PublishDefaults, but it sets keys that are already
    // declared.
    for (int32_t tag : cctpe::kPublishOrder) {
        const GBuffer& key = cctpe::kKeys[tag - 1];
        if (tag == cctpe::kSafetyMirrorTag)
            SetSetting(key, BoolValue(mSafetyMirror));
        else if (tag == cctpe::kExtensionMirrorTag)
            SetSetting(key, BoolValue(mExtensionMirror));
        else if (tag == cctpe::kDubiousTag)
            SetSetting(key, BoolValue(mDubiousCheck));
        else if (tag == cctpe::kChoiceTag)
            SetSetting(key, LongValue(mExtensionChoice));
        else if (tag < cctpe::kSafetyMirrorTag)
            SetSetting(key, DoubleValue(mSafety[tag - cctpe::kSafetyTag]));
        else
            SetSetting(key, DoubleValue(mExtension[tag - cctpe::kExtensionTag]));
    }
}

void GOVChangeCloseToPageEdge::LoadSettings() {
    using pageboxselect::LoadDouble;
    using pageboxselect::LoadBool;
    using pageboxselect::LoadLongOrZero;
    // Key indices are tags minus 1: i = 1 loads kKeys[1] and kKeys[6], the two right-hand
    // distances.
    for (int32_t i = 0; i < 4; ++i) {
        LoadDouble(*this, cctpe::kKeys[cctpe::kSafetyTag - 1 + i], mSafety[i]);
        LoadDouble(*this, cctpe::kKeys[cctpe::kExtensionTag - 1 + i], mExtension[i]);
    }
    LoadBool(*this, cctpe::kKeys[cctpe::kSafetyMirrorTag - 1], mSafetyMirror);
    LoadBool(*this, cctpe::kKeys[cctpe::kExtensionMirrorTag - 1], mExtensionMirror);
    LoadLongOrZero(*this, cctpe::kKeys[cctpe::kChoiceTag - 1], mExtensionChoice);
    LoadBool(*this, cctpe::kKeys[cctpe::kDubiousTag - 1], mDubiousCheck);
    MakeSelect();
}

void GOVChangeCloseToPageEdge::ConfigurationCreated() {
    SetMessage(cctpe::kMessage);
}

// Returns 0 because the page itself stays unchanged. The zones remain until the next page replaces
// them.
int32_t GOVChangeCloseToPageEdge::ChangePage(GOPage* page) {
    if (page != nullptr)
        mSelect->GetZones(page, mInner, mTarget);
    return 0;
}

// Each edge is judged alone and moves outward only. The band includes the inner zone's edge but
// not the target's: with the inner zone ending at 590 and the target at 609 on the right, an edge
// at 590 or 595 goes to 609, while 580 and 609 stay. On the left, with 10 and -9, an edge at 4
// goes to -9.
bool GOVChangeCloseToPageEdge::ApplyEdgeRule(GRectBase<double>& e) const {
    const GRectBase<double> before = e;
    const GRectBase<double>& a = mInner;
    const GRectBase<double>& b = mTarget;
    bool moved = false;
    if (before.mX1 >= a.mX1 && before.mX1 < b.mX1) {
        e.mX1 = b.mX1;
        moved = true;
    }
    if (before.mX0 > b.mX0 && before.mX0 <= a.mX0) {
        e.mX0 = b.mX0;
        moved = true;
    }
    if (before.mY1 >= a.mY1 && before.mY1 < b.mY1) {
        e.mY1 = b.mY1;
        moved = true;
    }
    if (before.mY0 > b.mY0 && before.mY0 <= a.mY0) {
        e.mY0 = b.mY0;
        moved = true;
    }
    return moved;
}

bool GOVChangeCloseToPageEdge::IsAxisRectangle(const GOSubPath& subPath, const GMatrix& toPage) {
    const GOPathSegments& segments = subPath.GetSegments();
    // Exactly four segments are accepted, all of them moves or lines; a curve or a fifth segment
    // rules the sub-path out.
    if (segments.CountSegments() != 4)
        return false;
    GPointBase<double> p[4];
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t opcode = segments.GetPoint(i, p[i]);
        if (opcode != GOPathSegmentReader::kMoveTo && opcode != GOPathSegmentReader::kLineTo)
            return false;
        // The test is made after mapping, so what counts is how the shape lies on the page: a
        // quarter turn in the matrix still passes, a slanted rectangle does not.
        p[i] = cctpe::Mapped(toPage, p[i]);
    }
    // Mapping leaves rounding errors in the coordinates, so equality is tested with a tolerance
    // instead of ==.
    const GOVComparator equal(GComparatorBase::kEqual, GOVComparator::kCoordinatesUnit,
                              cctpe::kGlobalToleranceMode, 0);
    const auto eq = [&equal](double x, double y) { return equal.Compare(x, y); };
    // The first half takes outlines whose first side is horizontal, such as (0,0) (10,0) (10,5)
    // (0,5); the second takes those starting with a vertical side, such as (0,0) (0,5) (10,5)
    // (10,0).
    return (eq(p[0].mY, p[1].mY) && eq(p[2].mY, p[3].mY) && eq(p[0].mX, p[3].mX) &&
            eq(p[1].mX, p[2].mX)) ||
           (eq(p[0].mX, p[1].mX) && eq(p[2].mX, p[3].mX) && eq(p[0].mY, p[3].mY) &&
            eq(p[1].mY, p[2].mY));
}

int32_t GOVChangeCloseToPageEdge::ExtendRectangle(GOSubPath& original, GOSubPath& copy,
                                                  const GMatrix& toPage) {
    if (!mSelect->IsSubPathClose(&original))
        return 0;
    // The painted box: a stroked path's includes its stroke.
    GRectBase<double> e;
    original.GetBBox(e, 2);
    // Measured now because ApplyEdgeRule overwrites e, and the stroke's share of the size is
    // worked out from these further down.
    const double widthBefore = e.mX1 - e.mX0;
    const double heightBefore = e.mY1 - e.mY0;
    if (!ApplyEdgeRule(e))
        return 0;
    // The outline spanned by the first and third points: the stroke around it stays outside
    // the target.
    const GOPathSegments& segments = original.GetSegments();
    GPointBase<double> first, third;
    segments.GetPoint(0, first);
    segments.GetPoint(2, third);
    GRectBase<double> g(std::fmin(first.mX, third.mX), std::fmin(first.mY, third.mY),
                        std::fmax(first.mX, third.mX), std::fmax(first.mY, third.mY));
    g.Transform(toPage);
    // Half of what the painted box has over the outline, which is the stroke's reach on one side.
    // An outline 100 wide painted 104 wide gives dx = 2: a right edge moved to 609 puts the
    // outline at 607, and an unmoved left edge returns to where the outline was. Without a stroke
    // dx is 0.
    const double dx = (widthBefore - (g.mX1 - g.mX0)) / 2;
    const double dy = (heightBefore - (g.mY1 - g.mY0)) / 2;
    // An infinite or NaN size would spoil both edges, so that direction then goes without the
    // inset.
    if (cctpe::Finite(dx)) {
        e.mX0 += dx;
        e.mX1 -= dx;
    }
    if (cctpe::Finite(dy)) {
        e.mY0 += dy;
        e.mY1 -= dy;
    }
    // The edges were moved in page space, but the sub-path stores coordinates from before its
    // path's matrix.
    GMatrix back = toPage;
    back.Invert();
    e.Transform(back);
    // Drawn in the direction it was.
    if (first.mX > third.mX)
        std::swap(e.mX0, e.mX1);
    if (first.mY > third.mY)
        std::swap(e.mY0, e.mY1);
    // The corners arrive in the order of the first and third points: for an outline going from
    // (100, 50) to (0, 0), mX0 is above mX1 and mY0 above mY1.
    copy.SetRect(e);
    return 3;
}

int32_t GOVChangeCloseToPageEdge::ChangeSubPaths(GOPathBase& path, bool everySubPath) {
    // Content nested inside other content is left alone; only what lies directly on the page is
    // grown.
    if (GOContextStack::GetNestedContentCount() > 0)
        return 0;
    const int32_t count = path.GetSubPathCount();
    if (!everySubPath && count != 1)
        return 0;
    // The path's own matrix applies first and the page's after it. Swapping the two would place
    // the outline elsewhere than the zones it is compared with.
    GMatrix toPage = path.GetMatrix();
    toPage.Concat(GOContextStack::TopPageMatrix());
    int32_t result = 0;
    for (int32_t i = 0; i < count; ++i) {
        GOSubPath* subPath = path.GetSubPath(i);
        if (subPath == nullptr || !IsAxisRectangle(*subPath, toPage))
            continue;
        // The copy takes the new shape while the original stays intact for the closeness test and
        // the measuring. On success it is handed to the path and must not be deleted here;
        // otherwise it is deleted below.
        auto* copy = new GOSubPath(*subPath);
        copy->SetOwnerPath(&path);
        if (ExtendRectangle(*subPath, *copy, toPage) == 3) {
            path.ReplaceSubPath(i, copy);
            // Counted per sub-path: a path with three grown rectangles adds three instances but
            // still returns a single 3.
            AddOwnInstance();
            result = 3;
        } else {
            delete copy;
        }
    }
    return result;
}

int32_t GOVChangeCloseToPageEdge::ChangePath(GOPath* path) {
    if (path == nullptr || !path->IsFilled())
        return 0;
    // A stroke in another colour is a visible frame, and growing the rectangle would move it, so
    // such paths are skipped.
    if (path->IsStroked() && !(path->GetStrokeColor() == path->GetFillColor()))
        return 0;
    // With the dubious check off, a filled path of two or more sub-paths is skipped even if one of
    // them is a rectangle at the edge.
    return ChangeSubPaths(*path, mDubiousCheck);
}

int32_t GOVChangeCloseToPageEdge::ChangeClipPath(GOClipPath* clipPath) {
    if (clipPath == nullptr)
        return 0;
    // A clip paints nothing, so there is no fill or stroke to test, and its sub-paths are all
    // considered whatever the dubious check says.
    return ChangeSubPaths(*clipPath, true);
}

int32_t GOVChangeCloseToPageEdge::ChangeForm(GOForm* form) {
    if (form == nullptr || !mSelect->SelectElement(form))
        return 0;
    // The box through the form's matrix, its element matrix and the page's display mapping.
    GRectBase<double> e;
    form->GetBBox(e, 2);
    if (!ApplyEdgeRule(e))
        return 0;
    // The box is read and written in the same space, so no inverse matrix is needed as it is in
    // ExtendRectangle. Only the box changes here, not what the form draws.
    form->SetBBoxInSpace(e, 2);
    AddOwnInstance();
    return 3;
}

// Needs a page on the context stack, whose base matrix it inverts. If that matrix doubles lengths,
// the inverse scales by 0.5 and a length of 10 becomes 5.
double PageLengthToUserSpace(double length) {
    GMatrix inverse = GOContextStack::TopBaseMatrix();
    inverse.Invert();
    return length * VisualLineScale(inverse);
}

void CreateChangeCloseToPageEdge(GOVisitorRegistration&) {
    Register(new GOVChangeCloseToPageEdge());
}
