/*
 * Builds the page from a restriction row, the change lists and the check lists, and acts as the
 * enabler that both list panes follow. The menu's toggle switches the variable mode;
 * ToggleVariablesEnabled then writes the rows' variables to the profile, or takes them out there
 * while the rows keep them. Apply drops them from the rows as well if the mode is off. Notes from
 * the restrictions tool enable or disable the lists.
 */
#include "ui/profileeditor/GpevActionLists.h"

#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "ui/GQUIActionsMenu.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevAddActionListPane.h"
#include "ui/profileeditor/GpevProfilePaneRestriction.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int32_t kActionListsCategory = 113;
constexpr int32_t kChangeLists = 0;
constexpr int32_t kCheckLists = 1;

GpetEmbeddedActionListsTool* ListsOf(GpetProfileEditorTool* tool, int32_t kind) {
    return tool ? tool->GetEmbeddedActionListsTool(kind) : nullptr;
}

// Decides the mode the page starts in: one list with an enabling variable, of either kind, is
// enough for variable mode. A null tool gives false.
bool UsesEnablingVariables(GpetProfileEditorTool* tool) {
    for (int32_t kind : {kChangeLists, kCheckLists}) {
        if (GpetEmbeddedActionListsTool* lists = ListsOf(tool, kind))
            if (lists->HasEnablingVariables())
                return true;
    }
    return false;
}

} // namespace

GpevActionLists::GpevActionLists(GpetProfileEditorTool* tool, int32_t restriction, QWidget* parent)
    : GpevProfilePane(tool, parent), GvvVariablesEnabler(UsesEnablingVariables(tool)) {
    GpetRestrictionsTool* restrictions = tool ? tool->GetRestrictionsTool() : nullptr;
    auto* content = new QWidget;
    mRestrictionRow =
        new GpevProfilePaneRestriction(tool, kActionListsCategory, restriction, content);
    auto* line = new QFrame(content);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* changesLabel = new QLabel(GetLocalizedQString(kChangesText), content);
    mChanges =
        new GpevAddActionListPane(content, ListsOf(tool, kChangeLists), restrictions, restriction);
    auto* checksLabel = new QLabel(GetLocalizedQString(kChecksText), content);
    mChecks =
        new GpevAddActionListPane(content, ListsOf(tool, kCheckLists), restrictions, restriction);
    mChanges->SetEnabler(this);
    mChecks->SetEnabler(this);

    // The toggle action's own slot switches the mode first; this pane follows it.
    GvvVariablesEnablerToggleAction* toggle = GetToggleAction();
    connect(toggle, &QAction::triggered, this, &GpevActionLists::ToggleVariablesEnabled);
    mActionsMenu = new GQUIActionsMenu(content);
    auto* menu = new QMenu(mActionsMenu);
    menu->addAction(toggle);
    mActionsMenu->setMenu(menu);

    auto* layout = new QVBoxLayout(content);
    layout->addWidget(mRestrictionRow);
    layout->addWidget(line);
    auto* changesRow = new QHBoxLayout;
    changesRow->addWidget(changesLabel);
    changesRow->addStretch(1);
    changesRow->addWidget(mActionsMenu);
    layout->addLayout(changesRow);
    layout->addWidget(mChanges);
    layout->addWidget(checksLabel);
    layout->addWidget(mChecks);
    layout->addStretch(1);
    setWidget(content);
    setWidgetResizable(true);

    const QString tip = GetLocalizedQStringWrapped(kTooltipText);
    changesLabel->setToolTip(tip);
    checksLabel->setToolTip(tip);
    // EnableLists and Update use the restriction row, the panes and the menu, so the first call
    // and the attachment come after these exist.
    EnableLists();
    mObservedRestrictions = restrictions;
    if (mObservedRestrictions)
        mObservedRestrictions->Attach(this, 0);
}

// Bases are destroyed in reverse order, so the enabler part of this object is gone before the
// widget part deletes the panes that point to it.
GpevActionLists::~GpevActionLists() {
    if (mObservedRestrictions)
        mObservedRestrictions->Detach(this);
    // The list panes follow this enabler: they let go of it before it goes.
    mChanges->SetEnabler(nullptr);
    mChecks->SetEnabler(nullptr);
}

bool GpevActionLists::IsPersistent() {
    return true;
}

bool GpevActionLists::Validate() {
    return true;
}

// With the mode off, passing false also wipes the names kept in the rows, so switching on later
// brings none of them back.
void GpevActionLists::Apply() {
    if (IsEnabled())
        return;
    mChanges->ClearEnablingVariables(false);
    mChecks->ClearEnablingVariables(false);
}

// IsEnabled already gives the new mode here. Say a row holds the variable "V": switching off
// empties it in the tool but leaves it in the row, and switching on again writes "V" back.
void GpevActionLists::ToggleVariablesEnabled() {
    if (IsEnabled()) {
        mChanges->WriteEnablingVariables();
        mChecks->WriteEnablingVariables();
    } else {
        mChanges->ClearEnablingVariables(true);
        mChecks->ClearEnablingVariables(true);
    }
    if (GetTool())
        GetTool()->NotifyChanged();
}

// Without a restrictions tool the lists stay enabled. The restriction is read from the row, as in
// Update, so both judge by the same ID.
void GpevActionLists::EnableLists() {
    const GpetRestrictionsTool* restrictions =
        GetTool() ? GetTool()->GetRestrictionsTool() : nullptr;
    const bool on = !restrictions || restrictions->IsEnabled(kActionListsCategory,
                                                             mRestrictionRow->GetRestriction());
    mChanges->setEnabled(on);
    mChecks->setEnabled(on);
    mActionsMenu->setEnabled(on);
}

void GpevActionLists::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                             const GpetRestrictionsToolNotification& note) {
    if (note.mKind == GpetRestrictionsTool::kEnabledChanged &&
        note.mCategory == kActionListsCategory &&
        note.mFirstID == mRestrictionRow->GetRestriction())
        EnableLists();
}
