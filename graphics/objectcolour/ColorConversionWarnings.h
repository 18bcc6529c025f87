#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

// One entry of the colour message list.
struct ColorConversionWarning {
    int32_t mMessageId;
    int32_t mDetail;
};

// The process-wide list of what colour look-ups could not do, made on first use and only ever
// appended to; colour inventories report the message of the last entry. Main thread only.
class ColorConversionWarnings {
public:
    // "Invalid ICC profile was found".
    static constexpr int32_t kInvalidICCProfile = 1200010;
    // Details of kInvalidICCProfile: no engine space (nor profile) could be made for an
    // ICCBased space, or its profile is missing or has no usable colour kind (so that its
    // description cannot be read either).
    static constexpr int32_t kNoEngineSpace = 0;
    static constexpr int32_t kNoDescription = 1;

    static ColorConversionWarnings& Instance();

    void Append(int32_t messageId, int32_t detail);
    int32_t GetCount() const { return mEntries.GetCount(); }
    const ColorConversionWarning& GetAt(int32_t index) const { return mEntries[index]; }
    // The last entry; false when the list is empty.
    bool GetLast(ColorConversionWarning& out) const;

private:
    ColorConversionWarnings() = default;

    GTable<ColorConversionWarning> mEntries;
};
