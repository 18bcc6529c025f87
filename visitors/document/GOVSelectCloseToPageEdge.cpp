/*
 * Flags objects that enter a band inside the trim edge on some side without touching the outer
 * line of that same side. SelectPage has to run first for a page, because it stores the three
 * boxes that the later tests read. Elements then pass a cheap box test and a hit test per side,
 * paths go first through a guard that removes their dash, and forms become a filled rectangle that
 * takes the path route. Settings live both in members and as keyed values, and the publish and
 * load methods copy between the two.
 */
#include "visitors/document/GOVSelectCloseToPageEdge.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <utility>

namespace selectclosetopageedge {

const int32_t kName = 494368;
const int32_t kDescription = 494369;
const uint32_t kFlags = 0x4020;
// Tolerance of the box comparisons. With a zone ending at 100, a box starting at 99.9995 does not
// reach it, while one starting at 99.99 does.
const double kMargin = 0.001;
// Forms nest at most this deep in the chain looked at for hiding clips.
const int32_t kMaxEnclosingForms = 256;
// Index order of the sides in mSafety, mExtension and both key arrays. Tags are computed as base
// plus index, so another order would make stored records put their values on other sides.
enum : int32_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// Keys and tags: the four safety widths, the safety mirror, the four extension margins, the
// extension mirror, the choice, the dubious check (tags 1 to 12 in this order).
const char* const kSafetyKeys[] = {"CloseToTrim_ValueLeft", "CloseToTrim_ValueRight",
                                   "CloseToTrim_ValueTop", "CloseToTrim_ValueBottom"};
const char* const kExtensionKeys[] = {"ExtendBeyondTrim_ValueLeft", "ExtendBeyondTrim_ValueRight",
                                      "ExtendBeyondTrim_ValueTop", "ExtendBeyondTrim_ValueBottom"};
const GBuffer kSafetyMirrorKey("CloseToTrim_MirrorMargin");
const GBuffer kExtensionMirrorKey("ExtendBeyondTrim_MirrorMargin");
const GBuffer kChoiceKey("ExtendBeyondTrimChoice");
const GBuffer kDubiousKey("DubiousCheck");
const int32_t kSafetyTag = 1;
const int32_t kSafetyMirrorTag = 5;
const int32_t kExtensionTag = 6;
const int32_t kExtensionMirrorTag = 10;
const int32_t kChoiceTag = 11;
const int32_t kDubiousTag = 12;

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

bool Finite(const GRectBase<double>& r) {
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

// An exact test for a box whose four coordinates are all zero. SelectPage uses it to leave such a
// box out of the union, where it would pull the result towards the origin.
bool IsZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

// Gives a box of zero width or height a size of one unit around its old position: x from 50 to 50
// becomes 49.5 to 50.5. A box with an infinite or NaN coordinate is left as it is.
void WidenDegenerate(GRectBase<double>& r) {
    if (!Finite(r))
        return;
    if (r.mY1 - r.mY0 == 0) {
        r.mY0 -= 0.5;
        r.mY1 += 0.5;
    }
    if (r.mX1 - r.mX0 == 0) {
        r.mX0 -= 0.5;
        r.mX1 += 0.5;
    }
}

// The outer lines are boxes without thickness, and growing gives them an area that can be hit: a
// line at x = -10 becomes a strip from -11 to -9.
GRectBase<double> Grown(const GRectBase<double>& r) {
    return GRectBase<double>(r.mX0 - 1, r.mY0 - 1, r.mX1 + 1, r.mY1 + 1);
}

// Lies inside the box or overlaps it, with the margin.
bool Reaches(const GRectBase<double>& e, const GRectBase<double>& b) {
    return e.mX0 <= b.mX1 - kMargin && e.mX1 >= b.mX0 + kMargin && e.mY0 <= b.mY1 - kMargin &&
           e.mY1 >= b.mY0 + kMargin;
}

// The dash of a stroked path taken off for a test and put back afterwards, without the content
// counting it as a change.
class SolidForTest {
public:
    // Needs a non-null path. Tracking goes off before the dash is cleared and comes back on after
    // the dash is restored, so that neither write is counted. The content is remembered here, so
    // the same one is switched back on whatever is on top of the stack later.
    explicit SolidForTest(GOPath* path) : mPath(path->IsStroked() ? path : nullptr) {
        if (!mPath)
            return;
        mDashes = mPath->GetDashArray();
        mPhase = mPath->GetDashPhase();
        mContent = GOContextStack::TopContent();
        if (mContent)
            mContent->DisableChangeTracking();
        mPath->SetDash(GTable<double>(), 0);
    }
    // Runs on every way out of the scope, early returns included, so the path must outlive this
    // object.
    ~SolidForTest() {
        if (!mPath)
            return;
        mPath->SetDash(mDashes, mPhase);
        if (mContent)
            mContent->EnableChangeTracking();
    }
    // A copy would put the dash back and enable tracking a second time from its own destructor.
    SolidForTest(const SolidForTest&) = delete;
    SolidForTest& operator=(const SolidForTest&) = delete;

private:
    // Null for a path that is not stroked, which turns both the constructor and the destructor
    // into no-ops.
    GOPath* mPath;
    GTable<double> mDashes;
    double mPhase = 0;
    GOContent* mContent = nullptr;
};

// With mA and mD at 2, mE at 10 and the rest 0, the point (3, 4) becomes (16, 8).
GPointBase<double> Mapped(const GMatrix& m, double x, double y) {
    return GPointBase<double>(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

// The program's default state, without a clip.
GOGraphicsState DefaultState() {
    // The result is the caller's own copy to change. If there is no default state, a
    // default-constructed one takes its place.
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    state.SetClipState(nullptr);
    return state;
}

// Filled by the nonzero rule and not stroked.
void MakeFilled(GOGraphicsState& state) {
    state.SetFillMode(GOPath::FillModeOfRule(1));
    state.SetStroked(false);
}

// Whether a form that holds the object, or a form holding that one and so on, has a clip that
// the box (display space) does not meet: the box mapped into the content that holds the form.
bool IsHiddenByForms(const GOContentObject* object, const GRectBase<double>& e) {
    // The box comes in display space, so the base matrix is undone first; MapQuadToContent then
    // does the step into the holder's space, where the clip is tested.
    GMatrix back = GOContextStack::TopBaseMatrix();
    back.Invert();
    GOContent* content = object->GetOwnerContent();
    // Climbs from the object's content to the form it belongs to, then to the content holding that
    // form, and so on. Content that belongs to no form ends the climb with false. The depth limit
    // also ends a chain that loops back on itself.
    for (int32_t depth = 0; content != nullptr && depth < kMaxEnclosingForms; ++depth) {
        const auto* formContent = dynamic_cast<const GOFormContent*>(content);
        GOForm* form = formContent != nullptr ? formContent->GetForm() : nullptr;
        if (form == nullptr)
            return false;
        GOContent* holder = form->GetOwnerContent();
        if (GOClippingObject* clip = form->GetClipState()) {
            // All four corners are mapped, not two opposite ones, because a rotating matrix turns
            // the box into a slanted quad.
            GPointBase<double> quad[4] = {Mapped(back, e.mX0, e.mY0), Mapped(back, e.mX1, e.mY0),
                                          Mapped(back, e.mX1, e.mY1), Mapped(back, e.mX0, e.mY1)};
            // A form without a holder, or one whose quad cannot be mapped, does not count as
            // hiding the box, and the climb goes on to the next form.
            if (holder != nullptr && GOContextStack::MapQuadToContent(quad, holder) &&
                !clip->MeetsPolygon(GQuad(quad[0], quad[1], quad[2], quad[3])))
                return true;
        }
        content = holder;
    }
    return false;
}

} // namespace selectclosetopageedge

namespace sctpe = selectclosetopageedge;

// With all widths at zero and the trim box as the base, the inner and the outer box both coincide
// with the trim box.
GOVSelectCloseToPageEdge::GOVSelectCloseToPageEdge()
    : GOVSelectCloseToPageEdge(0, 0, 0, 0, false, kFromTrimBox, 0, 0, 0, 0, false, false) {}

GOVSelectCloseToPageEdge::GOVSelectCloseToPageEdge(double safetyLeft, double safetyRight,
                                                   double safetyTop, double safetyBottom,
                                                   bool safetyMirror, int32_t extensionChoice,
                                                   double extensionLeft, double extensionRight,
                                                   double extensionTop, double extensionBottom,
                                                   bool extensionMirror, bool dubiousCheck)
    : mSafety{safetyLeft, safetyRight, safetyTop, safetyBottom}, mSafetyMirror(safetyMirror),
      mExtensionChoice(extensionChoice), mExtension{extensionLeft, extensionRight, extensionTop,
                                                    extensionBottom},
      mExtensionMirror(extensionMirror), mDubiousCheck(dubiousCheck) {
    // The members are already initialized here, so PublishDefaults declares the constructor's
    // arguments as the defaults. A virtual call from a constructor runs this class's version, not
    // that of a derived class.
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(sctpe::kFlags);
}

GOVSelectCloseToPageEdge::GOVSelectCloseToPageEdge(const GOVSelectCloseToPageEdge& other) = default;

GOVSelectCloseToPageEdge::~GOVSelectCloseToPageEdge() = default;

GOVisitorBase* GOVSelectCloseToPageEdge::Clone() const {
    return new GOVSelectCloseToPageEdge(*this);
}

int32_t GOVSelectCloseToPageEdge::GetVersion() const {
    return 1;
}

void GOVSelectCloseToPageEdge::GetName(GString& out) const {
    LookupLocalizedString(sctpe::kName, out);
}

void GOVSelectCloseToPageEdge::GetDescription(GString& out) const {
    LookupLocalizedString(sctpe::kDescription, out);
}

// Each value has its own tag, base plus side index: the right extension margin goes under 6 + 1 =
// 7. ReadSettings must use the same tags.
void GOVSelectCloseToPageEdge::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t i = 0; i < 4; ++i) {
        record.WriteDouble(sctpe::kSafetyTag + i, mSafety[i]);
        record.WriteDouble(sctpe::kExtensionTag + i, mExtension[i]);
    }
    record.WriteBool(sctpe::kSafetyMirrorTag, mSafetyMirror);
    record.WriteBool(sctpe::kExtensionMirrorTag, mExtensionMirror);
    record.WriteLong(sctpe::kChoiceTag, mExtensionChoice);
    record.WriteBool(sctpe::kDubiousTag, mDubiousCheck);
}

bool GOVSelectCloseToPageEdge::ReadSettings(const GOTaggedRecord& record) {
    // A width missing from the record becomes 0 instead of keeping what the visitor held before;
    // the flags below fall back to false in the same way.
    for (int32_t i = 0; i < 4; ++i) {
        if (!record.ReadDouble(sctpe::kSafetyTag + i, mSafety[i]))
            mSafety[i] = 0;
        if (!record.ReadDouble(sctpe::kExtensionTag + i, mExtension[i]))
            mExtension[i] = 0;
    }
    if (!record.ReadBool(sctpe::kSafetyMirrorTag, mSafetyMirror))
        mSafetyMirror = false;
    if (!record.ReadBool(sctpe::kExtensionMirrorTag, mExtensionMirror))
        mExtensionMirror = false;
    record.ReadLong(sctpe::kChoiceTag, mExtensionChoice);
    if (!record.ReadBool(sctpe::kDubiousTag, mDubiousCheck))
        mDubiousCheck = false;
    // Brings the keyed settings in line with the members just read; otherwise a later LoadSettings
    // would put the older keyed values back.
    PublishValues();
    return true;
}

// Declares each key with the value its member holds now. The types used here and in PublishValues
// (double, bool, int32_t) are the ones LoadSettings asks for, so a new setting has to be added to
// all three methods with one type.
void GOVSelectCloseToPageEdge::PublishDefaults() {
    for (int32_t i = 0; i < 4; ++i) {
        DeclareSetting(GBuffer(sctpe::kSafetyKeys[i]), sctpe::DoubleValue(mSafety[i]));
        DeclareSetting(GBuffer(sctpe::kExtensionKeys[i]), sctpe::DoubleValue(mExtension[i]));
    }
    DeclareSetting(sctpe::kSafetyMirrorKey, sctpe::BoolValue(mSafetyMirror));
    DeclareSetting(sctpe::kExtensionMirrorKey, sctpe::BoolValue(mExtensionMirror));
    DeclareSetting(sctpe::kChoiceKey, sctpe::LongValue(mExtensionChoice));
    DeclareSetting(sctpe::kDubiousKey, sctpe::BoolValue(mDubiousCheck));
}

void GOVSelectCloseToPageEdge::PublishValues() {
    for (int32_t i = 0; i < 4; ++i) {
        SetSetting(GBuffer(sctpe::kSafetyKeys[i]), sctpe::DoubleValue(mSafety[i]));
        SetSetting(GBuffer(sctpe::kExtensionKeys[i]), sctpe::DoubleValue(mExtension[i]));
    }
    SetSetting(sctpe::kSafetyMirrorKey, sctpe::BoolValue(mSafetyMirror));
    SetSetting(sctpe::kExtensionMirrorKey, sctpe::BoolValue(mExtensionMirror));
    SetSetting(sctpe::kChoiceKey, sctpe::LongValue(mExtensionChoice));
    SetSetting(sctpe::kDubiousKey, sctpe::BoolValue(mDubiousCheck));
}

// Copies the keyed values into the members. Where no value of the expected type is found, the
// widths and flags keep what they hold.
void GOVSelectCloseToPageEdge::LoadSettings() {
    for (int32_t i = 0; i < 4; ++i) {
        if (const double* v = GetValueAs<double>(GetSetting(GBuffer(sctpe::kSafetyKeys[i])).Get()))
            mSafety[i] = *v;
        if (const double* v =
                GetValueAs<double>(GetSetting(GBuffer(sctpe::kExtensionKeys[i])).Get()))
            mExtension[i] = *v;
    }
    if (const bool* v = GetValueAs<bool>(GetSetting(sctpe::kSafetyMirrorKey).Get()))
        mSafetyMirror = *v;
    if (const bool* v = GetValueAs<bool>(GetSetting(sctpe::kExtensionMirrorKey).Get()))
        mExtensionMirror = *v;
    // The choice does not keep its old value when none is found but becomes 0. That differs from
    // kFromTrimBox, so SelectPage then measures from the bleed box.
    const int32_t* choice = GetValueAs<int32_t>(GetSetting(sctpe::kChoiceKey).Get());
    mExtensionChoice = choice ? *choice : 0;
    if (const bool* v = GetValueAs<bool>(GetSetting(sctpe::kDubiousKey).Get()))
        mDubiousCheck = *v;
}

// Computes the zones for the tests that follow and answers false for every page, so the page
// itself is not selected.
bool GOVSelectCloseToPageEdge::SelectPage(GOPage* page) {
    const GRectBase<double> t = page->GetBox(GOPage::kTrimBox, true, 2);
    // Left and right trade places on pages with an odd index. The swap works on local copies, so
    // the settings stay unswapped for the next page: with left 20 and right 5, index 0 uses 20 and
    // 5, index 1 uses 5 and 20.
    const bool odd = page->GetPageIndex() % 2 != 0;
    double safety[4] = {mSafety[0], mSafety[1], mSafety[2], mSafety[3]};
    double extension[4] = {mExtension[0], mExtension[1], mExtension[2], mExtension[3]};
    if (mSafetyMirror && odd)
        std::swap(safety[sctpe::kLeft], safety[sctpe::kRight]);
    if (mExtensionMirror && odd)
        std::swap(extension[sctpe::kLeft], extension[sctpe::kRight]);
    mTrim = t;
    // Bottom belongs to mY0 and top to mY1. A trim box from 0 to 600 in x with left 20 and right 5
    // gives an inner box from 20 to 595.
    mInner = GRectBase<double>(t.mX0 + safety[sctpe::kLeft], t.mY0 + safety[sctpe::kBottom],
                               t.mX1 - safety[sctpe::kRight], t.mY1 - safety[sctpe::kTop]);
    // From the trim box the margins go outwards: an edge at 0 with a left margin of 3 puts the
    // outer line at -3.
    if (mExtensionChoice == kFromTrimBox) {
        mOuter =
            GRectBase<double>(t.mX0 - extension[sctpe::kLeft], t.mY0 - extension[sctpe::kBottom],
                              t.mX1 + extension[sctpe::kRight], t.mY1 + extension[sctpe::kTop]);
    } else {
        // Every other choice starts at the bleed box and goes inwards: a bleed edge at -10 with a
        // left margin of 3 puts the outer line at -7.
        const GRectBase<double> b = page->GetBox(GOPage::kBleedBox, true, 2);
        const GRectBase<double> shrunk(
            b.mX0 + extension[sctpe::kLeft], b.mY0 + extension[sctpe::kBottom],
            b.mX1 - extension[sctpe::kRight], b.mY1 - extension[sctpe::kTop]);
        const bool encloses = shrunk.mX0 <= t.mX0 && shrunk.mY0 <= t.mY0 && shrunk.mX1 >= t.mX1 &&
                              shrunk.mY1 >= t.mY1;
        // The shrunk box serves alone if it encloses the trim box or if the trim box is all zero.
        // Otherwise the union below keeps the outer box from cutting into the trim box: a bleed
        // edge at -3 with a margin of 5 gives 2, and with a trim edge at 0 the line ends up at 0.
        if (encloses || sctpe::IsZero(t)) {
            mOuter = shrunk;
        } else if (sctpe::IsZero(shrunk)) {
            mOuter = t;
        } else {
            mOuter = GRectBase<double>(std::fmin(shrunk.mX0, t.mX0), std::fmin(shrunk.mY0, t.mY0),
                                       std::fmax(shrunk.mX1, t.mX1), std::fmax(shrunk.mY1, t.mY1));
        }
    }
    // Widening comes last because the inner and outer boxes and the zero tests above need the
    // exact coordinates.
    sctpe::WidenDegenerate(mTrim);
    sctpe::WidenDegenerate(mInner);
    sctpe::WidenDegenerate(mOuter);
    return false;
}

// Replaces the stored zones as a side effect, so later tests refer to the page passed here.
void GOVSelectCloseToPageEdge::GetZones(GOPage* page, GRectBase<double>& inner,
                                        GRectBase<double>& outer) {
    SelectPage(page);
    inner = mInner;
    outer = mOuter;
}

// A cheap filter ahead of the hit tests. A box wholly within the inner box is out; any other must
// overlap both the outer and the trim box. With an inner box from 10 to 590 in both directions, a
// box from 20 to 100 fails and one from 5 to 100 passes. Whether the outer line is touched is left
// to IsInBandOnly.
bool GOVSelectCloseToPageEdge::IsNearEdge(const GRectBase<double>& e) const {
    const double m = sctpe::kMargin;
    if (e.mX0 >= mInner.mX0 + m && e.mX1 <= mInner.mX1 - m && e.mY0 >= mInner.mY0 + m &&
        e.mY1 <= mInner.mY1 - m)
        return false;
    return sctpe::Reaches(e, mOuter) && sctpe::Reaches(e, mTrim);
}

// Takes the hit test as a callable, so that whole elements and lone sub-paths share the same logic
// per side.
template <class Hits>
bool GOVSelectCloseToPageEdge::IsInBandOnly(Hits hits) const {
    const GRectBase<double>& t = mTrim;
    const GRectBase<double>& i = mInner;
    const GRectBase<double>& o = mOuter;
    // In the order left, right, top, bottom. Each band runs the full length of its trim edge, so a
    // corner belongs to two bands.
    const GRectBase<double> bands[4] = {{t.mX0, t.mY0, i.mX0, t.mY1},
                                        {i.mX1, t.mY0, t.mX1, t.mY1},
                                        {t.mX0, i.mY1, t.mX1, t.mY1},
                                        {t.mX0, t.mY0, t.mX1, i.mY0}};
    // The lines sit at the outer box's edges but are only as long as the trim box's sides. Their
    // order must match the bands, since both are read with one index.
    const GRectBase<double> lines[4] = {{o.mX0, t.mY0, o.mX0, t.mY1},
                                        {o.mX1, t.mY0, o.mX1, t.mY1},
                                        {t.mX0, o.mY1, t.mX1, o.mY1},
                                        {t.mX0, o.mY0, t.mX1, o.mY0}};
    // Sides are judged independently. With a trim corner at 0, safety 10 and the outer lines at
    // -10, an object from -20 to 100 in x and 5 to 300 in y touches the left line, so the left
    // side does not count, but it hits the bottom band without the bottom line and is selected.
    for (int32_t side = 0; side < 4; ++side)
        if (hits(sctpe::Grown(bands[side])) && !hits(sctpe::Grown(lines[side])))
            return true;
    return false;
}

bool GOVSelectCloseToPageEdge::SelectElement(GOElement* element) {
    if (GOContextStack::GetNestedContentCount() > 0)
        return false;
    GRectBase<double> box;
    element->GetBBox(box, 2);
    // The box tests come first because the hit test behind them can run up to eight times, twice
    // per side.
    if (sctpe::IsHiddenByForms(element, box) || !IsNearEdge(box))
        return false;
    return IsInBandOnly([element](const GRectBase<double>& region) {
        GOVSelectHitElement hit(region, true, false, false);
        hit.SetClipMode(GOVSelectHitElement::kAlwaysClip);
        hit.SetPrecise(true);
        return hit.SelectElement(element);
    });
}

// Uses the zones stored by SelectPage. What owns the sub-path decides how it is judged; without an
// owner, or with one that is neither a path nor a clip path, the answer is false. Clips of
// enclosing forms are not looked at here, so SelectPath checks them beforehand.
bool GOVSelectCloseToPageEdge::IsSubPathClose(GOSubPath* subPath) {
    GRectBase<double> box;
    subPath->GetBBox(box, 2);
    if (!IsNearEdge(box))
        return false;
    GOPathBase* owner = subPath->GetOwnerPath();
    GOContentObject* element = owner != nullptr ? owner->GetOwnerElement() : nullptr;
    if (const auto* path = dynamic_cast<const GOPath*>(element)) {
        // The path with this one sub-path: built from the path's state, clip included, rather
        // than cloned with every sub-path to be dropped again (the work would grow with the
        // square of the sub-paths). A path made from a state holds its clip without becoming
        // its owner, so the shared clip is left as it is.
        GOGraphicsState state;
        path->FillGraphicsState(state);
        GOPath single(state, GOPathSegments(), GMatrix());
        // The temporary path gets a copy, so the original sub-path stays where it is.
        single.AddSubPath(new GOSubPath(*subPath));
        return IsInBandOnly([&single](const GRectBase<double>& region) {
            GOVSelectHitElement hit(region, true, false, false);
            hit.SetClipMode(GOVSelectHitElement::kAlwaysClip);
            hit.SetPrecise(true);
            return hit.SelectElement(&single);
        });
    }
    if (const auto* clip = dynamic_cast<const GOClipPath*>(element)) {
        // The clip's sub-path filled under the clip's matrix.
        GOGraphicsState state = sctpe::DefaultState();
        clip->FillGraphicsState(state);
        // Must follow FillGraphicsState, so that the nonzero fill without a stroke has the last
        // word over what the clip path supplied.
        sctpe::MakeFilled(state);
        GOPath filled(state, GOPathSegments(), GMatrix());
        filled.AddSubPath(new GOSubPath(*subPath));
        // With the dubious check on, SelectPath calls IsSubPathClose again for the copy. That call
        // takes the path branch above, so the recursion ends there.
        return SelectPath(&filled);
    }
    return false;
}

bool GOVSelectCloseToPageEdge::SelectPath(GOPath* path) {
    // A dashed stroke could miss a region through one of its gaps. The guard has to be a named
    // local: a temporary would put the dash back at the end of this statement.
    const sctpe::SolidForTest solid(path);
    if (GOContextStack::GetNestedContentCount() > 0)
        return false;
    // One close sub-path selects the whole path, and a path without sub-paths is not selected.
    // Example: one sub-path crosses the left outer line and another only enters the left band.
    // Judged together they touch the line and the left side fails; judged singly, the second one
    // selects the path.
    if (mDubiousCheck) {
        GRectBase<double> box;
        path->GetBBox(box, 2);
        if (sctpe::IsHiddenByForms(path, box))
            return false;
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            if (IsSubPathClose(path->GetSubPath(i)))
                return true;
        return false;
    }
    return SelectElement(path);
}

bool GOVSelectCloseToPageEdge::SelectForm(GOForm* form) {
    if (GOContextStack::GetNestedContentCount() > 0)
        return false;
    GRectBase<double> box;
    form->GetBBox(box, 2);
    // Tested on the form itself, because the rectangle built below is a loose path that is not put
    // into the form's content.
    if (sctpe::IsHiddenByForms(form, box))
        return false;
    // The form as a filled rectangle of its box in the current content, under its clip (held,
    // not owned, by a path made from a state).
    GMatrix back = GOContextStack::TopPageMatrix();
    // The box is in display space while path points are in content space. Mapping the corners back
    // one by one keeps the rectangle in place on the page even under a rotating matrix.
    back.Invert();
    GOPathSegments segments;
    segments.MoveTo(sctpe::Mapped(back, box.mX0, box.mY0));
    segments.LineTo(sctpe::Mapped(back, box.mX1, box.mY0));
    segments.LineTo(sctpe::Mapped(back, box.mX1, box.mY1));
    segments.LineTo(sctpe::Mapped(back, box.mX0, box.mY1));
    segments.ClosePath();
    GOGraphicsState state = sctpe::DefaultState();
    sctpe::MakeFilled(state);
    // Has to come after DefaultState, which clears the clip.
    state.SetClipState(form->GetClipState());
    GOPath rectangle(state, segments, GMatrix());
    // The rectangle is not stroked, so the dash guard does nothing, and as a single sub-path it
    // also works with the dubious check.
    return SelectPath(&rectangle);
}

void CreateSelectCloseToPageEdge(GOVisitorRegistration&) {
    Register(new GOVSelectCloseToPageEdge());
}
