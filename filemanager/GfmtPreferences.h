#pragma once

#include "core/localization/GTriState.h"

#include <cstdint>

class GBuffer;

// The remembered answers of the file-manager tools' confirmations, kept in the preferences
// (group "FileManagerTools_ControlPanelDialogStates") as "true", "false" or "ask". In the program
// a state is 2 (do it without asking), 0 (do not) or 1 (ask each time). The reading and writing
// of such a state is shared with the other editors' confirmations, which keep theirs in groups
// of their own.
class GfmtPreferences {
public:
    enum : int32_t { kNo = kTriStateNo, kAsk = kTriStateAsk, kYes = kTriStateYes };
    // The plain notification every store is announced with, for the dialogs' bound widgets.
    static constexpr int32_t kStateChangedMessage = 105;

    // Made on first use; deleted at the module's last exit.
    static GfmtPreferences& Instance();
    static void DeleteInstance();

    GfmtPreferences(const GfmtPreferences&) = delete;
    GfmtPreferences& operator=(const GfmtPreferences&) = delete;

    int32_t GetEditLotsOfFilesWarning() const;
    int32_t GetRemoveFromFavoritesWarning() const;
    int32_t GetUseLocalInstead() const;
    void SetEditLotsOfFilesWarning(int32_t state);
    void SetRemoveFromFavoritesWarning(int32_t state);
    void SetUseLocalInstead(int32_t state);

    // Only the exact texts "true" and "false" give 2 and 0; anything else, a missing value
    // included, asks.
    static int32_t ReadDialogState(const GBuffer& group, const GBuffer& key);
    // Stores "true" for 2, "false" for 0 and "ask" for anything else at the user's level, then
    // sends notification 105.
    static void WriteDialogState(const GBuffer& group, const GBuffer& key, int32_t state);

private:
    GfmtPreferences() = default;
};
