/*
 * Builds the pane that picks an information entry and either removes it or gives it a new value.
 * Handlers bind the list, the pair of radio buttons and the text field to "Change", "Remove" and
 * "NewValue". The one slot opens the variable picker on the text field and then commits; its
 * button is shown only when the host provides a hook.
 */
#include "ui/fix-action-panes/GMOvChangeDocInfo.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDocInfoChangeText = 471352;
constexpr int32_t kDocInfoRemoveText = 471353;
constexpr int32_t kDocInfoSetToText = 471354;
// "producer", "title", "subject", "author", "creator", "keywords".
constexpr int32_t kDocInfoEntryTexts = 471355;
// Has to match the number of texts in the list, because the value map is sized by this constant
// and not by the combo box.
constexpr int32_t kDocInfoEntryCount = 6;
constexpr int32_t kDocInfoVariableText = 471555;
constexpr int kDocInfoNewValueWidth = 180;

} // namespace

GMOvChangeDocInfo::GMOvChangeDocInfo(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* entry = new QComboBox(this);
    entry->addItems(GetLocalizedQStringList(kDocInfoEntryTexts));
    // Radio buttons with the same parent exclude each other in Qt, so this one and "set to" need
    // no button group.
    auto* remove = new QRadioButton(GetLocalizedQString(kDocInfoRemoveText), this);
    remove->setObjectName(QStringLiteral("Remove"));
    auto* setTo = new QRadioButton(GetLocalizedQString(kDocInfoSetToText), this);
    setTo->setObjectName(QStringLiteral("SetTo"));
    mNewValue = new GvvLineEditWithVariable(this);
    mNewValue->setFixedWidth(kDocInfoNewValueWidth);
    mVariableButton = new QPushButton(GetLocalizedQString(kDocInfoVariableText), this);
    mVariableButton->setObjectName(QStringLiteral("Variable"));
    // Focus given to the button goes on to the text field, so typing can continue there after a
    // click.
    mVariableButton->setFocusProxy(mNewValue);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(new QLabel(GetLocalizedQString(kDocInfoChangeText), this));
    entryRow->addWidget(entry);
    entryRow->addStretch(1);
    column->addLayout(entryRow);
    column->addWidget(remove);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(setTo);
    valueRow->addWidget(mNewValue);
    valueRow->addWidget(mVariableButton);
    valueRow->addStretch(1);
    column->addLayout(valueRow, 1);
    column->addStretch(1);

    GDict<int32_t, int32_t> entries;
    // Positions are stored from 0, so "producer" is 0 and "keywords" is 5.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Change"), entry,
                                             MakeIndexValueMap(entries, kDocInfoEntryCount, 0)));
    // Two buttons share one boolean setting: "remove" stands for true and "set to" for false.
    GDict<QAbstractButton*, bool> choices;
    choices.Set(remove, true);
    choices.Set(setTo, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("Remove"), choices));
    // The new value stays editable while "Remove" is chosen.
    AddHandler(new GalvDataEntryHandler(GBuffer("NewValue"), mNewValue));

    // The hook is looked up once here to decide whether the button is usable; the slot fetches it
    // again when clicked.
    if (GetPickButtonHook())
        connect(mVariableButton, SIGNAL(clicked()), this, SLOT(TextVariablesButtonClicked()));
    else
        mVariableButton->hide();
    updateGeometry();
    // Comes last because the layout leaves a hidden button out of its size hint, so the minimum
    // fits what is really shown.
    setMinimumSize(sizeHint());
}

GMOvChangeDocInfo::~GMOvChangeDocInfo() = default;

void GMOvChangeDocInfo::TextVariablesButtonClicked() {
    GQUIVariablePickerWindow::RunVariablePicker(GetPickButtonHook(), mNewValue);
    // No result of the picker is looked at, so the commit follows however the picker was left.
    CommitVisitorSettings();
}
