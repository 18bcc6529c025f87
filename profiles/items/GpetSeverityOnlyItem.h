#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// An item without a fix and without settings of its own: only its severity is stored, and its
// summary is one check piece. The classes give their check visitors.
class GpetSeverityOnlyItem : public GpetProfileItem {
public:
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

protected:
    GpetSeverityOnlyItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                         int32_t checkTextID);

private:
    int32_t mCheckTextID;
};
