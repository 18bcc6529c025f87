#include "model/resources/GOClipTree.h"

#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"

#include <algorithm>

namespace {

bool ClipTreeHasKind(const GOClippingObject& clip, int32_t kind) {
    return clip.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// Any group, text clipping groups included.
GOClippingGroup* ClipTreeGroup(GOClippingObject& clip) {
    if (!ClipTreeHasKind(clip, GOClippingGroup::kKind) &&
        !ClipTreeHasKind(clip, GOTextClippingGroup::kKind))
        return nullptr;
    return dynamic_cast<GOClippingGroup*>(&clip);
}

bool ClipTreeIsZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

// The clip text's glyphs as a text element of their own, filled (a filled text is tested by the
// nonzero rule) and not stroked, under the clip text's matrix and text parameters.
bool ClipTextOverlaps(const GQuad& quad, GOClipText& clipText) {
    GOGraphicsState state;
    clipText.FillGraphicsState(state);
    state.SetTextClip(false);
    state.SetTextFill(1);
    state.SetTextStroke(false);
    GOText probe(clipText, state);
    return probe.IntersectsQuad(quad);
}

// The clip path's inside as a path element, filled by the clip's own rule and not stroked.
bool ClipPathOverlaps(const GQuad& quad, GOClipPath& clipPath) {
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    clipPath.FillGraphicsState(state);
    state.SetStroked(false);
    const int32_t mode = GOPath::FillModeOfRule(clipPath.GetFillRule());
    // A clip always has an inside: a rule that says none reads as the nonzero rule.
    state.SetFillMode(mode > 0 ? mode : GOLineState::kNonZero);
    GOPath probe(clipPath, state);
    return probe.IntersectsQuad(quad);
}

} // namespace

GRectBase<double> GetClipTreeBBox(GOClippingObject* clip, int32_t space) {
    GRectBase<double> result;
    if (clip == nullptr)
        return result;
    GOClippingGroup* group = ClipTreeGroup(*clip);
    if (group == nullptr) {
        clip->GetBBox(result, space);
        return result;
    }
    const GOClippingGroup::NestingScope scope;
    bool any = false;
    for (int32_t i = 0; i < group->GetMemberCount(); ++i) {
        const GRectBase<double> member = GetClipTreeBBox(group->GetMember(i), space);
        if (ClipTreeIsZero(member))
            continue;
        if (!any) {
            result = member;
            any = true;
            continue;
        }
        result.mX0 = std::min(result.mX0, member.mX0);
        result.mY0 = std::min(result.mY0, member.mY0);
        result.mX1 = std::max(result.mX1, member.mX1);
        result.mY1 = std::max(result.mY1, member.mY1);
    }
    return result;
}

bool ClipTreeOverlaps(const GQuad& quad, GOClippingObject* clip) {
    if (clip == nullptr)
        return false;
    if (GOClippingGroup* group = ClipTreeGroup(*clip)) {
        const GOClippingGroup::NestingScope scope;
        const bool unite = ClipTreeHasKind(*clip, GOTextClippingGroup::kKind);
        for (int32_t i = 0; i < group->GetMemberCount(); ++i) {
            const bool overlaps = ClipTreeOverlaps(quad, group->GetMember(i));
            if (unite && overlaps)
                return true;
            if (!unite && !overlaps)
                return false;
        }
        return !unite;
    }
    if (ClipTreeHasKind(*clip, GOClipText::kKind)) {
        if (GOClipText* text = dynamic_cast<GOClipText*>(clip))
            return ClipTextOverlaps(quad, *text);
        return false;
    }
    if (ClipTreeHasKind(*clip, GOClipPath::kKind)) {
        if (GOClipPath* path = dynamic_cast<GOClipPath*>(clip))
            return ClipPathOverlaps(quad, *path);
    }
    return false;
}
