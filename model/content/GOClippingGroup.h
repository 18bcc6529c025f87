#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOClippingObject.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

class GOCloneStrategy;
class GOContent;
class GOVisitor;

// Clips that act together as the intersection of their members: the successive "W n" clips a
// content stream sets up before it paints. Members are held by reference, in the order they
// were added, and groups nest. Like every clip a group is shared by the elements it clips and
// copied with MakeUnique before a holder changes it.
//
// The marked-content part is special: the group answers its own state, while changes to the
// state go to every member and leave the group's own alone.
//
// Nesting deeper than a few hundred groups, or a group that holds itself, is taken for a
// damaged structure: the operations that look into nested groups end with an exception there.
class GOClippingGroup : public GOClippingObject {
public:
    static constexpr int32_t kKind = 48;

    GOClippingGroup() = default;
    // The members are the strategy's clip states for the source's members, in order; a member
    // for which the strategy answers none is left out.
    GOClippingGroup(const GOClippingGroup& other, GOCloneStrategy& strategy);
    GOClippingGroup(const GOClippingGroup&) = delete;
    GOClippingGroup& operator=(const GOClippingGroup&) = delete;
    // Releases every member, last first.
    ~GOClippingGroup() override;

    // The clipping-object kinds and 48.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // EnterClippingGroup, every member through the strategy's clip-state visit, then
    // LeaveClippingGroup. When the strategy answers another clip for any member, the answers
    // (those that are not none) become the members and the owner is told. A failure of Enter or
    // Leave goes to the visitor's exception handler; a failure inside a member passes out and
    // leaves the members as they were.
    void Process(GOVisitor& visitor) override;
    // Passed to every member, last first; nothing when the content already is the owner.
    void SetOwnerContent(GOContent* content) override;

    // Whether an object clipped by this group is clipped by the given clip as well: the clip
    // is none or this group, a member contains it, or it is a plain group every one of whose
    // members this group contains.
    bool Contains(const GOClippingObject* clip) const override;
    // Whether every member meets the quadrilateral, asked from the first; an empty group does.
    using GOClippingObject::IntersectsQuad;
    bool IntersectsQuad(const GQuad& quad, bool fill) override;
    // Every member, asked from the first; an empty group does.
    bool MeetsPolygon(const GQuad& quad) override;
    // Whether any member says so, asked from the last.
    bool HasClips() const override;
    bool ContainsText() const override;
    // The intersection of the members' boxes, from -1000000 -1000000 1000000 1000000 and member
    // by member from the last; a step whose result is empty gives 0 0 0 0 and the next member
    // goes on from there.
    void GetBBox(GRectBase<double>& box, int32_t space) override;

    // Appends the clip with a reference of the group's own; with adopt, the clip's owner
    // becomes the group's owner first. None adds nothing: no clip clips nothing away.
    virtual void AddMember(GOClippingObject* clip, bool adopt);
    // Removes the last member that is the clip, looking into nested groups from the last
    // member to the first; a nested group that becomes empty stays. False, and nothing told to
    // the owner, when the clip is nowhere.
    virtual bool RemoveMember(const GOClippingObject* clip);
    // 0 <= index < count.
    virtual GOClippingObject* GetMember(int32_t index);
    virtual const GOClippingObject* GetMember(int32_t index) const;
    // Puts the clip in place of the member at the index (0 <= index < count); nothing when it
    // already is that member. None removes the member, as a clip-state visit that answers none
    // does.
    virtual void SetMember(int32_t index, GOClippingObject* clip);
    virtual int32_t GetMemberCount() const;

    // GetMarkedContent and GetMarkedContentState answer the group's own state. Every member
    // gets the levels; the group's own state stays.
    void ModifyMarkedContent(const GOMarkedContentLevels& levels) override;
    // Every member gets a state of its own holding the state's levels; the group's own stays.
    void SetMarkedContentState(const GSharedObject<GOMarkedContentState>& state) override;

    // One level of a walk into nested groups; a walk deeper than the bound ends with an
    // exception when the next level is entered. Subclasses and other code that walk members
    // hold one per level.
    class NestingScope {
    public:
        NestingScope();
        ~NestingScope();
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;
    };

protected:
    using Members = GTable<GSharedObject<GOClippingObject>>;

    // The members for subclasses that walk them with a live iterator or put a new list in place.
    Members& GetMemberList() { return mMembers; }
    const Members& GetMemberList() const { return mMembers; }

private:
    using ClipSet = std::unordered_set<const GOClippingObject*>;

    bool AnyMemberContains(const GOClippingObject* clip) const;
    // The clips this group reaches through its members and their plain nested groups.
    void CollectReachable(ClipSet& reachable) const;
    // Whether this group contains every member of the plain group, given what it reaches.
    bool ContainsAllMembers(const GOClippingGroup& group, const ClipSet& reachable,
                            ClipSet& proven) const;
    void ProcessMembers(GOVisitor& visitor);
    void ReleaseMembers();

    Members mMembers;
};
