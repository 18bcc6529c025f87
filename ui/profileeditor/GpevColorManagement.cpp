/*
 * Builds a scrollable page around an options pane that works on the colour-management data the
 * bridge returns for the tool. The pane exists only if there is a tool with such data; otherwise
 * mOptions stays null, and the later methods test for that. Lock changes arrive through Changed
 * and lead to UpdateEnabling, while Apply has the bridge store the data into the item.
 */
#include "ui/profileeditor/GpevColorManagement.h"

#include "profiles/items/GpetCMMDataProfile.h"
#include "profiles/items/GpetProfileCMMBridge.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovColorManagementPane.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/profileeditor/GpevEditorWindow.h"

#include <QVBoxLayout>

GpevColorManagement::GpevColorManagement(GpetProfileEditorTool* tool, QWidget* parent)
    : GpevProfilePane(tool, parent) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    if (tool) {
        GpetCMMDataProfile* data = GpetProfileCMMBridge::GetData(*tool);
        if (data) {
            mOptions = new GovColorManagementPane(data, nullptr, true, true, true);
            GMOvEditorSecurity::Instance().SetLockLevel(mOptions, kProfileLockReport);
            mOptions->setToolTip(GetLocalizedQStringWrapped(203753));
            layout->addWidget(mOptions);
        }
    }
    // Takes up the spare height, so the options stay at the top of the page.
    layout->addStretch(1);
    setWidget(content);
    setWidgetResizable(true);
    UpdateEnabling();
    GMOvEditorSecurity::Instance().Attach(this, 0);
}

GpevColorManagement::~GpevColorManagement() {
    // Detaching comes first, so no notification reaches a page being torn down. The pane is still
    // alive here, as Qt deletes child widgets after this body.
    GMOvEditorSecurity::Instance().Detach(this);
    if (mOptions)
        GMOvEditorSecurity::Instance().UnregisterWidget(mOptions);
}

bool GpevColorManagement::IsPersistent() {
    return true;
}

void GpevColorManagement::Apply() {
    if (GetTool())
        GpetProfileCMMBridge::StoreToItem(*GetTool());
}

void GpevColorManagement::Changed(GSubjectT<>*) {
    UpdateEnabling();
}

void GpevColorManagement::UpdateEnabling() {
    if (!mOptions)
        return;
    const GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    // The level that applies to the page is the window's: the options pane's own entry only
    // marks which bit guards it.
    const bool editable =
        security.MayEdit(this) || (security.GetLockLevel(this) & kProfileLockReport) == 0;
    mOptions->setEnabled(editable);
}
