/*
 * Builds a two-tab settings pane for a bar of colour patches and keeps the list of tints in step
 * with the visitor's settings. Most controls are tied to a setting by a handler, but the tint list
 * has none: LoadTintValues() fills the string model from the setting, and any later edit,
 * insertion or removal in the model ends in TintValuesChanged(), which writes the whole list back
 * and commits. The settings hold tints as fractions, the list shows them as percentages.
 * ItemDelegateWithValidator stands between the list's editor and the model, so typed text is
 * checked before it is stored.
 */
#include "ui/add-action-panes/GMOvAddColorBar.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GPositionSupport.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int32_t kColorBarPatchesTab = 474361;
constexpr int32_t kColorBarPositionTab = 474362;
constexpr int32_t kColorBarTintsText = 474372;
constexpr int32_t kColorBarSizeText = 474174;
constexpr int32_t kColorBarRepeatText = 474364;
constexpr int32_t kColorBarExcludeProcessText = 474172;
constexpr int32_t kColorBarExcludeZeroText = 474173;
constexpr int32_t kColorBarBoxText = 474363;
constexpr int32_t kColorBarEdgeText = 474365;
constexpr int32_t kColorBarFirstEdgeText = 474366; // top, bottom, left, right
constexpr int32_t kColorBarDistanceText = 474370;
constexpr int32_t kColorBarFirstBoxText = 200513; // media, crop, trim, bleed, art
constexpr int kColorBarListSide = 120;
constexpr double kColorBarMinimumSize = 1.0;
constexpr int kColorBarTintDigits = 6;
// Parallel to the box texts from kColorBarFirstBoxText on, which run in list order and not in the
// order of the enum. Item 2 shows text 200515 (trim) and stands for the value 4. An entry added or
// moved here needs the same change in the texts.
constexpr GOPage::PageBoxType kColorBarBoxes[] = {GOPage::PageBoxType(1), GOPage::PageBoxType(2),
                                                  GOPage::PageBoxType(4), GOPage::PageBoxType(5),
                                                  GOPage::PageBoxType(3)};
// Parallel to the texts from kColorBarFirstEdgeText on: item 0 shows 474366 (top) and stands for
// 4, item 3 shows 474369 (right) and stands for 3.
constexpr GPositionSupport::Alignment kColorBarEdges[] = {
    GPositionSupport::Alignment(4), GPositionSupport::Alignment(5), GPositionSupport::Alignment(1),
    GPositionSupport::Alignment(3)};

// Loading and storing share this key, so both work on the same setting. The buffer is built on the
// first call.
const GBuffer& ColorBarTintsKey() {
    static const GBuffer key("TintValues");
    return key;
}

// The closing stretch takes up the spare width, so label and control stay together on the left.
// The row has no parent yet; the caller has to add it to a layout, which then owns it.
QHBoxLayout* ColorBarRow(QWidget* label, QWidget* control) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(control);
    row->addStretch();
    return row;
}

} // namespace

// Created without a parent; the layout that takes the view in gives it one.
ListViewWithSize::ListViewWithSize(const QSize& size) : QListView(nullptr), mSize(size) {}

QSize ListViewWithSize::sizeHint() const {
    return mSize;
}

// The validator is only pointed to, not owned, so it must live as long as the delegate. The pane
// makes both children of the same widget.
ItemDelegateWithValidator::ItemDelegateWithValidator(QValidator* validator, QObject* parent)
    : QStyledItemDelegate(parent), mValidator(validator) {}

QWidget* ItemDelegateWithValidator::createEditor(QWidget* parent,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const {
    // The base class picks the editor by the type of the item's value. Strings get a line edit;
    // another kind of editor would pass through without a validator.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setValidator(mValidator);
    return editor;
}

void ItemDelegateWithValidator::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        QString text = line->text();
        int position = 0;
        // A line edit refuses input its validator calls invalid, but unfinished text can still be
        // there when the edit is committed. Only that case is repaired; acceptable text goes
        // through as typed.
        if (mValidator && mValidator->validate(text, position) == QValidator::Intermediate) {
            mValidator->fixup(text);
            // The base method below reads the editor and not this local copy, so the repaired text
            // has to be put back first.
            line->setText(text);
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

GMOvAddColorBar::GMOvAddColorBar(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTabs = new QTabWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(mTabs);
    outer->addStretch();

    // The colour patches.
    auto* patches = new QWidget;
    mTabs->addTab(patches, GetLocalizedQString(kColorBarPatchesTab));
    // The list must have its model before the selection model is used further down, because
    // setModel() is what creates the selection model.
    mList = new ListViewWithSize(QSize(kColorBarListSide, kColorBarListSide));
    mList->setObjectName(QStringLiteral("TintValues"));
    mModel = new QStringListModel(mList);
    mList->setModel(mModel);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tints are typed as percentages from 0 to 100 with at most two decimals. A view does not take
    // ownership of its delegate, so delegate and validator are both parented to the tab page.
    mList->setItemDelegate(
        new ItemDelegateWithValidator(new GQUIDoubleValidator(0, 100, 2, patches), patches));
    mAddButton = CreateIconToolButton(QStringLiteral("General_AddItem.png"), patches);
    mAddButton->setObjectName(QStringLiteral("AddTint"));
    mRemoveButton = CreateIconToolButton(QStringLiteral("General_RemoveItem.png"), patches);
    mRemoveButton->setObjectName(QStringLiteral("RemoveTint"));
    auto* line = new QFrame(patches);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* size = new GvvUnitSpinBoxWithVariable(patches);
    size->setMinimum(kColorBarMinimumSize);
    auto* repeat = new GvvCheckBoxWithVariable(GetLocalizedQString(kColorBarRepeatText), patches);
    auto* excludeProcess =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kColorBarExcludeProcessText), patches);
    auto* excludeZero =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kColorBarExcludeZeroText), patches);

    auto* buttons = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right end of the column under the list.
    buttons->addStretch();
    buttons->addWidget(mAddButton, 0, Qt::AlignLeft | Qt::AlignTop);
    buttons->addWidget(mRemoveButton, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* listColumn = new QVBoxLayout;
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(new QLabel(GetLocalizedQString(kColorBarTintsText), patches));
    listColumn->addWidget(mList);
    listColumn->addLayout(buttons);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->addLayout(listColumn);
    listRow->addStretch();
    auto* patchColumn = new QVBoxLayout(patches);
    patchColumn->addLayout(listRow);
    patchColumn->addWidget(line);
    patchColumn->addLayout(
        ColorBarRow(new QLabel(GetLocalizedQString(kColorBarSizeText), patches), size));
    patchColumn->addWidget(repeat);
    patchColumn->addWidget(excludeProcess);
    patchColumn->addWidget(excludeZero);
    patchColumn->addStretch();

    // Needs the model, the selection model and the remove button, all made above. The handlers
    // that follow cover only the single-value settings.
    LoadTintValues();
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Size"), size));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RepeatColorPatches"), repeat));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExcludeProcess"), excludeProcess));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExcludeZero"), excludeZero));

    // These connections go by name and are matched at run time, so renaming a slot or changing its
    // parameters must be repeated in the strings here.
    connect(mAddButton, SIGNAL(clicked()), this, SLOT(AddButtonClicked()));
    connect(mRemoveButton, SIGNAL(clicked()), this, SLOT(RemoveButtonClicked()));
    connect(mList->selectionModel(),
            SIGNAL(selectionChanged(const QItemSelection&, const QItemSelection&)), this,
            SLOT(UpdateRemoveButton()));
    // Together these three signals cover a changed text, an added row and a removed row. Replacing
    // the whole list, as LoadTintValues() does, resets the model instead and so does not write the
    // setting back.
    connect(mModel, SIGNAL(dataChanged(const QModelIndex&, const QModelIndex&)), this,
            SLOT(TintValuesChanged()));
    connect(mModel, SIGNAL(rowsInserted(const QModelIndex&, int, int)), this,
            SLOT(TintValuesChanged()));
    connect(mModel, SIGNAL(rowsRemoved(const QModelIndex&, int, int)), this,
            SLOT(TintValuesChanged()));

    // The position.
    auto* position = new QWidget;
    mTabs->addTab(position, GetLocalizedQString(kColorBarPositionTab));
    auto* box = new QComboBox(position);
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // The combo index is the key in the dictionary, so the item and its value are added in the
    // same pass.
    for (int32_t i = 0; i < int32_t(std::size(kColorBarBoxes)); ++i) {
        box->addItem(GetLocalizedQString(kColorBarFirstBoxText + i));
        boxes.Set(i, kColorBarBoxes[i]);
    }
    auto* edge = new QComboBox(position);
    GDict<int32_t, GPositionSupport::Alignment> edges;
    for (int32_t i = 0; i < int32_t(std::size(kColorBarEdges)); ++i) {
        edge->addItem(GetLocalizedQString(kColorBarFirstEdgeText + i));
        edges.Set(i, kColorBarEdges[i]);
    }
    auto* distance = new GvvUnitSpinBoxWithVariable(position);
    auto* positionColumn = new QVBoxLayout(position);
    positionColumn->addLayout(
        ColorBarRow(new QLabel(GetLocalizedQString(kColorBarBoxText), position), box));
    positionColumn->addLayout(
        ColorBarRow(new QLabel(GetLocalizedQString(kColorBarEdgeText), position), edge));
    positionColumn->addLayout(
        ColorBarRow(new QLabel(GetLocalizedQString(kColorBarDistanceText), position), distance));
    positionColumn->addStretch();
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("ReferenceBox"), box, boxes));
    AddHandler(new GalvPopupHandler<GPositionSupport::Alignment>(GBuffer("Edge"), edge, edges));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("DistanceToPageBox"), distance));

    // Without a visitor, a pane state or an int32_t in it, the first tab is shown.
    int32_t tab = 0;
    if (const GSharedObject<GValueImp>* state = visitor ? visitor->GetPaneState() : nullptr)
        if (const int32_t* index = GetValueAs<int32_t>(state->Get()))
            tab = *index;
    mTabs->setCurrentIndex(tab);
    // Connected after the stored tab is set, so restoring it does not count as a change by the
    // user.
    connect(mTabs, SIGNAL(currentChanged(int)), this, SLOT(currentTabChanged(int)));
}

GMOvAddColorBar::~GMOvAddColorBar() = default;

void GMOvAddColorBar::LoadTintValues() {
    QStringList texts;
    if (GOVisitorBase* visitor = GetVisitor()) {
        // Held in a local so that the table stays alive while the loop reads it through the plain
        // pointer.
        const GSharedObject<GValueImp> held = visitor->GetSetting(ColorBarTintsKey());
        if (const GTable<double>* tints = GetValueAs<GTable<double>>(held.Get()))
            for (int32_t i = 0; i < tints->GetCount(); ++i)
                texts << QString::number((*tints)[i] * 100, 'g', kColorBarTintDigits);
    }
    // A missing setting leaves the list empty. With six significant digits, 0.25 becomes "25" and
    // one third becomes "33.3333". The reset clears the selection without a signal, hence the
    // direct call to update the button.
    mModel->setStringList(texts);
    UpdateRemoveButton();
}

void GMOvAddColorBar::AddButtonClicked() {
    const QModelIndexList selected = mList->selectionModel()->selectedRows();
    // The new row goes below the selected one, or to the end if nothing is selected: with row 1
    // selected it becomes row 2.
    const int row = selected.size() == 1 ? selected.front().row() + 1 : mModel->rowCount();
    // The row starts with an empty text and the insertion already triggers TintValuesChanged();
    // setting 100 triggers it again, after which the tint is stored as 1.0.
    mModel->insertRows(row, 1);
    const QModelIndex added = mModel->index(row);
    mModel->setData(added, 100, Qt::EditRole);
    mList->setCurrentIndex(added);
    mList->selectionModel()->select(added, QItemSelectionModel::ClearAndSelect);
    // Opens the editor at once, so the user can type over the 100.
    mList->edit(added);
}

void GMOvAddColorBar::RemoveButtonClicked() {
    // The list allows a single selection, so the first row is the only one. Removing it makes the
    // model signal TintValuesChanged(), so nothing is stored here.
    const QModelIndexList selected = mList->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        mModel->removeRows(selected.front().row(), 1);
}

void GMOvAddColorBar::TintValuesChanged() {
    GTable<double> tints;
    // The table is rebuilt from all rows on each change, in list order: "50" is stored as 0.5. A
    // text that is not a number, such as the empty one of a fresh row, counts as 0.
    for (const QString& text : mModel->stringList())
        tints.Append(text.toDouble() / 100);
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(ColorBarTintsKey(),
                            GSharedObject<GValueImp>(new GConcreteValueImp<GTable<double>>(tints)));
    CommitVisitorSettings();
}

void GMOvAddColorBar::UpdateRemoveButton() {
    // Runs on every change of the selection and once after loading; the button works only while
    // exactly one row is selected.
    mRemoveButton->setEnabled(mList->selectionModel() &&
                              mList->selectionModel()->selectedRows().size() == 1);
}

void GMOvAddColorBar::currentTabChanged(int index) {
    RememberCurrentTab(index);
}
