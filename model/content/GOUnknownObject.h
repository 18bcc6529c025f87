#pragma once

#include "model/content/GOContentObject.h"

// An operator the reader did not know. Inside a compatibility section ("BX" ... "EX") its
// compatibility level is the section's depth; outside one, where no reader may accept it, the
// level is 0 and its operands were skipped with it. Kept so that the checks of a content see it.
class GOUnknownObject : public GOContentObject {
public:
    GOUnknownObject() = default;
    GOUnknownObject(const GOUnknownObject& other) = default;
    ~GOUnknownObject() override;

    // The content-object kinds and 54.
    const GOObjectKindSet& GetKindSet() const override;
    // A copy sharing the marked-content state, with no owner.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Offers the object through VisitUnknownObject; a failure there goes to the visitor's
    // exception handler, which decides whether the walk goes on.
    void Process(GOVisitor& visitor) override;
};
