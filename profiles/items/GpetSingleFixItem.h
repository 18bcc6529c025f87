#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// An item whose only own setting is its fix switch (a bool, default off), stored under its own
// key, and whose summary is one check piece and, with the fix on, one fix piece. The classes
// give their check visitors; the fix slot throws while the fix is on and no fix visitors are
// made.
class GpetSingleFixItem : public GpetProfileItem {
public:
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetFixKey() const { return mFixKey; }

protected:
    GpetSingleFixItem(int32_t typeID, int32_t nameID, int32_t descriptionID, int32_t fixKey,
                      int32_t checkTextID, int32_t fixTextID);

private:
    int32_t mFixKey;
    int32_t mCheckTextID;
    int32_t mFixTextID;
};
