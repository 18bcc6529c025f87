/*
 * Gives the item tests a small concrete profile item whose settings can be defaulted, written to a
 * tagged record and read back. SetDefaults fills severity, count and scale in the inherited
 * setting store; WriteSettings takes the two numbers from there and ReadSettings puts them back.
 * WriteSettings dereferences both numbers without a test, so SetDefaults or a successful read has
 * to come first.
 */
#pragma once

// An item class of the tests' own: two numeric settings and two ICC profile settings under keys
// of its own, a class default of severity 1 (error) and stored version 2.

#include "profiles/items/GpetProfileItem.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstdint>

class TestItem : public GpetProfileItem {
public:
    enum : int32_t {
        kTypeID = 7,
        kNameID = 15002,
        kCountKey = 30001,
        kScaleKey = 30002,
        kSourceProfileKey = 30010,
        kTargetProfileKey = 30011,
    };

    TestItem() : GpetProfileItem(kTypeID, kNameID, 0, true, false) {}

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void SetDefaults() override {
        SetSetting(kSeverityKey, MakeSettingValue<int32_t>(kSeverityError));
        SetSetting(kCountKey, MakeSettingValue<int32_t>(5));
        SetSetting(kScaleKey, MakeSettingValue<double>(1.5));
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(kCountKey, *GetValueAs<int32_t>(GetSetting(kCountKey)->Get()));
        record.WriteDouble(kScaleKey, *GetValueAs<double>(GetSetting(kScaleKey)->Get()));
    }
    // A stored number replaces the setting only when its read reports success, so after
    // SetDefaults a record without kCountKey leaves the count at 5.
    void ReadSettings(const GOTaggedRecord& record) override {
        int32_t count = 0;
        if (record.ReadLong(kCountKey, count))
            SetSetting(kCountKey, MakeSettingValue<int32_t>(count));
        double scale = 0;
        if (record.ReadDouble(kScaleKey, scale))
            SetSetting(kScaleKey, MakeSettingValue<double>(scale));
        ReadICCProfileSetting(record, kSourceProfileKey);
        ReadICCProfileSetting(record, kTargetProfileKey);
    }

    void AppendSummary(GpetItemSummary&) const override {}

    int32_t GetSeverity() const { return *GetValueAs<int32_t>(GetSetting(kSeverityKey)->Get()); }
};
