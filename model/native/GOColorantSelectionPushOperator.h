#pragma once

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "model/native/GOColorantSelectionOperator.h"

// Pushes whether the colorant is one of a set of names, compared as bytes. Holds its own copy
// of the set.
class GOColorantSelectionPushOperator : public GOColorantSelectionOperator {
public:
    explicit GOColorantSelectionPushOperator(const GSet<GBuffer>& names) : mNames(names) {}

    std::unique_ptr<GOColorantSelectionOperator> Clone() const override;
    void Apply(const GBuffer& name, GOSelectable& stack) const override;
    int32_t GetOperandCount() const override { return 0; }
    int32_t GetPopCount() const override { return 0; }

    const GSet<GBuffer>& GetNames() const { return mNames; }

private:
    GSet<GBuffer> mNames;
};
