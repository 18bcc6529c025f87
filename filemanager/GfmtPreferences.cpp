/*
 * Reads and writes the three-way answers of confirmation dialogs as preference texts. The object
 * holds no answers itself: each getter reads the preferences again and each setter writes through
 * at once, both by way of the two static functions, which take any group and key.
 */
#include "filemanager/GfmtPreferences.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

namespace {

const GBuffer& GfmtPreferencesGroup() {
    // Built on the first call, so the name does not depend on the order in which static objects of
    // different files are initialised. The same holds for the keys below.
    static const GBuffer group("FileManagerTools_ControlPanelDialogStates");
    return group;
}

const GBuffer& EditLotsOfFilesKey() {
    static const GBuffer key("EditLotsOfFilesWarning");
    return key;
}

const GBuffer& RemoveFromFavoritesKey() {
    static const GBuffer key("RemoveFromFavoritesWarning");
    return key;
}

const GBuffer& UseLocalInsteadKey() {
    static const GBuffer key("UseLocalInstead");
    return key;
}

// Gives the pointer by reference, so that Instance and DeleteInstance can both assign the one
// variable.
GfmtPreferences*& ThePreferences() {
    static GfmtPreferences* preferences = nullptr;
    return preferences;
}

} // namespace

GfmtPreferences& GfmtPreferences::Instance() {
    if (ThePreferences() == nullptr)
        ThePreferences() = new GfmtPreferences();
    return *ThePreferences();
}

void GfmtPreferences::DeleteInstance() {
    delete ThePreferences();
    // Reset so that a later Instance makes a new object; references obtained before the deletion
    // are no longer valid.
    ThePreferences() = nullptr;
}

int32_t GfmtPreferences::ReadDialogState(const GBuffer& group, const GBuffer& key) {
    const GString& value = GetPreferenceValue(group, key);
    if (value == GString("true"))
        return kYes;
    if (value == GString("false"))
        return kNo;
    return kAsk;
}

void GfmtPreferences::WriteDialogState(const GBuffer& group, const GBuffer& key, int32_t state) {
    // A state out of range is not kept: 7 is stored as "ask" and reads back as 1.
    const char* text = state == kYes ? "true" : (state == kNo ? "false" : "ask");
    SetPreference(kPrefLevelUser, group, key, text);
    // Sent after the store, so a listener that reads the state gets the new value.
    GSignal<GEmptyMessage>::Get(kStateChangedMessage)->Send(GEmptyMessage());
}

int32_t GfmtPreferences::GetEditLotsOfFilesWarning() const {
    return ReadDialogState(GfmtPreferencesGroup(), EditLotsOfFilesKey());
}

int32_t GfmtPreferences::GetRemoveFromFavoritesWarning() const {
    return ReadDialogState(GfmtPreferencesGroup(), RemoveFromFavoritesKey());
}

int32_t GfmtPreferences::GetUseLocalInstead() const {
    return ReadDialogState(GfmtPreferencesGroup(), UseLocalInsteadKey());
}

void GfmtPreferences::SetEditLotsOfFilesWarning(int32_t state) {
    WriteDialogState(GfmtPreferencesGroup(), EditLotsOfFilesKey(), state);
}

void GfmtPreferences::SetRemoveFromFavoritesWarning(int32_t state) {
    WriteDialogState(GfmtPreferencesGroup(), RemoveFromFavoritesKey(), state);
}

void GfmtPreferences::SetUseLocalInstead(int32_t state) {
    WriteDialogState(GfmtPreferencesGroup(), UseLocalInsteadKey(), state);
}
