/*
 * Compares the bounding boxes of elements with the rectangles their clipping leaves open, and
 * selects an element when its box meets none of them. MaskArea reduces a clip tree to those
 * rectangles with the help of MaskWalk, and IsOutside and SelectPath test against them. When
 * mSelectOutsideForm is set, SelectForm pushes a box for each form entered and SelectOnLeaveForm
 * pops it, so the two must be called in pairs. NarrowByForm cuts boxes down to the top of that
 * stack.
 */
#include "visitors/document/GOVSelectOutsideMask.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace selectoutsidemask {

const int32_t kName = 410392;
const uint32_t kFlags = 0x4000;
const GBuffer kFormKey("SelectOutSideForm");

// The all-zero box stands for an empty area throughout this code, so the comparison is exact.
bool IsZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

// Edges count as meeting: a box ending at x = 10 meets a rectangle starting at x = 10 if their y
// ranges meet too. The empty marker meets nothing, not even a box lying over the origin.
bool Meets(const GRectBase<double>& b, const GRectBase<double>& r) {
    return !IsZero(r) && b.mX1 >= r.mX0 && b.mX0 <= r.mX1 && b.mY1 >= r.mY0 && b.mY0 <= r.mY1;
}

// Gathers a clip tree into one running intersection of path boxes and a separate list of text
// boxes. They are combined only afterwards, so the order of paths and texts in the tree doesn't
// matter.
struct MaskWalk {
    bool hasIntersection = false;
    GRectBase<double> intersection;
    GTable<GRectBase<double>> texts;

    void Walk(const GOClippingObject* clip, int32_t depth) {
        // The depth limit ends the recursion on very deep or self-containing groups; members below
        // level 64 are ignored.
        if (!clip || depth > 64)
            return;
        if (const auto* group = dynamic_cast<const GOClippingGroup*>(clip)) {
            for (int32_t i = group->GetMemberCount() - 1; i >= 0; --i)
                Walk(group->GetMember(i), depth + 1);
        } else if (const auto* path = dynamic_cast<const GOClipPath*>(clip)) {
            GRectBase<double> box;
            const_cast<GOClipPath*>(path)->GOPathBase::GetBBox(box, 0);
            // The first path sets the intersection and later ones shrink it. Once it is all zero
            // it stays so, since no further path can open an empty area again. hasIntersection
            // tells that case from having met no path at all.
            if (!hasIntersection)
                intersection = box;
            else if (!IsZero(intersection))
                intersection.Intersect(box);
            hasIntersection = true;
        } else if (const auto* text = dynamic_cast<const GOClipText*>(clip)) {
            GRectBase<double> box;
            const_cast<GOClipText*>(text)->GetBBox(box, 0);
            texts.Append(box);
        }
    }
};

} // namespace selectoutsidemask

GOVSelectOutsideMask::GOVSelectOutsideMask(bool selectOutsideForm)
    : mSelectOutsideForm(selectOutsideForm) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectoutsidemask::kFlags);
    SetSubID(2);
}

GOVSelectOutsideMask::GOVSelectOutsideMask(const GOVSelectOutsideMask& other)
    : GOVDefaultSelect(other), mSelectOutsideForm(other.mSelectOutsideForm) {}

GOVSelectOutsideMask::~GOVSelectOutsideMask() = default;

void GOVSelectOutsideMask::MaskArea(const GOClippingObject* clip, GTable<GRectBase<double>>& area) {
    area.RemoveAll();
    selectoutsidemask::MaskWalk walk;
    walk.Walk(clip, 0);
    if (walk.texts.GetCount() == 0) {
        // With neither paths nor texts the table stays empty, which callers take as no known
        // limit. That differs from a table holding the all-zero box, which hides everything.
        if (walk.hasIntersection)
            area.Append(walk.intersection);
        return;
    }
    // Each text keeps its own rectangle, as an element may show through any of them. With paths
    // spanning x 0 to 100, a text from 80 to 150 leaves 80 to 100.
    for (int32_t i = 0; i < walk.texts.GetCount(); ++i) {
        GRectBase<double> r = walk.texts[i];
        if (walk.hasIntersection) {
            if (selectoutsidemask::IsZero(walk.intersection))
                r = GRectBase<double>();
            else
                r.Intersect(walk.intersection);
        }
        area.Append(r);
    }
}

bool GOVSelectOutsideMask::NarrowByForm(GRectBase<double>& box) const {
    if (mFormBoxes.GetCount() == 0)
        return false;
    GRectBase<double> form = mFormBoxes[mFormBoxes.GetCount() - 1];
    GMatrix inverse;
    // Form boxes are stored outside the current content's coordinates, so the inverse of the
    // content matrix brings the top one into those of the box.
    GOContextStack::TopContentMatrix().Inverted(inverse);
    form.Transform(inverse);
    // Tests the stored box, not the transformed one: a matrix with an offset would move an
    // all-zero box away from zero and the empty marker would be lost.
    if (selectoutsidemask::IsZero(mFormBoxes[mFormBoxes.GetCount() - 1]))
        form = GRectBase<double>();
    box.Intersect(form);
    return true;
}

// The box is passed by value, so narrowing it here doesn't touch the caller's copy.
bool GOVSelectOutsideMask::IsOutside(GRectBase<double> box, const GOClippingObject* clip) const {
    if (mSelectOutsideForm) {
        NarrowByForm(box);
        // Nothing is left of the box inside the surrounding forms, so it counts as outside
        // whatever the clip lets through.
        if (GComparisonTolerance::IsNearlyEqual(box.mX0, 0) &&
            GComparisonTolerance::IsNearlyEqual(box.mY0, 0) &&
            GComparisonTolerance::IsNearlyEqual(box.mX1, 0) &&
            GComparisonTolerance::IsNearlyEqual(box.mY1, 0))
            return true;
    }
    GTable<GRectBase<double>> area;
    MaskArea(clip, area);
    if (area.GetCount() == 0)
        return false;
    for (int32_t i = 0; i < area.GetCount(); ++i)
        if (selectoutsidemask::Meets(box, area[i]))
            return false;
    return true;
}

GOVisitorBase* GOVSelectOutsideMask::Clone() const {
    return new GOVSelectOutsideMask(*this);
}

int32_t GOVSelectOutsideMask::GetVersion() const {
    return 2;
}

void GOVSelectOutsideMask::GetName(GString& out) const {
    LookupLocalizedString(selectoutsidemask::kName, out);
}

void GOVSelectOutsideMask::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectOutsideMask::WriteSettings(const GOTaggedRecord& record) const {
    // The version depends on the option: 1 without it, and 2 with it, followed by the flag.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mSelectOutsideForm ? 2 : 1});
    if (mSelectOutsideForm)
        record.WriteBool(kSelectOutsideFormTag, true);
}

bool GOVSelectOutsideMask::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Versions 0 and 1 carry no flag, so the option is switched off. A version above 2 leaves the
    // current value.
    if (version == 0 || version == 1)
        mSelectOutsideForm = false;
    else if (version == 2)
        record.ReadBool(kSelectOutsideFormTag, mSelectOutsideForm);
    PublishValues();
    return true;
}

void GOVSelectOutsideMask::PublishDefaults() {
    DeclareSetting(selectoutsidemask::kFormKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSelectOutsideForm)));
}

void GOVSelectOutsideMask::PublishValues() {
    SetSetting(selectoutsidemask::kFormKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSelectOutsideForm)));
}

void GOVSelectOutsideMask::LoadSettings() {
    if (const bool* form = GetValueAs<bool>(GetSetting(selectoutsidemask::kFormKey).Get()))
        mSelectOutsideForm = *form;
}

bool GOVSelectOutsideMask::SelectElement(GOElement* element) {
    const GOClippingObject* clip = element->GetClipState();
    // An element without clip state is not selected, even when the form option is on.
    if (!clip)
        return false;
    GRectBase<double> box;
    element->GetBBox(box, 0);
    return IsOutside(box, clip);
}

bool GOVSelectOutsideMask::SelectPath(GOPath* path) {
    const GOClippingObject* clip = path->GetClipState();
    if (!clip)
        return false;
    GTable<GRectBase<double>> area;
    // Computed once, as all sub-paths share the path's clip.
    MaskArea(clip, area);
    for (int32_t i = 0; i < path->GetSubPathCount(); ++i) {
        GRectBase<double> box;
        path->GetSubPath(i)->GetBBox(box, 0);
        // A sub-path cut away by the forms counts as hidden, and the remaining ones still have to
        // be checked. One visible sub-path is enough to keep the whole path unselected.
        if (mSelectOutsideForm && NarrowByForm(box) && selectoutsidemask::IsZero(box))
            continue;
        if (area.GetCount() == 0)
            return false;
        for (int32_t r = 0; r < area.GetCount(); ++r)
            if (selectoutsidemask::Meets(box, area[r]))
                return false;
    }
    return true;
}

bool GOVSelectOutsideMask::SelectForm(GOForm* form) {
    if (mSelectOutsideForm) {
        GRectBase<double> box;
        form->GetBBox(box, 1);
        // Intersecting with the box below makes the top entry cover all enclosing forms, so
        // NarrowByForm need look at that one only.
        if (mFormBoxes.GetCount() > 0)
            box.Intersect(mFormBoxes[mFormBoxes.GetCount() - 1]);
        mFormBoxes.Append(box);
    }
    return SelectElement(form);
}

bool GOVSelectOutsideMask::SelectOnLeaveForm(GOForm*) {
    // The stack is empty here when the option is off, because SelectForm then pushes nothing.
    if (mFormBoxes.GetCount() > 0)
        mFormBoxes.RemoveAt(mFormBoxes.GetCount() - 1);
    return false;
}

void CreateSelectOutsideMask(GOVisitorRegistration&) {
    Register(new GOVSelectOutsideMask(false));
}
