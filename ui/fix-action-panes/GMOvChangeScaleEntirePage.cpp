/*
 * Builds a pane with a sentence around the page box choice, a row each for width and height, and
 * three check boxes for the scaling options. Two kinds of reaction run side by side: each row's
 * mode switches its own value, percentage and sign, while UpdateEnabling looks at both modes and
 * the check boxes together. The row reactions are connected before the handlers are added, so
 * stored modes take effect on them. UpdateEnabling is connected afterwards and is therefore called
 * once by hand.
 */
#include "ui/fix-action-panes/GMOvChangeScaleEntirePage.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>

namespace {

constexpr int32_t kScaleEntirePageSentence = 5204620;
constexpr int32_t kScaleEntirePageToValue = 5204621;
constexpr int32_t kScaleEntirePageToPercentage = 5204622;
constexpr int32_t kScaleEntirePageKeepToHeight = 5204601;
constexpr int32_t kScaleEntirePageKeepToWidth = 5204602;
constexpr int32_t kScaleEntirePageBoxesText = 5204623;
constexpr int32_t kScaleEntirePageContentText = 5204624;
constexpr int32_t kScaleEntirePageContentNonPropText = 5204625;
constexpr int32_t kScaleEntirePageWidthText = 5204626;
constexpr int32_t kScaleEntirePageHeightText = 5204627;
constexpr int32_t kScaleEntirePagePercentText = 441010;
constexpr int kScaleEntirePageFieldWidth = 80;
constexpr int kScaleEntirePageIndent = 15;
constexpr int kScaleEntirePageColumns = 5;
// Item position of the third mode, whose text differs between width and height. It is also the
// highest mode that ApplyScaleEntirePageMode accepts.
constexpr int kScaleEntirePageKeepMode = 2;

// One dimension's widgets: its mode and the value or percentage the mode shows.
struct ScaleEntirePageRow {
    QComboBox* mode;
    GvvUnitSpinBoxWithVariable* value;
    GvvLineEditWithVariable* percent;
    QLabel* percentSign;
};

// Mode 0 shows the length, 1 the percentage with its sign, 2 neither; others change nothing.
void ApplyScaleEntirePageMode(const ScaleEntirePageRow& row, int mode) {
    // QComboBox reports -1 when no item is current; the row then keeps what it last showed.
    if (mode < 0 || mode > kScaleEntirePageKeepMode)
        return;
    row.value->setVisible(mode == 0);
    row.percent->setVisible(mode == 1);
    row.percentSign->setVisible(mode == 1);
}

// Creates the widgets of one dimension, connects its mode and places everything in grid row
// gridRow, columns 1 to 4. The pane is parent of all widgets; the returned struct only carries
// pointers to them, for the handlers.
ScaleEntirePageRow BuildScaleEntirePageRow(QWidget* pane, QGridLayout* grid, int gridRow,
                                           int32_t labelText, int32_t keepText) {
    ScaleEntirePageRow row;
    row.mode = new QComboBox(pane);
    for (int32_t text : {kScaleEntirePageToValue, kScaleEntirePageToPercentage, keepText})
        row.mode->insertItem(row.mode->count(), QIcon(), GetLocalizedQString(text));
    row.value = new GvvUnitSpinBoxWithVariable(pane);
    row.value->setFixedWidth(kScaleEntirePageFieldWidth);
    row.value->setMinimum(0);
    row.percent = new GvvLineEditWithVariable(pane);
    row.percent->setFixedWidth(kScaleEntirePageFieldWidth);
    row.percent->setValidator(new GQUIDoubleValidator(-1e37, 1e37, 1, row.percent));
    row.percentSign = new QLabel(GetLocalizedQString(kScaleEntirePagePercentText), pane);
    // Matches mode 0, which the combo box selected by itself when its first item went in, before
    // the connection below exists. If the stored mode is 0 as well, the index does not change and
    // no signal comes, so this starting state has to be right.
    row.value->setVisible(true);
    row.percent->setVisible(false);
    row.percentSign->setVisible(false);
    // The lambda holds a copy of the struct because the local one is gone once the function
    // returns. Passing the pane as context ends the connection when the pane is destroyed.
    QObject::connect(row.mode, QOverload<int>::of(&QComboBox::currentIndexChanged), pane,
                     [row](int mode) { ApplyScaleEntirePageMode(row, mode); });
    grid->addWidget(new QLabel(GetLocalizedQString(labelText), pane), gridRow, 1);
    grid->addWidget(row.mode, gridRow, 2);
    // Length and percentage share one cell. That works because the mode never shows both, and
    // their equal fixed width keeps the column steady when they swap.
    grid->addWidget(row.value, gridRow, 3);
    grid->addWidget(row.percent, gridRow, 3);
    grid->addWidget(row.percentSign, gridRow, 4);
    return row;
}

} // namespace

GMOvChangeScaleEntirePage::GMOvChangeScaleEntirePage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* sourceBox = new QComboBox(this);
    FillTransformOrderBoxCombo(sourceBox);
    auto* sentence = new QHBoxLayout;
    sentence->setContentsMargins(0, 0, 0, 0);
    QList<QWidget*> pieces;
    BuildSentenceWidgets(GetLocalizedQString(kScaleEntirePageSentence), {sourceBox}, pieces);
    for (QWidget* piece : pieces) {
        // Pieces that come without a parent are given to the pane, which then deletes them;
        // sourceBox already belongs to it.
        if (!piece->parent())
            piece->setParent(this);
        sentence->addWidget(piece, 0);
    }
    // The pieces have stretch 0, so this takes up all spare width and keeps the sentence together
    // at the left.
    sentence->addStretch(pieces.size());

    mBoxesNonProportional =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kScaleEntirePageBoxesText), this);
    mScaleContent =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kScaleEntirePageContentText), this);
    mContentNonProportional =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kScaleEntirePageContentNonPropText), this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(sentence, 0, 0, 1, kScaleEntirePageColumns);
    grid->addItem(
        new QSpacerItem(kScaleEntirePageIndent, 1, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    const ScaleEntirePageRow width = BuildScaleEntirePageRow(
        this, grid, 1, kScaleEntirePageWidthText, kScaleEntirePageKeepToHeight);
    const ScaleEntirePageRow height = BuildScaleEntirePageRow(
        this, grid, 2, kScaleEntirePageHeightText, kScaleEntirePageKeepToWidth);
    mWidthMode = width.mode;
    mHeightMode = height.mode;
    grid->addWidget(mBoxesNonProportional, 3, 1, 1, kScaleEntirePageColumns - 1);
    grid->addWidget(mScaleContent, 4, 0, 1, kScaleEntirePageColumns);
    grid->addWidget(mContentNonProportional, 5, 1, 1, kScaleEntirePageColumns - 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(6, 1);

    GDict<int32_t, GOPage::PageBoxType> boxes;
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("SourceBox"), sourceBox,
                                                         MakeTransformOrderBoxMap(boxes)));
    // One map serves both mode combo boxes: their three items stand in the same order, and only
    // the text of the last one differs.
    GDict<int32_t, int32_t> modes;
    MakeIndexValueMap(modes, 3, 0);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TargetPageWidth"), width.value));
    AddHandler(new GalvDataEntryHandler(GBuffer("TargetPageWidthPercent"), width.percent));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("WidthScaleMode"), width.mode, modes));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TargetPageheight"), height.value));
    AddHandler(new GalvDataEntryHandler(GBuffer("TargetPageHeightPercent"), height.percent));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("HeightScaleMode"), height.mode, modes));
    AddHandler(
        new GalvCheckBoxHandler(GBuffer("ScaleBoxesNonProportionally"), mBoxesNonProportional));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ScaleContent"), mScaleContent));
    AddHandler(
        new GalvCheckBoxHandler(GBuffer("ScaleContentNonProportionally"), mContentNonProportional));

    // The handlers were added before UpdateEnabling was connected to anything, so the state that
    // fits the stored settings has to be set here.
    UpdateEnabling();
    const auto update = [this] { UpdateEnabling(); };
    connect(mWidthMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, update);
    connect(mHeightMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, update);
    connect(mBoxesNonProportional, &QCheckBox::stateChanged, this, update);
    // Attaching or removing a variable need not change the check mark, yet UpdateEnabling reads
    // the variable id too, so the state signal alone would miss it.
    connect(mBoxesNonProportional, &GvvCheckBoxWithVariable::VariableChanged, this, update);
    connect(mScaleContent, &QCheckBox::stateChanged, this, update);
    connect(mScaleContent, &GvvCheckBoxWithVariable::VariableChanged, this, update);
    // Comes after the handlers because a layout leaves hidden widgets out of its size hint: the
    // minimum follows the widgets that are visible for the stored modes.
    setMinimumSize(sizeHint());
}

GMOvChangeScaleEntirePage::~GMOvChangeScaleEntirePage() = default;

void GMOvChangeScaleEntirePage::UpdateEnabling() {
    // One side that follows the other is enough to rule out non-proportional scaling, so the check
    // boxes' own states are not consulted. They are only disabled; their check marks stay as they
    // are.
    if (mWidthMode->currentIndex() == kScaleEntirePageKeepMode ||
        mHeightMode->currentIndex() == kScaleEntirePageKeepMode) {
        mBoxesNonProportional->setEnabled(false);
        mContentNonProportional->setEnabled(false);
        return;
    }
    mBoxesNonProportional->setEnabled(true);
    // With both modes at 0 or 1, the content option needs scaled content first. If the boxes
    // option then has a variable, its check mark is not consulted and the content option is
    // enabled. Without a variable the mark decides: content checked and boxes unchecked leaves it
    // disabled.
    if (!mScaleContent->isChecked())
        mContentNonProportional->setEnabled(false);
    else if (!mBoxesNonProportional->GetVariableId().isEmpty())
        mContentNonProportional->setEnabled(true);
    else
        mContentNonProportional->setEnabled(mBoxesNonProportional->isChecked());
}
