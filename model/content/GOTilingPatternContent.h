#pragma once

#include "model/content/GOContent.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GOGraphicsState;

// The content of a tiling pattern cell; coloured when the pattern paints colours of its own
// ("PaintType" 1), otherwise a stencil painted in the colour of the operator that selects it.
class GOTilingPatternContent : public GOContent {
public:
    static constexpr int32_t kKind = 9;

    // The coloured flag is read from the pattern's stream or dictionary.
    explicit GOTilingPatternContent(GOContainer* container, const GAObject& pattern = GAObject());
    // The coloured flag copied.
    GOTilingPatternContent(const GOTilingPatternContent& source, GOCloneStrategy& strategy);
    ~GOTilingPatternContent() override;

    // Kinds 1, 5 and 9.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Entered and left through the tiling-pattern operations of the visitor; their failures go
    // to the visitor's handler and the walk goes on.
    void Process(GOVisitor& visitor) override;

    // The container's initial state; the process-wide default without a container.
    virtual void GetInitialGraphicsState(GOGraphicsState& state);
    virtual bool IsColored() const { return mColored; }

private:
    bool mColored;
};
