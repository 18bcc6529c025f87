#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// The item's setting as the type its class stores under the key; false or 0 when the setting is
// missing or holds another type, which no writer of the class produces.
inline bool ReadBoolSetting(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const bool* value = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
    return value && *value;
}

inline int32_t ReadLongSetting(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    return value ? *value : 0;
}

inline double ReadDoubleSetting(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const double* value = stored ? GetValueAs<double>(stored->Get()) : nullptr;
    return value ? *value : 0.0;
}

// The empty text for a value that is not a text.
inline GString ReadTextSetting(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const GString* value = stored ? GetValueAs<GString>(stored->Get()) : nullptr;
    return value ? *value : GString();
}
