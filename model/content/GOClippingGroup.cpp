#include "model/content/GOClippingGroup.h"

#include "core/containers/GTableIterator.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOMarkedContentState.h"

#include <algorithm>

namespace {

constexpr int32_t kGOClippingGroupTextClippingGroupKind = 49;
constexpr double kUnbounded = 1000000;

// Readers and the graphics state nest groups a level or two deep; a structure hundreds of
// levels deep, or one that holds itself, is damaged, and every walk into nested groups stops
// there instead of running out of stack.
constexpr int32_t kMaxNesting = 256;
thread_local int32_t tNesting = 0;

// The members of groups that die while an outer group releases its own wait here, so that a
// long chain of nested groups dies in one loop rather than one stack frame per level.
thread_local GTable<GSharedObject<GOClippingObject>>* tReleasing = nullptr;

bool IsGroup(const GOClippingObject* clip) {
    return clip->GetKindSet().Intersects(GOObjectKindSet(GOClippingGroup::kKind));
}

// Any group, text clipping groups included.
GOClippingGroup* AsGroup(GOClippingObject* clip) {
    return IsGroup(clip) ? dynamic_cast<GOClippingGroup*>(clip) : nullptr;
}

// A group that is no text clipping group: its members act as an intersection.
const GOClippingGroup* AsPlainGroup(const GOClippingObject* clip) {
    if (!IsGroup(clip) || clip->GetKindSet().Intersects(GOObjectKindSet(kGOClippingGroupTextClippingGroupKind)))
        return nullptr;
    return dynamic_cast<const GOClippingGroup*>(clip);
}

} // namespace

GOClippingGroup::NestingScope::NestingScope() {
    if (tNesting >= kMaxNesting)
        throw GOSimpleException(GAException::kGeneral);
    ++tNesting;
}

GOClippingGroup::NestingScope::~NestingScope() {
    --tNesting;
}

GOClippingGroup::GOClippingGroup(const GOClippingGroup& other, GOCloneStrategy& strategy)
    : GOClippingObject(other, strategy) {
    NestingScope scope;
    mMembers.Reserve(other.mMembers.GetCount());
    for (int32_t i = 0; i < other.mMembers.GetCount(); ++i) {
        // A new copy belongs to nobody until the handle takes it.
        const GSharedObject<GOClippingObject> copy(
            strategy.CloneClipState(other.mMembers[i].Get()));
        if (!copy.IsNull())
            mMembers.Append(copy);
    }
}

GOClippingGroup::~GOClippingGroup() {
    ReleaseMembers();
}

void GOClippingGroup::ReleaseMembers() {
    if (tReleasing) {
        try {
            tReleasing->AppendArray(mMembers.GetElements(), mMembers.GetCount());
        } catch (...) {
            // Without room to wait in, the members are released here, one level deeper.
        }
        mMembers.RemoveAll();
        return;
    }
    GTable<GSharedObject<GOClippingObject>> releasing;
    tReleasing = &releasing;
    try {
        releasing.AppendArray(mMembers.GetElements(), mMembers.GetCount());
    } catch (...) {
    }
    mMembers.RemoveAll();
    while (releasing.GetCount() > 0)
        releasing.RemoveLast();
    tReleasing = nullptr;
}

const GOObjectKindSet& GOClippingGroup::GetKindSet() const {
    static const GOObjectKindSet kinds = GOClippingObject::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOClippingGroup::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOClippingGroup>(*this, strategy);
}

void GOClippingGroup::Process(GOVisitor& visitor) {
    try {
        visitor.EnterClippingGroup(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    if (mMembers.GetCount() > 0)
        ProcessMembers(visitor);
    try {
        visitor.LeaveClippingGroup(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOClippingGroup::ProcessMembers(GOVisitor& visitor) {
    NestingScope scope;
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    Members answers;
    bool differs = false;
    {
        // The member being visited stays alive even when its visit removes it from the list.
        GSharedObject<GOClippingObject> member;
        GTableIterator it(mMembers);
        while (it.Next()) {
            member = mMembers[it.GetIndex()];
            GOClippingObject* answer = strategy.FirstVisitOfClipState(member.Get(), visitor);
            if (answer)
                answers.Append(GSharedObject<GOClippingObject>(answer));
            if (answer != member.Get())
                differs = true;
        }
    }
    if (!differs)
        return;
    mMembers = answers;
    NotifyChanged();
}

void GOClippingGroup::SetOwnerContent(GOContent* content) {
    if (content == GetOwnerContent())
        return;
    NestingScope scope;
    GOClippingObject::SetOwnerContent(content);
    for (int32_t i = mMembers.GetCount() - 1; i >= 0; --i)
        mMembers[i]->SetOwnerContent(content);
}

bool GOClippingGroup::Contains(const GOClippingObject* clip) const {
    if (!clip || clip == this)
        return true;
    NestingScope scope;
    if (AnyMemberContains(clip))
        return true;
    const GOClippingGroup* group = AsPlainGroup(clip);
    if (!group)
        return false;
    // Asking every member of the other group through all of this group's members would take
    // the product of the two sizes; what this group reaches is collected once instead.
    ClipSet reachable;
    CollectReachable(reachable);
    ClipSet proven;
    return ContainsAllMembers(*group, reachable, proven);
}

bool GOClippingGroup::AnyMemberContains(const GOClippingObject* clip) const {
    for (int32_t i = mMembers.GetCount() - 1; i >= 0; --i) {
        if (mMembers[i]->Contains(clip))
            return true;
    }
    return false;
}

// A member contains itself, and a plain group contains what its members contain: everything
// reached that way is contained without asking.
void GOClippingGroup::CollectReachable(ClipSet& reachable) const {
    NestingScope scope;
    for (int32_t i = mMembers.GetCount() - 1; i >= 0; --i) {
        const GOClippingObject* member = mMembers[i].Get();
        if (!reachable.insert(member).second)
            continue;
        if (const GOClippingGroup* nested = AsPlainGroup(member))
            nested->CollectReachable(reachable);
    }
}

bool GOClippingGroup::ContainsAllMembers(const GOClippingGroup& group, const ClipSet& reachable,
                                         ClipSet& proven) const {
    NestingScope scope;
    for (int32_t i = group.mMembers.GetCount() - 1; i >= 0; --i) {
        const GOClippingObject* member = group.mMembers[i].Get();
        if (member == this || reachable.count(member) > 0 || proven.count(member) > 0)
            continue;
        const GOClippingGroup* nested = AsPlainGroup(member);
        // A clip reached in no other way may still be contained by a member that answers in a
        // way of its own: the members are asked before the answer is no.
        if ((nested && ContainsAllMembers(*nested, reachable, proven)) ||
            AnyMemberContains(member)) {
            proven.insert(member);
            continue;
        }
        return false;
    }
    return true;
}

bool GOClippingGroup::IntersectsQuad(const GQuad& quad, bool fill) {
    NestingScope scope;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
        if (!mMembers[i]->IntersectsQuad(quad, fill))
            return false;
    }
    return true;
}

bool GOClippingGroup::MeetsPolygon(const GQuad& quad) {
    NestingScope scope;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
        if (!mMembers[i]->MeetsPolygon(quad))
            return false;
    }
    return true;
}

bool GOClippingGroup::HasClips() const {
    NestingScope scope;
    for (int32_t i = mMembers.GetCount() - 1; i >= 0; --i) {
        if (mMembers[i]->HasClips())
            return true;
    }
    return false;
}

bool GOClippingGroup::ContainsText() const {
    NestingScope scope;
    for (int32_t i = mMembers.GetCount() - 1; i >= 0; --i) {
        if (mMembers[i]->ContainsText())
            return true;
    }
    return false;
}

void GOClippingGroup::GetBBox(GRectBase<double>& box, int32_t space) {
    NestingScope scope;
    box = GRectBase<double>(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded);
    for (int32_t i = mMembers.GetCount() - 1; i >= 0; --i) {
        GRectBase<double> memberBox;
        mMembers[i]->GetBBox(memberBox, space);
        box.mX0 = std::max(box.mX0, memberBox.mX0);
        box.mY0 = std::max(box.mY0, memberBox.mY0);
        box.mX1 = std::min(box.mX1, memberBox.mX1);
        box.mY1 = std::min(box.mY1, memberBox.mY1);
        if (box.mX0 > box.mX1 || box.mY0 > box.mY1)
            box = GRectBase<double>();
    }
}

void GOClippingGroup::AddMember(GOClippingObject* clip, bool adopt) {
    if (!clip)
        return;
    // Held before anything can fail, so that a new clip nobody holds yet is not lost.
    const GSharedObject<GOClippingObject> held(clip);
    if (adopt)
        clip->SetOwnerContent(GetOwnerContent());
    mMembers.Append(held);
    NotifyChanged();
}

bool GOClippingGroup::RemoveMember(const GOClippingObject* clip) {
    NestingScope scope;
    for (int32_t i = mMembers.GetCount() - 1; i >= 0; --i) {
        GOClippingObject* member = mMembers[i].Get();
        if (member == clip) {
            mMembers.RemoveAt(i);
            NotifyChanged();
            return true;
        }
        if (GOClippingGroup* nested = AsGroup(member)) {
            if (nested->RemoveMember(clip))
                return true;
        }
    }
    return false;
}

GOClippingObject* GOClippingGroup::GetMember(int32_t index) {
    return mMembers[index].Get();
}

const GOClippingObject* GOClippingGroup::GetMember(int32_t index) const {
    return mMembers[index].Get();
}

void GOClippingGroup::SetMember(int32_t index, GOClippingObject* clip) {
    if (mMembers[index].Get() == clip)
        return;
    if (clip)
        mMembers[index] = clip;
    else
        mMembers.RemoveAt(index);
    NotifyChanged();
}

int32_t GOClippingGroup::GetMemberCount() const {
    return mMembers.GetCount();
}

void GOClippingGroup::ModifyMarkedContent(const GOMarkedContentLevels& levels) {
    NestingScope scope;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i)
        mMembers[i]->ModifyMarkedContent(levels);
}

void GOClippingGroup::SetMarkedContentState(const GSharedObject<GOMarkedContentState>& state) {
    NestingScope scope;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
        if (state.IsNull())
            mMembers[i]->SetMarkedContentState(state);
        else
            mMembers[i]->SetMarkedContentState(
                GSharedObject<GOMarkedContentState>(new GOMarkedContentState(state->GetLevels())));
    }
}
