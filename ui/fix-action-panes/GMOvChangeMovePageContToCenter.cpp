/*
 * Builds a pane that centres page content in a reference box, with a check box for each direction,
 * a box popup, margin fields and two further options. The widgets are created and laid out first,
 * and then handlers tie them to the visitor's settings. The popup items and the margin part come
 * from helpers shared with other page transform panes. No slot is needed, since the handlers deal
 * with all the controls.
 */
#include "ui/fix-action-panes/GMOvChangeMovePageContToCenter.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kMoveToCenterHorizontally = 470871;
constexpr int32_t kMoveToCenterVertically = 470872;
constexpr int32_t kMoveToCenterReferenceBox = 470866;
constexpr int32_t kMoveToCenterRotation = 410668;
constexpr int32_t kMoveToCenterVisible = 470873;

} // namespace

GMOvChangeMovePageContToCenter::GMOvChangeMovePageContToCenter(GOVisitorBase* visitor,
                                                               QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* horizontally =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveToCenterHorizontally), this);
    auto* vertically =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveToCenterVertically), this);
    auto* box = new QComboBox(this);
    // The helper decides the order of the items, and the index map built below relies on that
    // order.
    FillReferenceBoxCombo(box);
    auto* rotation = new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveToCenterRotation), this);
    auto* visible = new GvvCheckBoxWithVariable(GetLocalizedQString(kMoveToCenterVisible), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(horizontally);
    column->addWidget(vertically);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kMoveToCenterReferenceBox), this));
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    // Creates the margin fields inside this pane; AddMarginHandlers below depends on them.
    column->addLayout(BuildMarginGrid(this));
    column->addWidget(rotation);
    column->addWidget(visible);
    column->addStretch(1);

    // Item i is page box i + 1.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // The arguments 5 and 1 give five entries starting at value 1, so item 0 stands for box 1 and
    // item 4 for box 5. The count has to match the number of items that FillReferenceBoxCombo
    // adds.
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeIndexValueMap(boxes, 5, 1)));
    // Gets only the pane and no pointers to the fields, so the margin grid has to be built before
    // this call.
    AddMarginHandlers(this);
    // The directions are two separate flags, so either, both or neither can be on.
    AddHandler(new GalvCheckBoxHandler(GBuffer("TransformHorizontally"), horizontally));
    AddHandler(new GalvCheckBoxHandler(GBuffer("TransformVertically"), vertically));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseVisibleObjects"), visible));
}

GMOvChangeMovePageContToCenter::~GMOvChangeMovePageContToCenter() = default;
