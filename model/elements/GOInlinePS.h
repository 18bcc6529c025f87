#pragma once

#include "core/text/GBuffer.h"
#include "model/content/GOContentObject.h"

#include <cstdint>
#include <memory>

// Inline PostScript: the operand of a PS operator, kept as its bytes and never interpreted.
class GOInlinePS : public GOContentObject {
public:
    static constexpr int32_t kKind = 15;

    // A fresh content object (not selected, no flags, no marked content) holding the bytes.
    explicit GOInlinePS(const GBuffer& text);
    ~GOInlinePS() override;

    // The content object's kinds and 15.
    const GOObjectKindSet& GetKindSet() const override;
    // A fresh object with the same bytes: selection, flags and marked content stay behind.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;

    const GBuffer& GetText() const { return mText; }

protected:
    // No bytes.
    GOInlinePS() = default;

private:
    GBuffer mText;
};
