#pragma once

#include "core/geometry/GRectBase.h"
#include "model/content/GOContentObject.h"

#include <cstdint>

class GOPathBase;

// One sub-path of a path.
class GOSubPath : public GOContentObject {
public:
    GOSubPath() = default;
    // A copy belongs to no path.
    GOSubPath(const GOSubPath& other) : GOContentObject(other) {}
    ~GOSubPath() override = default;

    // The sub-path's extent in the spaces of GOElement::GetBBox.
    virtual void GetBBox(GRectBase<double>& box, int32_t space) = 0;

    // The geometry part of the path or clip path that holds this sub-path; null for a sub-path
    // not placed in one. Set by the path when it takes the sub-path in.
    GOPathBase* GetOwnerPath() const { return mOwnerPath; }
    void SetOwnerPath(GOPathBase* owner) { mOwnerPath = owner; }

private:
    GOPathBase* mOwnerPath = nullptr;
};
