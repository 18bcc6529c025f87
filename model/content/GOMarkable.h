#pragma once

#include "core/memory/GSharedObject.h"
#include "model/content/GOMarkedContentState.h"

#include <cstdint>

class GOCloneStrategy;
class GOContent;

// The marked-content part of a content object: the nesting of "BMC"/"BDC" sections it was read
// in, held as a shared state, and the number of "BX" sections open around it. Changes go to the
// content that owns the object, so that the content is written back.
class GOMarkable {
public:
    // A new empty state and level 0.
    GOMarkable();
    // Shares the source's state.
    GOMarkable(const GOMarkable& other);
    // The source's level and its state cloned with the strategy.
    GOMarkable(const GOMarkable& other, GOCloneStrategy& strategy);
    GOMarkable& operator=(const GOMarkable&) = delete;
    virtual ~GOMarkable();

    virtual const GOMarkedContentLevels& GetMarkedContent() const;
    // Copy on write: a state shared with other objects is left to them and this object gets a
    // state of its own; a state held only here is changed in place.
    virtual void ModifyMarkedContent(const GOMarkedContentLevels& levels);
    virtual GSharedObject<GOMarkedContentState> GetMarkedContentState() const;
    // A null state stands for no nesting: the part never holds none.
    virtual void SetMarkedContentState(const GSharedObject<GOMarkedContentState>& state);
    virtual void SetCompatibilityLevel(int32_t level);
    virtual int32_t GetCompatibilityLevel() const;
    // The content whose child this object is, or null.
    virtual GOContent* GetOwner() const = 0;

private:
    void NotifyOwner();

    GSharedObject<GOMarkedContentState> mState;
    int32_t mCompatibilityLevel;
};
