#pragma once

#include "core/containers/GDict.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Counts the action dictionaries of the walk by type. A dictionary typed as anything but
// /Action is no action here; an unknown S counts as type 0 only under /Type /Action.
class GAVCountActionsByType : public GAVisitor {
public:
    GAVCountActionsByType();
    ~GAVCountActionsByType() override;

    void VisitDict(const GADict& dict) override;

    // 0 when the type never occurred.
    int32_t CountOf(int32_t index) const;
    const GDict<int32_t, int32_t>& GetCounts() const { return mCounts; }
    int32_t GetTotal() const { return mTotal; }

private:
    GDict<int32_t, int32_t> mCounts;
    int32_t mTotal;
};
