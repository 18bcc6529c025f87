#pragma once

#include "core/containers/GSet.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GAObject;

// Removes, wherever the walk meets them, the action dictionaries whose type is in the set. A
// removed action is not walked further, so its Next chain goes with it; the Next of a kept
// action is walked and cleaned in turn.
class GAVRemoveActions : public GAVisitor {
public:
    explicit GAVRemoveActions(const GSet<int32_t>& types);
    ~GAVRemoveActions() override;

    void VisitDict(const GADict& dict) override;
    void VisitArray(const GAArray& array) override;

    int32_t GetRemovedCount() const { return mRemoved; }

    // The action type of the object (0 Unknown to 26 RichMediaExecute), or -1 when it is no
    // action: a dictionary whose S is a name, of a known type or typed /Action. A Named action
    // whose N is a page-navigation name in the table takes that name's type.
    static int32_t ClassifyAction(const GAObject& object);

private:
    bool IsToRemove(const GAObject& object) const;

    GSet<int32_t> mTypes;
    int32_t mRemoved;
};
