#pragma once

#include "model/GOObject.h"
#include "model/content/GOMarkable.h"

class GOContent;
class GOGroupIdMap;
class GOObjectKindSet;

// Base of everything that sits in a content: paths, texts, images, XObjects, shadings, marks,
// clipping objects, sub-paths, inline PostScript and unknown operators. It knows the content
// that owns it and tells that content about its changes.
class GOContentObject : public GOObject, public GOMarkable {
public:
    // Selection, user flags and level 0, a new empty marked-content state, no owner.
    GOContentObject();
    // Selection, user flags and level copied, the marked-content state shared, no owner.
    GOContentObject(const GOContentObject& other);
    // As the copy, with the marked-content state cloned with the strategy: for copies made by
    // Clone.
    GOContentObject(const GOContentObject& other, GOCloneStrategy& strategy);
    GOContentObject& operator=(const GOContentObject&) = delete;
    ~GOContentObject() override;

    // Kinds 1 and 12.
    const GOObjectKindSet& GetKindSet() const override;

    // Set by the content on every insertion, cleared on every removal.
    virtual void SetOwnerContent(GOContent* content);
    virtual GOContent* GetOwnerContent() const;
    // Marks the owning content changed; an object without an owner tells nobody.
    virtual void NotifyChanged();

    GOContent* GetOwner() const override;

    // The tag of the group markers ("TOLK:Group" levels whose dictionary names a "GroupID").
    static const char* const kGroupTag;
    // Gives every group marker of the object, of the members of a clipping group and of the
    // objects inside a form a fresh id: equal old ids get the same new marker from the map.
    void RenewGroupIDs(GOGroupIdMap& map);
    // Drops every marked-content level whose tag is not the group tag; a clipping group is left
    // alone.
    void StripMarkedContent();
    // Moves an object made in page space into the content being walked: its matrices (and those
    // of its clips, copied first when shared) are followed by the inverse of the walk's content
    // matrix. Nothing when that matrix is the identity or singular.
    void MapIntoCurrentContext();

private:
    GOContent* mOwner;
};
