#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GtxTextInfo;

// The text items of one gathering, in the order the gatherer met them, and the orientation
// mode they were made with: 0 as drawn, 1 vertical texts moved, 2 horizontal texts turned.
class GtxTextInfoReport {
public:
    explicit GtxTextInfoReport(int32_t mode);
    GtxTextInfoReport(const GtxTextInfoReport&) = delete;
    GtxTextInfoReport& operator=(const GtxTextInfoReport&) = delete;
    virtual ~GtxTextInfoReport();

    // The report owns the item.
    void Append(GtxTextInfo* item);
    // Deletes the items from the last to the first.
    void DeleteAll();

    int32_t GetMode() const { return mMode; }
    int32_t GetCount() const { return mItems.GetCount(); }
    GtxTextInfo* GetItem(int32_t index) const { return mItems[index]; }
    const GTable<GtxTextInfo*>& GetItems() const { return mItems; }

private:
    GTable<GtxTextInfo*> mItems;
    int32_t mMode;
};
