#pragma once

#include "core/containers/GTable.h"
#include "core/localization/GLocalizedMessage.h"

#include <cstdint>

// Pieces of an item's description, each built in the language asked for when it is shown.
class GpetMessageList {
public:
    int32_t GetCount() const { return mMessages.GetCount(); }
    const GLocalizedMessage& At(int32_t index) const { return mMessages[index]; }
    void Add(const GLocalizedMessage& message) { mMessages.Append(message); }
    void InsertAt(int32_t index, const GLocalizedMessage& message) {
        mMessages.InsertAt(index, message);
    }

private:
    GTable<GLocalizedMessage> mMessages;
};

// What an item checks and what its fix does, as the profile editor and reports describe it.
struct GpetItemSummary {
    GpetMessageList mCheckPieces;
    GpetMessageList mFixPieces;
    // Shown between the check and the fix pieces.
    GLocalizedMessage mSeparator;
};
