#include "ui/actionlisteditor/GmvModuleTexts.h"

#include "core/localization/GStringTable.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvVariablesOverviewPane.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"

#include <cstdint>

namespace {

const GStringTableBuiltInEntry kProfileKindTexts[] = {
    {210000, "New Ostrivo Preflight Profile"},
    {210004, "Please select an Ostrivo Preflight Profile"},
};

const GStringTableBuiltInEntry kActionHelpTexts[] = {
    {496532, "Add the selected Actions to your Favorites"},
};

} // namespace

void GmvRegisterModuleTexts() {
    GmvActionListEditorWindow::RegisterTexts();
    GmvAddActionPanel::RegisterTexts();
    GmvVariablesOverviewPane::RegisterTexts();
    RegisterProfileEditorTexts();
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kProfileKindTexts,
                        int32_t(sizeof kProfileKindTexts / sizeof kProfileKindTexts[0]), false);
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kActionHelpTexts,
                        int32_t(sizeof kActionHelpTexts / sizeof kActionHelpTexts[0]), false);
}
