#pragma once

#include "model/content/GOContent.h"

#include <cstdint>
#include <memory>

class GOAnnotationAppearance;

// The content of one appearance stream of an annotation, held by its GOAnnotationAppearance.
class GOAppearanceContent : public GOContent {
public:
    static constexpr int32_t kKind = 81;

    explicit GOAppearanceContent(GOAnnotationAppearance* appearance);
    // Children cloned with the strategy; no owner.
    GOAppearanceContent(const GOAppearanceContent& source, GOCloneStrategy& strategy);
    ~GOAppearanceContent() override;

    // Kinds 1, 5 and 81.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Entered and left through EnterContent and LeaveContent; their failures go to the
    // visitor's handler and the walk goes on.
    void Process(GOVisitor& visitor) override;
};
