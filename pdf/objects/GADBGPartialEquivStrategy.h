#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAPartialEquivalenceStrategy.h"

#include <cstdint>

// The partial strategy that keeps the path of the running comparison, one step per key or
// index, so that a failed comparison can say where the objects differ.
class GADBGPartialEquivStrategy : public GAPartialEquivalenceStrategy {
public:
    GADBGPartialEquivStrategy();
    ~GADBGPartialEquivStrategy() override;

    // Every step followed by one space.
    void GetPath(GBuffer& out) override;
    void PushKey(const GName& key) override;
    void PopKey() override;
    void PushIndex(int32_t index) override;
    void PopIndex() override;

private:
    GTable<GBuffer> mPath;
};
