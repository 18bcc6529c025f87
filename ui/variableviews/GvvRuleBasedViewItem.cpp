/*
 * Shows one model item as a row of controls and passes the user's edits to the item's slots. Bind
 * is the centre: it builds the controls for the item's kind if they do not fit, fills them, and
 * only then connects them to the item. Connections between the controls live as long as the
 * controls, while those to the item are kept in mItemConnections and replaced at each Bind. An
 * event filter on the application follows the Shift key, which gives two buttons of a check line a
 * second meaning. Retire cuts the line off from its item, after which clicks and keys have no
 * effect.
 */
#include "ui/variableviews/GvvRuleBasedViewItem.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvRuleBasedModelItem.h"
#include "ui/variableviews/GvvRuleBasedValue.h"
#include "ui/variableviews/GvvVariableCheckSelector.h"
#include "ui/variableviews/GvvVariableNameSelector.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Text ids for GetLocalizedQString. They are not consecutive: 4400161, for one, is the label
// between the bounds in GvvRuleBasedRange.
enum : int32_t {
    kGvvRuleBasedViewItemIf = 4400155,
    kGvvRuleBasedViewItemOr = 4400156,
    kGvvRuleBasedViewItemAnd = 4400157,
    kGvvRuleBasedViewItemElseHeading = 4400158,
    kGvvRuleBasedViewItemFailure = 4400159,
    kGvvRuleBasedViewItemUseString = 4400160,
    kGvvRuleBasedViewItemUseNumber = 4400162,
    kGvvRuleBasedViewItemUseLength = 4400163,
    kGvvRuleBasedViewItemThenString = 4400164,
    kGvvRuleBasedViewItemThenNumber = 4400165,
    kGvvRuleBasedViewItemThenLength = 4400166,
    kGvvRuleBasedViewItemElse = 4400167,
    kGvvRuleBasedViewItemCopy = 4400168,
    kGvvRuleBasedViewItemRemove = 4400169,
    kGvvRuleBasedViewItemDelete = 4400170,
    kGvvRuleBasedViewItemUp = 4400171,
    kGvvRuleBasedViewItemDown = 4400172,
    kGvvRuleBasedViewItemUseValue = 4400174,
    kGvvRuleBasedViewItemThenValue = 4400175,
};

// The widest size hint of a throw-away widget of the class showing each of the texts.
template <class Widget>
int GvvRuleBasedViewItemWidest(std::initializer_list<int32_t> ids) {
    Widget widget;
    int widest = 0;
    for (const int32_t id : ids) {
        widget.setText(GetLocalizedQString(id));
        widest = std::max(widest, widget.sizeHint().width());
    }
    return widest;
}

// Measures the texts for all result types, so the value editor does not move sideways when
// SetTypeTexts changes the label.
int GvvRuleBasedViewItemValueLabelWidth() {
    return GvvRuleBasedViewItemWidest<QLabel>(
        {kGvvRuleBasedViewItemThenString, kGvvRuleBasedViewItemThenNumber,
         kGvvRuleBasedViewItemThenLength, kGvvRuleBasedViewItemThenValue});
}

int GvvRuleBasedViewItemChoiceWidth() {
    return GvvRuleBasedViewItemWidest<QRadioButton>(
        {kGvvRuleBasedViewItemUseString, kGvvRuleBasedViewItemUseNumber,
         kGvvRuleBasedViewItemUseLength, kGvvRuleBasedViewItemUseValue});
}

} // namespace

// Takes in the texts of both Shift states and of both kinds of line with buttons, so a button
// keeps its width when its text changes and the buttons line up from row to row.
int GvvRuleBasedViewItem::ButtonWidth() {
    return GvvRuleBasedViewItemWidest<QPushButton>(
        {kGvvRuleBasedViewItemAnd, kGvvRuleBasedViewItemElse, kGvvRuleBasedViewItemOr,
         kGvvRuleBasedViewItemCopy, kGvvRuleBasedViewItemDelete, kGvvRuleBasedViewItemRemove,
         kGvvRuleBasedViewItemUp, kGvvRuleBasedViewItemDown});
}

int GvvRuleBasedViewItem::ConnectorWidth() {
    return GvvRuleBasedViewItemWidest<QLabel>(
        {kGvvRuleBasedViewItemIf, kGvvRuleBasedViewItemAnd, kGvvRuleBasedViewItemOr});
}

// Bind comes first because it creates the label and the radio button that SetTypeTexts writes to.
// The filter sits on the application, so Shift is noticed whichever widget has the focus.
GvvRuleBasedViewItem::GvvRuleBasedViewItem(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                           const GSmartPtr<GvVariable>& variable,
                                           GvvRuleBasedModelItem* item, QWidget* parent)
    : QWidget(parent), mTool(tool), mVariable(variable) {
    Bind(item);
    if (!mVariable.IsNull())
        SetTypeTexts(mVariable->Name);
    static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(mTool->GetVariableSet())
        .Attach(this, 0);
    qApp->installEventFilter(this);
}

GvvRuleBasedViewItem::~GvvRuleBasedViewItem() {
    qApp->removeEventFilter(this);
}

// For a line that is about to go but may still be running a click handler. With mItem null the
// button handlers, the event filter and UpdateButtons return early or do nothing. The destructor
// removes the filter a second time, which does no harm.
void GvvRuleBasedViewItem::Retire() {
    for (const QMetaObject::Connection& connection : mItemConnections)
        disconnect(connection);
    mItemConnections.clear();
    mItem = nullptr;
    qApp->removeEventFilter(this);
}

// Numbers run from 1 to 3 and go to slot number - 1 of mButtons; Rebuild connects the clicks by
// slot.
QPushButton* GvvRuleBasedViewItem::NewButton(int number) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Button%1").arg(number));
    button->setFixedWidth(ButtonWidth());
    mButtons[number - 1] = button;
    return button;
}

// Needs mConnectorLayout, so it may be called for a check line only. The name takes the count
// before the append: the first label is Connector0.
QLabel* GvvRuleBasedViewItem::NewConnectorLabel() {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Connector%1").arg(mLabels.size()));
    label->setFixedWidth(ConnectorWidth());
    mLabels.append(label);
    mConnectorLayout->addWidget(label);
    return label;
}

// Throws away the controls and builds those of the given kind. The caller has to fill and connect
// them afterwards.
void GvvRuleBasedViewItem::Rebuild(int32_t kind) {
    // On the first call there is no layout and nothing to delete. Later the old one must go first,
    // because a widget that has a layout does not accept another. Only direct children are
    // deleted, as each takes its own children along.
    if (QLayout* old = layout()) {
        const QList<QWidget*> children =
            findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        qDeleteAll(children);
        delete old;
    }
    // The pointers now dangle. Not every kind sets all of them again, and other methods test them
    // for null to learn which controls exist.
    mConnectorLayout = nullptr;
    mLabels.clear();
    mNameSelector = nullptr;
    mCheckSelector = nullptr;
    mValue = nullptr;
    mValueLabel = nullptr;
    mFailChoice = nullptr;
    mValueChoice = nullptr;
    for (QPushButton*& button : mButtons)
        button = nullptr;
    mKind = kind;
    switch (kind) {
    case GvvRuleBasedModelItem::kCheckLine:
        BuildCheckLine();
        break;
    case GvvRuleBasedModelItem::kValueLine:
        BuildValueLine();
        break;
    default:
        BuildOtherwiseLine();
        break;
    }
    for (int i = 0; i < 3; ++i) {
        // The otherwise line makes no buttons, so its slots stay null.
        if (mButtons[i]) {
            connect(mButtons[i], &QPushButton::clicked, this,
                    i == 0   ? &GvvRuleBasedViewItem::Button1Clicked
                    : i == 1 ? &GvvRuleBasedViewItem::Button2Clicked
                             : &GvvRuleBasedViewItem::Button3Clicked);
        }
    }
}

void GvvRuleBasedViewItem::BuildCheckLine() {
    GvVariableSet& set = mTool->GetVariableSet();
    auto* row = new QHBoxLayout(this);
    // Only the bottom margin is kept: it is the gap between lines, as the view's layout has no
    // spacing.
    const int bottom = row->contentsMargins().bottom();
    row->setContentsMargins(0, 0, 0, bottom);
    // Starts empty; Bind puts in as many labels as the item has.
    mConnectorLayout = new QHBoxLayout();
    mConnectorLayout->setContentsMargins(0, 0, 0, 0);
    row->addLayout(mConnectorLayout);
    mNameSelector =
        new GvvVariableNameSelector(mTool, mVariable.IsNull() ? GString() : mVariable->Name, this);
    mNameSelector->setObjectName(QStringLiteral("VariableChooser"));
    mNameSelector->setMinimumWidth(10);
    mNameSelector->setMinimumContentsLength(15);
    mNameSelector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    mCheckSelector = new GvvVariableCheckSelector(&set, this);
    mCheckSelector->setObjectName(QStringLiteral("CheckChooser"));
    mCheckSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The editor does not follow renames here, because it gets its variable name from the name
    // selector and from Bind.
    mValue = new GvvRuleBasedValue(&set, false, this);
    mValue->setObjectName(QStringLiteral("Value"));
    mValue->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    mValue->setMinimumWidth(50);
    row->addWidget(mNameSelector);
    row->addWidget(mCheckSelector);
    row->addWidget(mValue);
    for (int number = 1; number <= 3; ++number)
        row->addWidget(NewButton(number));
    // Qt calls slots in the order of connection. A new variable therefore first filters the checks
    // and then retypes the value, and the item's SetVariable, which Bind connects later, comes
    // last.
    connect(mNameSelector, &GvvVariableNameSelector::VariableChanged, mCheckSelector,
            &GvvVariableCheckSelector::SetFilter);
    connect(mNameSelector, &GvvVariableNameSelector::VariableChanged, mValue,
            &GvvRuleBasedValue::SetTypeFromVariable);
    connect(mCheckSelector, &GvvVariableCheckSelector::CheckChanged, mValue,
            &GvvRuleBasedValue::SetTypeFromCheck);
}

void GvvRuleBasedViewItem::BuildValueLine() {
    auto* grid = new QGridLayout(this);
    const int bottom = grid->contentsMargins().bottom();
    grid->setContentsMargins(0, 0, 0, bottom);
    mValueLabel = new QLabel(this);
    mValueLabel->setObjectName(QStringLiteral("ValueLabel"));
    mValueLabel->setFixedWidth(GvvRuleBasedViewItemValueLabelWidth());
    // This value belongs to the edited variable itself, so the editor follows it when it is
    // renamed.
    mValue = new GvvRuleBasedValue(&mTool->GetVariableSet(), true, this);
    mValue->setObjectName(QStringLiteral("Value"));
    mValue->SetPreferredSize(100, -1);
    mValue->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    mValue->setMinimumWidth(50);
    grid->addWidget(mValueLabel, 0, 0);
    grid->addWidget(mValue, 0, 1);
    // Column 2 is empty and takes the spare width, which pushes the buttons in columns 3 to 5 to
    // the right edge. The separator below spans all 6 columns.
    grid->setColumnStretch(2, 1);
    for (int number = 1; number <= 3; ++number)
        grid->addWidget(NewButton(number), 0, 2 + number);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    grid->addWidget(separator, 1, 0, 1, 6);
}

void GvvRuleBasedViewItem::BuildOtherwiseLine() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new QLabel(GetLocalizedQString(kGvvRuleBasedViewItemElseHeading), this);
    heading->setObjectName(QStringLiteral("Heading"));
    column->addWidget(heading);
    column->addSpacing(5);
    auto* failRow = new QHBoxLayout();
    failRow->setContentsMargins(0, 0, 0, 0);
    // Both radio buttons have this widget as parent, which makes them exclusive: checking one
    // unchecks the other, though they sit in different layouts.
    mFailChoice = new QRadioButton(GetLocalizedQString(kGvvRuleBasedViewItemFailure), this);
    mFailChoice->setObjectName(QStringLiteral("FailChoice"));
    failRow->addWidget(mFailChoice);
    failRow->addStretch(1);
    column->addLayout(failRow);
    auto* valueRow = new QHBoxLayout();
    valueRow->setContentsMargins(0, 0, 0, 0);
    mValueChoice = new QRadioButton(this);
    mValueChoice->setObjectName(QStringLiteral("ValueChoice"));
    mValueChoice->setFixedWidth(GvvRuleBasedViewItemChoiceWidth());
    mValue = new GvvRuleBasedValue(&mTool->GetVariableSet(), true, this);
    mValue->setObjectName(QStringLiteral("Value"));
    mValue->SetPreferredSize(200, -1);
    mValue->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    mValue->setMinimumWidth(50);
    valueRow->addWidget(mValueChoice);
    valueRow->addWidget(mValue);
    valueRow->addStretch(1);
    column->addLayout(valueRow);
    // Reacts to changes only. A fresh button is unchecked without having toggled, so Bind disables
    // the editor itself for a failing line.
    connect(mValueChoice, &QRadioButton::toggled, mValue, &QWidget::setEnabled);
}

// Points the line at an item and shows its content; null keeps the present binding. The old item
// is disconnected before the controls are filled and the new one connected after, so filling them
// is not taken for an edit and written to either item.
void GvvRuleBasedViewItem::Bind(GvvRuleBasedModelItem* item) {
    if (!item)
        return;
    // Controls are kept if the kind is the same, and a check line then only adjusts its connector
    // labels: going from 3 to 1 deletes the last two. A line never bound, or retired, is built
    // anew.
    if (!mItem || mItem->GetKind() != item->GetKind() || mKind != item->GetKind())
        Rebuild(item->GetKind());
    else if (mConnectorLayout) {
        while (mLabels.size() > item->GetLabels().size())
            delete mLabels.takeLast();
        while (mLabels.size() < item->GetLabels().size())
            NewConnectorLabel();
        mConnectorLayout->activate();
    }
    for (const QMetaObject::Connection& connection : mItemConnections)
        disconnect(connection);
    mItemConnections.clear();
    const QString ownName = mVariable.IsNull() ? QString() : QStringFromGString(mVariable->Name);
    switch (item->GetKind()) {
    case GvvRuleBasedModelItem::kCheckLine: {
        // Needed after a rebuild, which leaves the line without labels.
        while (mLabels.size() < item->GetLabels().size())
            NewConnectorLabel();
        for (int i = 0; i < mLabels.size(); ++i)
            mLabels[i]->setText(item->GetLabels()[i]);
        const QString name = item->GetVariableName();
        // The order matters: the variable decides which checks are on offer, variable and check
        // decide the form of the value editor, and the value goes in last. The editor is typed
        // directly too, so the result does not depend on whether the selectors signal.
        mNameSelector->SetVariable(name);
        mCheckSelector->SetFilter(name);
        mCheckSelector->SetCheck(item->GetCheckID());
        mValue->SetTypeFromVariable(name);
        mValue->SetTypeFromCheck(item->GetCheckID());
        mValue->SetValue(item->GetValue());
        // Connected once the selectors are filled; the value editor follows below for all kinds.
        mItemConnections.append(connect(mNameSelector, &GvvVariableNameSelector::VariableChanged,
                                        item, &GvvRuleBasedModelItem::SetVariable));
        mItemConnections.append(connect(mCheckSelector, &GvvVariableCheckSelector::CheckChanged,
                                        item, &GvvRuleBasedModelItem::SetCheck));
        break;
    }
    case GvvRuleBasedModelItem::kValueLine:
        mValue->SetTypeFromVariable(ownName);
        mValue->SetValue(item->GetValue());
        break;
    default:
        if (item->IsFail()) {
            // Checking a button also unchecks the other one, and that may toggle the value
            // editor's enabled state through the connection made in BuildOtherwiseLine.
            mFailChoice->setChecked(true);
            mValue->setEnabled(false);
        } else {
            mValueChoice->setChecked(true);
        }
        mValue->SetTypeFromVariable(ownName);
        mValue->SetValue(item->GetValue());
        // One connection covers both choices: picking the value unchecks the fail button, so
        // SetFail gets false.
        mItemConnections.append(
            connect(mFailChoice, &QRadioButton::toggled, item, &GvvRuleBasedModelItem::SetFail));
        break;
    }
    mItemConnections.append(
        connect(mValue, &GvvRuleBasedValue::ValueChanged, item, &GvvRuleBasedModelItem::SetValue));
    // Set before the buttons are updated, as UpdateButtons asks mItem what is allowed.
    mItem = item;
    UpdateButtons(IsShiftHeld());
}

// Asks for the keyboard's state at this moment; keyboardModifiers would give the state as of the
// last event received.
bool GvvRuleBasedViewItem::IsShiftHeld() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// Sets texts and enabled states outright, so repeated calls for one key press do no harm. The
// otherwise line has no buttons and returns at once.
void GvvRuleBasedViewItem::UpdateButtons(bool shift) {
    if (!mItem || !mButtons[0])
        return;
    // Shift has no meaning on a value line; only deleting depends on the item.
    if (mItem->GetKind() == GvvRuleBasedModelItem::kValueLine) {
        mButtons[0]->setText(GetLocalizedQString(kGvvRuleBasedViewItemElse));
        mButtons[1]->setText(GetLocalizedQString(kGvvRuleBasedViewItemCopy));
        mButtons[2]->setText(GetLocalizedQString(kGvvRuleBasedViewItemDelete));
        mButtons[0]->setEnabled(true);
        mButtons[1]->setEnabled(true);
        mButtons[2]->setEnabled(mItem->CanRemoveBlock());
        return;
    }
    mButtons[0]->setText(
        GetLocalizedQString(shift ? kGvvRuleBasedViewItemUp : kGvvRuleBasedViewItemAnd));
    mButtons[1]->setText(
        GetLocalizedQString(shift ? kGvvRuleBasedViewItemDown : kGvvRuleBasedViewItemOr));
    // Without Shift the buttons add a check and are always enabled. With Shift they move the line,
    // which the item may refuse, for example at an end of its range.
    mButtons[0]->setEnabled(!shift || mItem->CanMoveUp());
    mButtons[1]->setEnabled(!shift || mItem->CanMoveDown());
    mButtons[2]->setText(GetLocalizedQString(kGvvRuleBasedViewItemRemove));
    mButtons[2]->setEnabled(mItem->CanRemoveLine());
}

// Sees the key events of the whole application. It only watches: the base class returns false, so
// the events go on to their receivers.
bool GvvRuleBasedViewItem::eventFilter(QObject* watched, QEvent* event) {
    if (mItem && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
        // The event of the Shift key itself tells the state after it.
        if (key->key() == Qt::Key_Shift)
            shift = event->type() == QEvent::KeyPress;
        UpdateButtons(shift);
    }
    return QWidget::eventFilter(watched, event);
}

// The meaning is chosen from the item's kind and the keyboard at the time of the click, not from
// the button's text. The slot called may change the model and so retire this line, which sets
// mItem to null; nothing may use the item after the call. The same holds for the other two
// handlers.
void GvvRuleBasedViewItem::Button1Clicked() {
    if (!mItem || mItem->GetKind() == GvvRuleBasedModelItem::kOtherwiseLine)
        return;
    if (mItem->GetKind() == GvvRuleBasedModelItem::kValueLine)
        mItem->AddIF();
    else if (IsShiftHeld())
        mItem->MoveUp();
    else
        mItem->AddAND();
}

void GvvRuleBasedViewItem::Button2Clicked() {
    if (!mItem || mItem->GetKind() == GvvRuleBasedModelItem::kOtherwiseLine)
        return;
    if (mItem->GetKind() == GvvRuleBasedModelItem::kValueLine)
        mItem->DuplicateBlock();
    else if (IsShiftHeld())
        mItem->MoveDown();
    else
        mItem->AddOR();
}

// Shift is not asked here: a value line removes its whole block and a check line just itself.
void GvvRuleBasedViewItem::Button3Clicked() {
    if (!mItem || mItem->GetKind() == GvvRuleBasedModelItem::kOtherwiseLine)
        return;
    if (mItem->GetKind() == GvvRuleBasedModelItem::kValueLine)
        mItem->RemoveBlock();
    else
        mItem->RemoveLine();
}

// The set reports type changes of other variables too, so names other than the edited variable's
// are ignored.
void GvvRuleBasedViewItem::SetTypeTexts(const GString& name) {
    if (mVariable.IsNull() || name != mVariable->Name)
        return;
    // Result types without a text of their own keep these general ones.
    int32_t choice = kGvvRuleBasedViewItemUseValue;
    int32_t label = kGvvRuleBasedViewItemThenValue;
    switch (mVariable->GetResultType()) {
    case GvVariableTypes::kNumber:
        choice = kGvvRuleBasedViewItemUseNumber;
        label = kGvvRuleBasedViewItemThenNumber;
        break;
    case GvVariableTypes::kLength:
        choice = kGvvRuleBasedViewItemUseLength;
        label = kGvvRuleBasedViewItemThenLength;
        break;
    case GvVariableTypes::kString:
        choice = kGvvRuleBasedViewItemUseString;
        label = kGvvRuleBasedViewItemThenString;
        break;
    default:
        break;
    }
    // The button exists on the otherwise line and the label on a value line; a check line has
    // neither, and the call changes nothing there.
    if (mValueChoice)
        mValueChoice->setText(GetLocalizedQString(choice));
    if (mValueLabel)
        mValueLabel->setText(GetLocalizedQString(label));
}

void GvvRuleBasedViewItem::Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t,
                                  const GString& name, const GvVariableTypes::Result&) {
    // The reported type is not used, as SetTypeTexts reads the present one from the variable.
    SetTypeTexts(name);
}
