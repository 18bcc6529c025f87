#include "actiontool/GmtDialogStates.h"

#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmtPreferences.h"

#include <cstdint>

static_assert(int32_t(GmtDialogStates::kNo) == int32_t(GfmtPreferences::kNo) &&
                  int32_t(GmtDialogStates::kAsk) == int32_t(GfmtPreferences::kAsk) &&
                  int32_t(GmtDialogStates::kYes) == int32_t(GfmtPreferences::kYes) &&
                  GmtDialogStates::kStateChangedMessage == GfmtPreferences::kStateChangedMessage,
              "the editors' answers and the file manager's are read, written and announced alike");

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

// The file manager's confirmations keep their answers the same way: one routine reads and
// writes both.
int32_t GmtDialogStates::Read(const GBuffer& key) {
    return GfmtPreferences::ReadDialogState(Group(), key);
}

void GmtDialogStates::Write(const GBuffer& key, int32_t state) {
    GfmtPreferences::WriteDialogState(Group(), key, state);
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
    Write(ExportActionListKey(), state);
}

void GmtDialogStates::SetExportProfileWithoutPassword(int32_t state) {
    Write(ExportProfileKey(), state);
}

void GmtDialogStates::SetRemoveNonEmptyRestrictionTabs(int32_t state) {
    Write(RemoveRestrictionTabsKey(), state);
}

bool GmtDialogStates::GetShowAllVariables() const {
    return GetPreferenceValue(Group(), ShowAllVariablesKey()) == GString("true");
}

void GmtDialogStates::SetShowAllVariables(bool showAll) {
    Write(ShowAllVariablesKey(), showAll ? kYes : kNo);
}
