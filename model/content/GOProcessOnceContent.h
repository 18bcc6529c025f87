#pragma once

#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"

#include <cstdint>
#include <memory>

// A content that keeps nothing: every object appended to it is processed by the visitor at
// once and then deleted, so that a page or form can be visited while it is read without
// building its object list. Made on the stack for one visit.
class GOProcessOnceContent : public GOContent {
public:
    static constexpr int32_t kKind = 11;

    // Kinds 1, 5 and 11, with 6 for a page's container (kind 3) or 7 for a form's (kind 28);
    // empty for any other container.
    GOProcessOnceContent(GOContainer* container, GOVisitor& visitor);
    // Kind set and visitor copied.
    GOProcessOnceContent(const GOProcessOnceContent& source, GOCloneStrategy& strategy);
    ~GOProcessOnceContent() override;

    const GOObjectKindSet& GetKindSet() const override { return mKinds; }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Nothing: the objects were processed as they came.
    void Process(GOVisitor& visitor) override;
    // Processes the object with the visitor and deletes it, also when processing fails; the
    // object gets no owner and the content is not marked changed.
    void Append(std::unique_ptr<GOContentObject> object) override;

    GOVisitor& GetVisitor() const { return *mVisitor; }

private:
    GOObjectKindSet mKinds;
    GOVisitor* mVisitor;
};
