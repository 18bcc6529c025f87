/*
 * Builds the widgets of three file managers up front and shows one manager at a time. The button,
 * filter and tree stacks and mManagers share one index order, and SetMode turns a mode into that
 * index and moves the stacks, the toggle buttons and the label together. The click slots and the
 * constructor's initial state go through SetMode too, so the parts do not drift apart.
 */
#include "app/ManageMutatorPane.h"

#include "ui/GQUIHelpers.h"
#include "ui/filemanagerviews/GfmvFileFilter.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QStackedLayout>
#include <QToolButton>

namespace {

// Modes count from 1 and stack indices from 0, so kProfiles (2) gives index 1. A value that is
// neither kActionLists nor kProfiles lands on the variable sets at index 2.
int StackIndexOfMode(int32_t mode) {
    if (mode == ManageMutatorPane::kActionLists)
        return 0;
    if (mode == ManageMutatorPane::kProfiles)
        return 1;
    return 2;
}

// Free functions have no tr() of their own, so the class name is passed as the translation
// context.
QString ManageMutatorPaneTr(const char* text) {
    return QCoreApplication::translate("ManageMutatorPane", text);
}

// The name of the manager a mode shows: the toggle buttons' tool tips and the label above the
// tree.
QString ManagerName(int32_t mode) {
    if (mode == ManageMutatorPane::kActionLists)
        return ManageMutatorPaneTr("Action Lists");
    if (mode == ManageMutatorPane::kProfiles)
        return ManageMutatorPaneTr("Preflight Profiles");
    return ManageMutatorPaneTr("Variable Sets");
}

// For kProfiles this gives "Show the Preflight Profiles"; the name is translated separately and
// then put into the translated pattern.
void NameToggleButton(QToolButton* button, int32_t mode) {
    button->setToolTip(ManageMutatorPaneTr("Show the %1").arg(ManagerName(mode)));
}

} // namespace

ManageMutatorPane::ManageMutatorPane(GfmFileManagerSet* actionLists, int32_t actionListFlags,
                                     GfmFileManagerSet* profiles, int32_t profileFlags,
                                     GfmFileManagerSet* variableSets, int32_t variableSetFlags,
                                     QWidget* parent)
    : QWidget(parent), mTreeStack(new QStackedLayout), mButtonStack(new QStackedLayout),
      mFilterStack(new QStackedLayout), mManagerLabel(new QLabel(this)) {
    mProfileButton = CreateIconToolButton(QStringLiteral("PrAl_profilecontrolpanel"), this);
    mActionListButton = CreateIconToolButton(QStringLiteral("PrAl_actionlistcontrolpanel"), this);
    mVariableSetButton = CreateIconToolButton(QStringLiteral("PrAl_varsetcontrolpanel"), this);
    auto* group = new QButtonGroup(this);
    // In an exclusive group a click on the checked button leaves it checked. Without this,
    // clicking the current mode's button would release it, and SetMode would not press it again
    // because the mode has not changed.
    group->setExclusive(true);
    for (QToolButton* button : {mProfileButton, mActionListButton, mVariableSetButton}) {
        group->addButton(button);
        button->setCheckable(true);
    }
    NameToggleButton(mProfileButton, kProfiles);
    NameToggleButton(mActionListButton, kActionLists);
    NameToggleButton(mVariableSetButton, kVariableSets);
    QFont bold = mManagerLabel->font();
    bold.setBold(true);
    mManagerLabel->setFont(bold);

    // This order fixes the meaning of the index: it must agree with StackIndexOfMode, and the loop
    // below adds the widgets to the stacks in the same order.
    mManagers[0] = CreateManagerWidgets(actionLists, actionListFlags, this);
    mManagers[1] = CreateManagerWidgets(profiles, profileFlags, this);
    mManagers[2] = CreateManagerWidgets(variableSets, variableSetFlags, this);
    for (const ManagerWidgets& manager : mManagers) {
        mButtonStack->addWidget(manager.mManageButton);
        mFilterStack->addWidget(manager.mFilter);
        mTreeStack->addWidget(manager.mTreeView);
    }

    // The stretch above and below the filter keeps it vertically centred in the bar.
    auto* filterBox = new QVBoxLayout;
    filterBox->setContentsMargins(0, 0, 0, 0);
    filterBox->addStretch();
    filterBox->addLayout(mFilterStack);
    filterBox->addStretch();
    auto* bar = new QHBoxLayout;
    bar->addWidget(mProfileButton);
    bar->addWidget(mActionListButton);
    bar->addWidget(mVariableSetButton);
    bar->addSpacing(20);
    // The stretch factor gives the filter the width that the buttons leave over.
    bar->addLayout(filterBox, 1);
    bar->addLayout(mButtonStack);
    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(mManagerLabel);
    box->addLayout(mTreeStack, 1);

    // Connected to clicked, which setChecked does not emit, so the setChecked calls in SetMode do
    // not lead back into these slots.
    connect(mProfileButton, &QToolButton::clicked, this, &ManageMutatorPane::ProfileButtonClicked);
    connect(mActionListButton, &QToolButton::clicked, this,
            &ManageMutatorPane::ActionListButtonClicked);
    connect(mVariableSetButton, &QToolButton::clicked, this,
            &ManageMutatorPane::VariableSetButtonClicked);

    // Comes after the layouts are filled, because the size hint is computed from their contents.
    updateGeometry();
    setMinimumSize(sizeHint());
    // mMode is still 0 here, which is none of the modes, so this call gets past the equality test
    // in SetMode and sets the label, the buttons and the stacks for the first time.
    SetMode(kActionLists);
}

void ManageMutatorPane::SetMode(int32_t mode) {
    if (mode == mMode)
        return;
    mMode = mode;
    // Qt ignores unchecking the checked button of an exclusive group; checking another one
    // releases it. Going from kProfiles to kActionLists, the first call has no effect, and the
    // second presses the action-list button and releases the profile button.
    mProfileButton->setChecked(mode == kProfiles);
    mActionListButton->setChecked(mode == kActionLists);
    mVariableSetButton->setChecked(mode == kVariableSets);
    mManagerLabel->setText(ManagerName(mode));
    const int index = StackIndexOfMode(mode);
    for (QStackedLayout* stack : {mButtonStack, mFilterStack, mTreeStack})
        stack->setCurrentIndex(index);
}

void ManageMutatorPane::ProfileButtonClicked() {
    SetMode(kProfiles);
}

void ManageMutatorPane::ActionListButtonClicked() {
    SetMode(kActionLists);
}

void ManageMutatorPane::VariableSetButtonClicked() {
    SetMode(kVariableSets);
}
