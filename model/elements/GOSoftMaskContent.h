#pragma once

#include "model/content/GOContent.h"

#include <cstdint>
#include <memory>

class GOGraphicsState;
class GOSoftMaskDict;

// The content of a soft mask's group form, owned by the soft mask. Elements lead a walk into
// it through their soft mask; a change inside it marks the content that painted the element
// as changed too.
class GOSoftMaskContent : public GOContent {
public:
    static constexpr int32_t kKind = 10;

    // An empty content owned by the soft mask's container part (none for null).
    explicit GOSoftMaskContent(GOSoftMaskDict* softMask);
    // Children cloned with the strategy; no owner.
    GOSoftMaskContent(const GOSoftMaskContent& source, GOCloneStrategy& strategy);
    ~GOSoftMaskContent() override;

    // Kinds 1, 5 and 10.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Entered and left around the children; exceptions of the visitor's Enter and Leave go to
    // its handler and the walk goes on.
    void Process(GOVisitor& visitor) override;
    // While tracking: this content, and the nearest different content below it on the
    // context stacks' content stack.
    void SetChanged() override;

    // The state the owner starts it from, else the default state.
    void GetInitialState(GOGraphicsState& state);
};
