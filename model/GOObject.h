#pragma once

#include "model/GOObjectBase.h"
#include "model/GOSelectable.h"
#include "model/GOUserFlags.h"

#include <memory>

class GOCloneStrategy;
class GOVisitor;

// The polymorphic root of documents, pages, contents, elements and resources. Both mix-in
// words start at zero; which copies take them over is decided by each family's copy.
class GOObject : public GOObjectBase, public GOSelectable, public GOUserFlags {
public:
    ~GOObject() override = default;
    const GOObjectKindSet& GetKindSet() const override = 0;
    // A new object of the same class.
    virtual std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const = 0;
    // Runs the visitor over this object and what it holds.
    virtual void Process(GOVisitor& visitor) = 0;
};
