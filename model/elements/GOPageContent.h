#pragma once

#include "model/content/GOContent.h"

#include <cstdint>
#include <memory>

class GOGraphicsState;
class GOPage;

// The content of a page, owned by the page.
class GOPageContent : public GOContent {
public:
    static constexpr int32_t kKind = 6;

    // Owned by the page's container part; none for null.
    explicit GOPageContent(GOPage* page);
    // Children cloned with the strategy; no owner.
    GOPageContent(const GOPageContent& source, GOCloneStrategy& strategy);
    ~GOPageContent() override;

    // Kinds 1, 5 and 6.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Entered and left around the children; exceptions of the visitor's Enter and Leave go to
    // its handler and the walk goes on.
    void Process(GOVisitor& visitor) override;

    // Re-points the owner (none for null).
    void SetPage(GOPage* page);
    // A page content starts from the default state.
    void GetInitialGraphicsState(GOGraphicsState& state);
};
