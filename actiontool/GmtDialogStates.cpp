/*
 * Stores the answers to confirmation questions as user preferences and reads them back. The public
 * getters and setters pair a key with Read or Write: StateText turns a state into text, and Read
 * turns the text into a state again. Nothing is cached here, so each getter asks the preferences
 * anew, and a setter signals its listeners only after the preference has been set.
 */
#include "actiontool/GmtDialogStates.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

namespace {

const GBuffer& Group() {
    static const GBuffer group("ControlPanelDialogStates");
    return group;
}

const GBuffer& ExportActionListKey() {
    static const GBuffer key("AllowedToExportActionListWithoutPassword");
    return key;
}

const GBuffer& ExportProfileKey() {
    static const GBuffer key("AllowedToExportPDFProfileWithoutPassword");
    return key;
}

const GBuffer& RemoveRestrictionTabsKey() {
    static const GBuffer key("AllowedToRemoveRestrictionTabsThatAreNotEmpty");
    return key;
}

const GBuffer& ShowAllVariablesKey() {
    static const GBuffer key("ShowAllVariables");
    return key;
}

// A state outside the three known values, such as 7, is stored as "ask" and so reads back as 1.
const char* StateText(int32_t state) {
    if (state == GmtDialogStates::kNo)
        return "false";
    return state == GmtDialogStates::kYes ? "true" : "ask";
}

// Instance and DeleteInstance both change the pointer through this reference; setting it to null
// after the delete lets a later Instance call make a new object.
GmtDialogStates*& TheStates() {
    static GmtDialogStates* states = nullptr;
    return states;
}

} // namespace

GmtDialogStates& GmtDialogStates::Instance() {
    if (TheStates() == nullptr)
        TheStates() = new GmtDialogStates();
    return *TheStates();
}

void GmtDialogStates::DeleteInstance() {
    delete TheStates();
    TheStates() = nullptr;
}

int32_t GmtDialogStates::Read(const GBuffer& key) {
    const GString& value = GetPreferenceValue(Group(), key);
    if (value == GString("true"))
        return kYes;
    if (value == GString("false"))
        return kNo;
    return kAsk;
}

void GmtDialogStates::Write(const GBuffer& key, const char* text) {
    SetPreference(kPrefLevelUser, Group(), key, text);
    GSignal<GEmptyMessage>::Get(kStateChangedMessage)->Send(GEmptyMessage());
}

int32_t GmtDialogStates::GetExportActionListWithoutPassword() const {
    return Read(ExportActionListKey());
}

int32_t GmtDialogStates::GetExportProfileWithoutPassword() const {
    return Read(ExportProfileKey());
}

int32_t GmtDialogStates::GetRemoveNonEmptyRestrictionTabs() const {
    return Read(RemoveRestrictionTabsKey());
}

void GmtDialogStates::SetExportActionListWithoutPassword(int32_t state) {
    Write(ExportActionListKey(), StateText(state));
}

void GmtDialogStates::SetExportProfileWithoutPassword(int32_t state) {
    Write(ExportProfileKey(), StateText(state));
}

void GmtDialogStates::SetRemoveNonEmptyRestrictionTabs(int32_t state) {
    Write(RemoveRestrictionTabsKey(), StateText(state));
}

bool GmtDialogStates::GetShowAllVariables() const {
    // Only the exact text "true" turns this on; any other text counts as off, where Read would
    // answer kAsk.
    return GetPreferenceValue(Group(), ShowAllVariablesKey()) == GString("true");
}

void GmtDialogStates::SetShowAllVariables(bool showAll) {
    Write(ShowAllVariablesKey(), showAll ? "true" : "false");
}
