#pragma once

#include "model/GOObject.h"
#include "model/content/GOMarkable.h"

class GOContent;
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

private:
    GOContent* mOwner;
};
