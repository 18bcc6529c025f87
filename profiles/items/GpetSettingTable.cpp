#include "profiles/items/GpetSettingTable.h"

#include "core/text/GString.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

void SetDefaultSettings(GpetProfileItem& item, const GpetSettingSpec* specs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GpetSettingSpec& spec = specs[i];
        switch (spec.mKind) {
        case GpetSettingSpec::kBool:
            item.SetSetting(spec.mKey, MakeSettingValue<bool>(spec.mDefault != 0));
            break;
        case GpetSettingSpec::kLong:
            item.SetSetting(spec.mKey, MakeSettingValue<int32_t>(int32_t(spec.mDefault)));
            break;
        case GpetSettingSpec::kDouble:
            item.SetSetting(spec.mKey, MakeSettingValue<double>(spec.mDefault));
            break;
        case GpetSettingSpec::kText:
            item.SetSetting(spec.mKey, MakeSettingValue<GString>(GString()));
            break;
        }
    }
}

void WriteTableSettings(const GpetProfileItem& item, const GOTaggedRecord& record,
                        const GpetSettingSpec* specs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GpetSettingSpec& spec = specs[i];
        switch (spec.mKind) {
        case GpetSettingSpec::kBool:
            record.WriteBool(spec.mKey, ReadBoolSetting(item, spec.mKey));
            break;
        case GpetSettingSpec::kLong:
            record.WriteLong(spec.mKey, ReadLongSetting(item, spec.mKey));
            break;
        case GpetSettingSpec::kDouble:
            record.WriteDouble(spec.mKey, ReadDoubleSetting(item, spec.mKey));
            break;
        case GpetSettingSpec::kText:
            record.WriteText(spec.mKey, ReadTextSetting(item, spec.mKey));
            break;
        }
    }
}

void ReadTableSettings(GpetProfileItem& item, const GOTaggedRecord& record,
                       const GpetSettingSpec* specs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const GpetSettingSpec& spec = specs[i];
        switch (spec.mKind) {
        case GpetSettingSpec::kBool: {
            bool value = false;
            if (!record.ReadBool(spec.mKey, value))
                value = false;
            item.SetSetting(spec.mKey, MakeSettingValue<bool>(value));
            break;
        }
        case GpetSettingSpec::kLong: {
            int32_t value = 0;
            if (!record.ReadLong(spec.mKey, value))
                value = 0;
            item.SetSetting(spec.mKey, MakeSettingValue<int32_t>(value));
            break;
        }
        case GpetSettingSpec::kDouble: {
            double value = 0.0;
            if (!record.ReadDouble(spec.mKey, value))
                value = 0.0;
            item.SetSetting(spec.mKey, MakeSettingValue<double>(value));
            break;
        }
        case GpetSettingSpec::kText: {
            GString value;
            if (!record.ReadText(spec.mKey, value))
                value = GString();
            item.SetSetting(spec.mKey, MakeSettingValue<GString>(value));
            break;
        }
        }
    }
}
