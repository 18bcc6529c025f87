/*
 * Tests whether page objects lie in, touch, miss or enclose a target rectangle. Each Select method
 * brings the object's box and the target into rounded form with Prepare, may narrow the box by the
 * object's clip, and leaves the decision to Rule, which asks for an exact shape test only when the
 * boxes cannot settle it. Answer notes a hit in mHit, which Blocked reads to end the search when
 * only the first hit is wanted. An instance therefore carries state from one object to the next.
 */
#include "visitors/document/GOVSelectHitElement.h"

#include "model/GOContextStack.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOVComparator.h"

#include <cmath>

namespace selecthitelement {

const uint32_t kFlags = 0x4400;
const double kWidening = 1.6e-05;

bool Finite(const GRectBase<double>& r) {
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

// The clip's exact test: every member of a group, the area of any sub-path of a clip path, the
// glyphs of a clip text must meet the rectangle (display space).
bool ClipHit(const GOClippingObject* clip, const GRectBase<double>& target, int32_t depth) {
    // The depth limit ends the recursion for groups nested beyond 64 levels; such a clip counts as
    // not hit, as does a null one.
    if (!clip || depth > 64)
        return false;
    if (const auto* group = dynamic_cast<const GOClippingGroup*>(clip)) {
        for (int32_t i = 0; i < group->GetMemberCount(); ++i)
            if (!ClipHit(group->GetMember(i), target, depth + 1))
                return false;
        // A group without members passes the loop untested and must not count as a hit.
        return group->GetMemberCount() > 0;
    }
    if (const auto* path = dynamic_cast<const GOClipPath*>(clip)) {
        // The clip's area, not its outline: the sub-path filled.
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            if (path->GetSubPath(i)->HitTest(target, 2, true))
                return true;
        return false;
    }
    if (const auto* text = dynamic_cast<const GOClipText*>(clip))
        return const_cast<GOClipText*>(text)->HitTest(target, 2);
    return false;
}

} // namespace selecthitelement

// A rectangle with a mark that says whether anything of it is left after clipping.
struct GOVSelectHitElement::Box {
    GRectBase<double> rect;
    bool valid = false;
};

GOVSelectHitElement::GOVSelectHitElement()
    : mStopAfterFirstHit(false), mHit(false), mIncludeAnnotations(false), mClipMode(kIgnoreClip),
      mPrecise(false), mRule(kHit), mEncloses(false) {
    SetFlags(selecthitelement::kFlags);
}

GOVSelectHitElement::GOVSelectHitElement(const GRectBase<double>& target, bool stopAfterFirstHit,
                                         bool insideOnly, bool includeAnnotations)
    : mStopAfterFirstHit(stopAfterFirstHit), mHit(false), mIncludeAnnotations(includeAnnotations),
      mClipMode(kIgnoreClip), mPrecise(false), mRule(insideOnly ? kInside : kHit),
      mEncloses(false) {
    SetFlags(selecthitelement::kFlags);
    SetTarget(target);
}

// The copy takes the configuration but not mHit, so a clone that stops after its first hit starts
// searching again.
GOVSelectHitElement::GOVSelectHitElement(const GOVSelectHitElement& other)
    : GOVDefaultSelect(other), mTarget(other.mTarget), mStopAfterFirstHit(other.mStopAfterFirstHit),
      mHit(false), mIncludeAnnotations(other.mIncludeAnnotations), mClipMode(other.mClipMode),
      mPrecise(other.mPrecise), mRule(other.mRule), mEncloses(other.mEncloses) {}

GOVSelectHitElement::~GOVSelectHitElement() = default;

void GOVSelectHitElement::SetTarget(const GRectBase<double>& target) {
    mTarget = target;
    if (!selecthitelement::Finite(mTarget))
        return;
    // A target without height or width is given an extent of 1 around its position, so x from 100
    // to 100 becomes 99.5 to 100.5. A non-finite target has already returned and is kept as it is.
    if (mTarget.mY1 - mTarget.mY0 == 0) {
        mTarget.mY0 -= 0.5;
        mTarget.mY1 += 0.5;
    }
    if (mTarget.mX1 - mTarget.mX0 == 0) {
        mTarget.mX0 -= 0.5;
        mTarget.mX1 += 0.5;
    }
}

void GOVSelectHitElement::SetHitType(int32_t type) {
    // Enclosing is a separate switch that overrides mRule in Rule, while any of the other types
    // turns it off again. A value outside the range changes nothing.
    if (type == kEncloses) {
        mEncloses = true;
        return;
    }
    if (type >= kInside && type <= kNotInside) {
        mRule = type;
        mEncloses = false;
    }
}

GOVisitorBase* GOVSelectHitElement::Clone() const {
    return new GOVSelectHitElement(*this);
}

void GOVSelectHitElement::GetName(GString&) const {}

void GOVSelectHitElement::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectHitElement::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GOVSelectHitElement::Box GOVSelectHitElement::Prepare(const GRectBase<double>& rect) const {
    Box box{rect, true};
    // Object and target go through the same rounding, so edges that differ by mere arithmetic
    // noise compare alike. Non-finite coordinates bypass it.
    if (selecthitelement::Finite(rect)) {
        const int32_t unit = GOVComparator::kCoordinatesUnit;
        box.rect.mX0 = GOVComparator::RoundValue(unit, rect.mX0, GOVComparator::kNoRule, 0);
        box.rect.mY0 = GOVComparator::RoundValue(unit, rect.mY0, GOVComparator::kNoRule, 0);
        box.rect.mX1 = GOVComparator::RoundValue(unit, rect.mX1, GOVComparator::kNoRule, 0);
        box.rect.mY1 = GOVComparator::RoundValue(unit, rect.mY1, GOVComparator::kNoRule, 0);
    }
    return box;
}

// Cuts box down to its intersection with the clip's bounding box, or marks it invalid if the two
// do not meet. The box is changed in place, so callers that may need the former one pass a copy.
void GOVSelectHitElement::ClipBox(Box& box, const GOClippingObject* clip) const {
    GRectBase<double> clipRect;
    const_cast<GOClippingObject*>(clip)->GetBBox(clipRect, 2);
    const Box clipBox = Prepare(clipRect);
    if (box.valid) {
        // The slight widening lets boxes meet across a tiny gap: an element ending at 100 and a
        // clip beginning at 100.00001 meet, because the end moves to 100.000016.
        box.rect.mX0 -= selecthitelement::kWidening;
        box.rect.mY0 -= selecthitelement::kWidening;
        box.rect.mX1 += selecthitelement::kWidening;
        box.rect.mY1 += selecthitelement::kWidening;
    }
    const GRectBase<double>& e = box.rect;
    const GRectBase<double>& c = clipBox.rect;
    if (box.valid && clipBox.valid && e.mX0 <= c.mX1 && c.mX0 <= e.mX1 && e.mY0 <= c.mY1 &&
        c.mY0 <= e.mY1) {
        // e refers to box.rect itself. This works because each assignment reads just the
        // coordinate it replaces.
        box.rect.mX0 = std::fmax(e.mX0, c.mX0);
        box.rect.mY0 = std::fmax(e.mY0, c.mY0);
        box.rect.mX1 = std::fmin(e.mX1, c.mX1);
        box.rect.mY1 = std::fmin(e.mY1, c.mY1);
    } else {
        box.valid = false;
    }
}

template <class Precise>
bool GOVSelectHitElement::Rule(const Box& element, const Box& target, int32_t rule, bool encloses,
                               Precise precise) const {
    // Comes before the negated rules on purpose of order: an element clipped away entirely gives
    // false for kNotHit and kNotInside as well.
    if (!element.valid || !target.valid)
        return false;
    const GRectBase<double>& e = element.rect;
    const GRectBase<double>& t = target.rect;
    if (encloses)
        return e.mX0 <= t.mX0 && t.mX1 <= e.mX1 && e.mY0 <= t.mY0 && t.mY1 <= e.mY1;
    const bool contained = t.mX0 <= e.mX0 && e.mX1 <= t.mX1 && t.mY0 <= e.mY0 && e.mY1 <= t.mY1;
    // Strict comparisons, so boxes that merely share an edge do not overlap. A line of zero width
    // at x = 0 is contained in a target from 0 to 10 but does not overlap it; it is a hit, yet not
    // inside.
    const bool overlapping = e.mX0 < t.mX1 && t.mX0 < e.mX1 && e.mY0 < t.mY1 && t.mY0 < e.mY1;
    const bool inside = contained && overlapping;
    if (rule == kInside)
        return inside;
    if (rule == kNotInside)
        return !inside;
    // Containment settles a hit without the shape test. The costlier precise call runs only for a
    // partial overlap, where the box may reach into the target although the shape does not.
    const bool hit = contained || (overlapping && precise(t));
    return rule == kNotHit ? !hit : hit;
}

// Objects within nested content are passed over, as is everything after the first hit when the
// search is to stop there.
bool GOVSelectHitElement::Blocked() const {
    return GOContextStack::GetNestedContentCount() > 0 || (mStopAfterFirstHit && mHit);
}

bool GOVSelectHitElement::Answer(bool hit) {
    if (hit)
        mHit = true;
    return hit;
}

bool GOVSelectHitElement::SelectElement(GOElement* element) {
    if (Blocked())
        return false;
    const Box target = Prepare(mTarget);
    GRectBase<double> rect;
    element->GetBBox(rect, 2);
    Box box = Prepare(rect);
    const auto elementTest = [element](const GRectBase<double>& t) {
        return element->HitTest(t, 2);
    };
    const GOClippingObject* clip = element->GetClipState();
    if (!clip)
        return Answer(Rule(box, target, mRule, mEncloses, elementTest));
    bool narrowed = false;
    if (mClipMode == kAlwaysClip) {
        ClipBox(box, clip);
        // Set even if the clip left nothing; the box is then invalid and Rule returns false.
        narrowed = true;
    } else if (mClipMode == kClipWhenMeeting) {
        // Works on a copy, since a clip that does not meet the element must leave its box usable
        // in this mode.
        Box copy = box;
        ClipBox(copy, clip);
        if (copy.valid) {
            box = copy;
            narrowed = true;
        }
    }
    // A narrowed element has to pass twice: first a broader rule with its own shape as the exact
    // test, then the requested rule with the clip's shape. Under kHit, both the element and its
    // clip must reach the target.
    const int32_t firstRule = mRule == kInside || mRule == kHit ? kHit : kNotInside;
    const bool first = Rule(box, target, firstRule, mEncloses, elementTest);
    if (!narrowed)
        return Answer(first);
    if (!first)
        return false;
    return Answer(Rule(box, target, mRule, mEncloses, [clip](const GRectBase<double>& t) {
        return selecthitelement::ClipHit(clip, t, 0);
    }));
}

bool GOVSelectHitElement::SelectSubPath(GOSubPath* subPath) {
    if (Blocked())
        return false;
    const Box target = Prepare(mTarget);
    GRectBase<double> rect;
    subPath->GetBBox(rect, 2);
    Box box = Prepare(rect);
    // A sub-path has no clip of its own here; it is taken from the path element that owns it.
    // Without such an owner the box stays unclipped.
    const GOContentObject* owner =
        subPath->GetOwnerPath() ? subPath->GetOwnerPath()->GetOwnerElement() : nullptr;
    if (const auto* path = dynamic_cast<const GOPath*>(owner)) {
        if (const GOClippingObject* clip = path->GetClipState()) {
            if (mClipMode == kAlwaysClip) {
                ClipBox(box, clip);
            } else if (mClipMode == kClipWhenMeeting) {
                Box copy = box;
                ClipBox(copy, clip);
                if (copy.valid)
                    box = copy;
            }
        }
    }
    const bool precise = mPrecise;
    return Answer(
        Rule(box, target, mRule, mEncloses, [subPath, precise](const GRectBase<double>& t) {
            return subPath->HitTest(t, 2, precise);
        }));
}

bool GOVSelectHitElement::SelectClipText(GOClipText* clipText) {
    if (Blocked())
        return false;
    const Box target = Prepare(mTarget);
    GRectBase<double> rect;
    clipText->GetBBox(rect, 2);
    return Answer(Rule(Prepare(rect), target, mRule, mEncloses,
                       [clipText](const GRectBase<double>& t) { return clipText->HitTest(t, 2); }));
}

bool GOVSelectHitElement::SelectAnnotation(GOAnnotation* annotation) {
    // Blocked is not used here, so nested content does not hold annotations back; the stop after
    // the first hit still applies.
    if (!mIncludeAnnotations || (mStopAfterFirstHit && mHit))
        return false;
    GRectBase<double> rect;
    annotation->GetRect(rect);
    // The annotation's rectangle has to be brought through the page matrix before it can be
    // compared with the target.
    rect.Transform(GOContextStack::TopPageMatrix());
    return Answer(Rule(Prepare(rect), Prepare(mTarget), mRule, mEncloses,
                       [](const GRectBase<double>&) { return true; }));
}
