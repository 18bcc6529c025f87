/*
 * Visits, tests and measures clips that act as a union. Process hands the members to the visitor's
 * strategy and rebuilds the list from its answers, while the area tests stop at the first member
 * hit and the box grows over the members. All of them work on the member list inherited from
 * GOClippingGroup, each under a NestingScope.
 */
#include "model/elements/GOTextClippingGroup.h"

#include "core/containers/GTableIterator.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOClipText.h"

#include <algorithm>

namespace {

// An exact comparison: only four plain zeros count as no box, so a flat box elsewhere, such as 5 5
// 5 9, still takes part in the union.
bool TextGroupIsZeroBox(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

bool TextGroupHasKind(const GOClippingObject* clip, int32_t kind) {
    return clip->GetKindSet().Intersects(GOObjectKindSet(kind));
}

} // namespace

GOTextClippingGroup::GOTextClippingGroup(const GOTextClippingGroup& other,
                                         GOCloneStrategy& strategy)
    : GOClippingGroup(other, strategy) {}

GOTextClippingGroup::~GOTextClippingGroup() = default;

const GOObjectKindSet& GOTextClippingGroup::GetKindSet() const {
    static const GOObjectKindSet kinds = GOClippingGroup::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOTextClippingGroup::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOTextClippingGroup>(*this, strategy);
}

// Enter and Leave are guarded separately, so when the handler returns after a failed Enter, the
// members are still visited and Leave is still called. An exception from a member skips Leave.
void GOTextClippingGroup::Process(GOVisitor& visitor) {
    try {
        visitor.EnterTextClippingGroup(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    if (GetMemberCount() > 0)
        ProcessTextMembers(visitor);
    try {
        visitor.LeaveTextClippingGroup(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// Answers are gathered in a list of their own and assigned only after the last visit, which is
// what leaves the members untouched when a visit throws.
void GOTextClippingGroup::ProcessTextMembers(GOVisitor& visitor) {
    NestingScope scope;
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    Members& members = GetMemberList();
    Members kept;
    {
        // The member being visited stays alive even when its visit removes it from the list.
        GSharedObject<GOClippingObject> member;
        GTableIterator it(members);
        while (it.Next()) {
            member = members[it.GetIndex()];
            const GSharedObject<GOClippingObject> answer(
                strategy.FirstVisitOfClipState(member.Get(), visitor));
            if (answer.IsNull())
                continue;
            if (TextGroupHasKind(answer.Get(), GOClipText::kKind)) {
                kept.Append(answer);
                continue;
            }
            // A nested text clipping group is flattened: its members stand in its place.
            auto* nested = TextGroupHasKind(answer.Get(), kKind)
                               ? dynamic_cast<GOClippingGroup*>(answer.Get())
                               : nullptr;
            if (nested == nullptr)
                continue;
            // Only one level is opened, and the inner members are taken as they stand, without a
            // visit from here: answers A and a group of B and C give A, B, C.
            for (int32_t i = 0; i < nested->GetMemberCount(); ++i)
                kept.Append(GSharedObject<GOClippingObject>(nested->GetMember(i)));
        }
    }
    // Compared by identity and position, so an equal but distinct clip or a changed order counts
    // as a difference. Members A, B with answers A and none give one kept clip against two, and
    // the owner is notified; an unchanged list causes no notification.
    bool differs = kept.GetCount() != members.GetCount();
    for (int32_t i = 0; !differs && i < kept.GetCount(); ++i)
        differs = kept[i].Get() != members[i].Get();
    if (!differs)
        return;
    members = kept;
    NotifyChanged();
}

bool GOTextClippingGroup::Contains(const GOClippingObject* clip) const {
    return clip == nullptr || clip == this;
}

bool GOTextClippingGroup::IntersectsQuad(const GQuad& quad, bool fill) {
    NestingScope scope;
    Members& members = GetMemberList();
    for (int32_t i = 0; i < members.GetCount(); ++i) {
        if (members[i]->IntersectsQuad(quad, fill))
            return true;
    }
    return false;
}

// As in IntersectsQuad, one hit settles the answer for a union, and later members are not asked.
bool GOTextClippingGroup::MeetsPolygon(const GQuad& quad) {
    NestingScope scope;
    Members& members = GetMemberList();
    for (int32_t i = 0; i < members.GetCount(); ++i) {
        if (members[i]->MeetsPolygon(quad))
            return true;
    }
    return false;
}

void GOTextClippingGroup::GetBBox(GRectBase<double>& box, int32_t space) {
    NestingScope scope;
    Members& members = GetMemberList();
    box = GRectBase<double>();
    // The starting box is itself 0 0 0 0, so the first real box must replace it, not be united
    // with it. Otherwise a lone member at 100 100 200 200 would give 0 0 200 200; skipping zero
    // boxes prevents the same stretch to the origin.
    bool any = false;
    for (int32_t i = members.GetCount() - 1; i >= 0; --i) {
        GRectBase<double> memberBox;
        members[i]->GetBBox(memberBox, space);
        if (TextGroupIsZeroBox(memberBox))
            continue;
        if (!any) {
            box = memberBox;
            any = true;
            continue;
        }
        box.mX0 = std::min(box.mX0, memberBox.mX0);
        box.mY0 = std::min(box.mY0, memberBox.mY0);
        box.mX1 = std::max(box.mX1, memberBox.mX1);
        box.mY1 = std::max(box.mY1, memberBox.mY1);
    }
}
