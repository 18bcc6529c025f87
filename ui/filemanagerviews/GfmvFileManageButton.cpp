/*
 * Builds the button's popup menu once from the flags word and greys its actions out as the
 * selection changes. Each action carries its command id as data, which serves both the enable test
 * and the dispatch to the executor the button owns. The selection is observed only between Attach
 * and Detach, and the constructor ends attached.
 */
#include "ui/filemanagerviews/GfmvFileManageButton.h"

#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvViewHooks.h"

#include <QIcon>
#include <QMenu>

namespace {

constexpr int32_t kGfmvFileManageButtonManageText = 11024100;
constexpr int32_t kNewText = 11024117;
constexpr int32_t kImportExportText = 11024219;

// The bit's position: commands are single bits from 0x1 upwards.
int CommandSlot(int32_t command) {
    // Command 0x40 gives slot 6, and kRefresh, 0x40000, gives 18, the last index of mActions. A
    // value that is no single bit, such as 0 or 0x3, runs on to 31, so callers have to compare the
    // result with kCommandCount. Testing slot first keeps 1 from being shifted into the sign bit.
    int slot = 0;
    while (slot < 31 && (int32_t(1) << slot) != command)
        ++slot;
    return slot;
}

} // namespace

GfmvFileManageButton::GfmvFileManageButton(const QIcon& icon, GfmFileManagerSet* set, int32_t flags,
                                           QWidget* parent)
    : QToolButton(parent), mMenu(new QMenu(this)), mSet(set), mFlags(flags),
      mExecutor(new GfmvFileDatabaseToolClient(set, flags, this)), mAttached(false) {
    GfmvInstallViewHooks();
    setIcon(icon);
    setIconSize(QSize(kWidth, kHeight));
    setFixedSize(kWidth, kHeight);
    setStyleSheet(
        QStringLiteral("QToolButton { border: none } QToolButton::menu-indicator { width: 0px }"));
    setToolTip(GetLocalizedQString(kGfmvFileManageButtonManageText));
    setPopupMode(InstantPopup);
    setMenu(mMenu);
    // The menu has to exist before Attach, which sets the enabled state of the actions stored
    // here.
    BuildMenu();
    Attach();
}

GfmvFileManageButton::~GfmvFileManageButton() {
    Detach();
}

QAction* GfmvFileManageButton::GetCommandAction(int32_t command) const {
    const int slot = CommandSlot(command);
    // An id outside the table gives null too: kMultipleSelection, 0x800000, has slot 23.
    return slot < kCommandCount ? mActions[slot] : nullptr;
}

void GfmvFileManageButton::AddCommand(QMenu& menu, int32_t command) {
    if ((mFlags & command) == 0)
        return;
    QAction* action =
        menu.addAction(GetLocalizedQString(GfmvFileDatabaseToolClient::TextIdOf(command)));
    action->setData(command);
    connect(action, &QAction::triggered, this, &GfmvFileManageButton::ContextCommand);
    // The slot is used without a range check, so the command must be one of the single bits from
    // kEdit to kRefresh.
    mActions[CommandSlot(command)] = action;
}

void GfmvFileManageButton::AddGroup(std::initializer_list<int32_t> commands, int32_t titleId) {
    // Counts the commands of the group that the flags allow. Two or more share a submenu under the
    // title; a single one goes straight into the main menu. With kImport and kExport set both sit
    // in the submenu, with kImport alone it is a plain entry.
    int present = 0;
    for (int32_t command : commands) {
        if ((mFlags & command) != 0)
            ++present;
    }
    QMenu* target = mMenu;
    if (present >= 2)
        target = mMenu->addMenu(GetLocalizedQString(titleId));
    for (int32_t command : commands)
        AddCommand(*target, command);
}

void GfmvFileManageButton::BuildMenu() {
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kEdit);
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kRename);
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kShowProperties);
    mMenu->addSeparator();
    // Without a favorites folder the action is not created even when its flag is set, so its slot
    // stays null.
    if (mSet->GetFavorites() && mSet->GetFavorites()->HasFolder())
        AddCommand(*mMenu, GfmvFileDatabaseToolClient::kAddToFavorites);
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kMoveUp);
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kMoveDown);
    mMenu->addSeparator();
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kDuplicate);
    AddGroup({GfmvFileDatabaseToolClient::kNew, GfmvFileDatabaseToolClient::kNewFrom,
              GfmvFileDatabaseToolClient::kNewFromSelected,
              GfmvFileDatabaseToolClient::kNewFromFile, GfmvFileDatabaseToolClient::kNewGroup,
              GfmvFileDatabaseToolClient::kNewDatabase},
             kNewText);
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kRemove);
    AddGroup({GfmvFileDatabaseToolClient::kImport, GfmvFileDatabaseToolClient::kImportGroup,
              GfmvFileDatabaseToolClient::kExport, GfmvFileDatabaseToolClient::kExportGroup},
             kImportExportText);
    AddCommand(*mMenu, GfmvFileDatabaseToolClient::kRefresh);
}

void GfmvFileManageButton::UpdateCommandStates() {
    for (QAction* action : mActions) {
        // Slots stay null for commands that BuildMenu left out.
        if (!action)
            continue;
        const int32_t command = action->data().toInt();
        // Refresh does not depend on the selection, so it stays enabled without asking the
        // executor.
        action->setEnabled(command == GfmvFileDatabaseToolClient::kRefresh ||
                           mExecutor->IsCommandEnabled(command));
    }
}

void GfmvFileManageButton::Attach() {
    mSet->GetSelection()->Attach(this, 0);
    mAttached = true;
    // Changes made while detached were not seen, so the states are computed afresh.
    UpdateCommandStates();
}

void GfmvFileManageButton::Detach() {
    // Lets the destructor call this after the owner has already detached a hidden window.
    if (!mAttached)
        return;
    mSet->GetSelection()->Detach(this);
    mAttached = false;
}

void GfmvFileManageButton::Update(GSubjectT<>* subject, int32_t) {
    SelectionChanged(subject);
}

void GfmvFileManageButton::SelectionChanged(GSubjectT<>* subject) {
    if (subject == static_cast<GSubjectT<>*>(mSet->GetSelection()))
        UpdateCommandStates();
}

void GfmvFileManageButton::ContextCommand() {
    auto* action = qobject_cast<QAction*>(sender());
    if (action)
        mExecutor->ContextCommand(action->data().toInt());
}
