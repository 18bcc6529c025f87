/*
 * Builds the pane for two related fits, told apart by the stored operation type, which it reads
 * once to choose a caption and gives no control to change. The page box and anchor combos are
 * filled by shared list functions and bound through maps from the matching functions. The margins
 * follow the same split, with one shared function building the grid and another adding its
 * handlers, while two check boxes are bound directly.
 */
#include "ui/fix-action-panes/GMOvChangeShrinkToFit.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kShrinkToFitShrinkText = 410105;
constexpr int32_t kShrinkToFitScaleText = 410106;
constexpr int32_t kShrinkToFitAnchorText = 410108;
constexpr int32_t kShrinkToFitRotation = 410668;
constexpr int32_t kShrinkToFitVisible = 470873;
// The operation that only shrinks; the other fit scales either way.
constexpr int32_t kShrinkToFitShrinkOperation = 6;

// Puts two widgets side by side, with the stretch holding them to the left. The returned layout
// has no parent yet, so the caller has to add it to another layout, which then owns it.
QHBoxLayout* ShrinkToFitRow(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvChangeShrinkToFit::GMOvChangeShrinkToFit(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Just the value 6 selects the shrink caption; every other value, 5 or 7 for example, gives
    // the scale caption. The choice is made at construction and does not follow a later change of
    // the setting.
    const bool shrink = ReadChoiceSetting<int32_t>(visitor, GBuffer("OperationType")) ==
                        kShrinkToFitShrinkOperation;
    auto* operation = new QLabel(
        GetLocalizedQString(shrink ? kShrinkToFitShrinkText : kShrinkToFitScaleText), this);
    operation->setObjectName(QStringLiteral("Operation"));
    auto* box = new QComboBox(this);
    // The entries added here and the map from MakeTransformOrderBoxMap below describe the same
    // list, so the two functions have to agree on its order. The same goes for
    // FillAnchorPointCombo and MakeAnchorPointMap.
    FillTransformOrderBoxCombo(box);
    auto* anchor = new QComboBox(this);
    FillAnchorPointCombo(anchor);
    auto* rotation = new GvvCheckBoxWithVariable(GetLocalizedQString(kShrinkToFitRotation), this);
    auto* visible = new GvvCheckBoxWithVariable(GetLocalizedQString(kShrinkToFitVisible), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(ShrinkToFitRow(operation, box));
    column->addLayout(
        ShrinkToFitRow(new QLabel(GetLocalizedQString(kShrinkToFitAnchorText), this), anchor));
    // The grid's fields are not handed back to this constructor; AddMarginHandlers gets just the
    // pane, which is why it is called after the grid has been built on that pane.
    column->addLayout(BuildMarginGrid(this));
    column->addWidget(rotation);
    column->addWidget(visible);
    column->addStretch(1);

    // These dictionaries are storage for the map functions, whose results go straight to the
    // handlers. They live until the constructor ends.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    GDict<int32_t, int32_t> anchors;
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeTransformOrderBoxMap(boxes)));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReferenceCorner"), anchor,
                                             MakeAnchorPointMap(anchors)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseVisibleObjects"), visible));
    AddMarginHandlers(this);
}

GMOvChangeShrinkToFit::~GMOvChangeShrinkToFit() = default;
