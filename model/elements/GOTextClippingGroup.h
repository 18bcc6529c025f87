#pragma once

#include "model/content/GOClippingGroup.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;
class GOVisitor;

// The clip texts of one text object (BT ... ET) acting together: their glyphs clip as a union,
// so the area test and the box unite the members where a plain group intersects them. A graphics
// state never adds further clips to it: the next clip wraps it in a plain group.
class GOTextClippingGroup : public GOClippingGroup {
public:
    static constexpr int32_t kKind = 49;

    GOTextClippingGroup() = default;
    // The members are the strategy's clip states for the source's members, in order.
    GOTextClippingGroup(const GOTextClippingGroup& other, GOCloneStrategy& strategy);
    ~GOTextClippingGroup() override;

    // The clipping-group kinds and 49.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // EnterTextClippingGroup, every member through the strategy's clip-state visit, then
    // LeaveTextClippingGroup. Of the answers, clip texts are kept and text clipping groups give
    // their members in their place; anything else, and none, is dropped. When the kept clips
    // differ from the members, they become the members and the owner is told. A failure of
    // Enter or Leave goes to the visitor's exception handler; a failure inside a member passes
    // out and leaves the members as they were.
    void Process(GOVisitor& visitor) override;
    // None or this very group: the union of the members clips less than any one of them.
    bool Contains(const GOClippingObject* clip) const override;
    // Whether any member meets the quadrilateral, asked from the first; an empty group does not.
    using GOClippingObject::IntersectsQuad;
    bool IntersectsQuad(const GQuad& quad, bool fill) override;
    // Any member, asked from the first; an empty group does not.
    bool MeetsPolygon(const GQuad& quad) override;
    // The union of the members' boxes, from the last member to the first; members with the
    // zero box are left out, and a group without any other gives 0 0 0 0.
    void GetBBox(GRectBase<double>& box, int32_t space) override;

private:
    void ProcessTextMembers(GOVisitor& visitor);
};
