/*
 * Lays out a sentence from two page-box popups and two difference fields, then adds a handler for
 * each of the four. The popups share one text list and one value map, so the same item means the
 * same box on both sides. The order of the rows carries the meaning: first box, width and height
 * differences, second box.
 */
#include "ui/check-action-panes/GMOvCheckDiffPageBoxes.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDiffPageBoxesThe = 471940;
constexpr int32_t kDiffPageBoxesMustBe = 471941;
constexpr int32_t kDiffPageBoxesWider = 471942;
constexpr int32_t kDiffPageBoxesHigher = 471943;
constexpr int32_t kDiffPageBoxesThanThe = 471944;
constexpr int32_t kDiffPageBoxesBoxes = 471007;
constexpr int kDiffPageBoxesFieldWidth = 80;

// Makes the width and height fields alike. With a minimum of 0 a difference can't be negative; to
// ask for the opposite relation the user swaps the two boxes.
GvvUnitSpinBoxWithVariable* CreateDifferenceField(QWidget* parent) {
    auto* field = new GvvUnitSpinBoxWithVariable(parent);
    field->setFixedWidth(kDiffPageBoxesFieldWidth);
    field->setMinimum(0);
    return field;
}

} // namespace

// The controls can take this as their parent in the initializer list because the base class, and
// with it the widget, is constructed before the members.
GMOvCheckDiffPageBoxes::GMOvCheckDiffPageBoxes(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mFirstBox(new QComboBox(this)),
      mSecondBox(new QComboBox(this)), mWidth(CreateDifferenceField(this)),
      mHeight(CreateDifferenceField(this)) {
    mFirstBox->addItems(GetLocalizedQStringList(kDiffPageBoxesBoxes));
    mSecondBox->addItems(GetLocalizedQStringList(kDiffPageBoxesBoxes));

    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(new QLabel(GetLocalizedQString(kDiffPageBoxesThe), this));
    firstRow->addWidget(mFirstBox);
    firstRow->addWidget(new QLabel(GetLocalizedQString(kDiffPageBoxesMustBe), this));
    firstRow->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(mWidth, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kDiffPageBoxesWider), this), 0, 1);
    grid->addWidget(mHeight, 1, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kDiffPageBoxesHigher), this), 1, 1);
    // The third column holds nothing but this empty spacer and takes the spare width, which keeps
    // the fields and their labels together at the left.
    grid->addItem(new QSpacerItem(0, 0), 1, 2);
    grid->setColumnStretch(2, 1);
    auto* secondRow = new QHBoxLayout;
    secondRow->addWidget(new QLabel(GetLocalizedQString(kDiffPageBoxesThanThe), this));
    secondRow->addWidget(mSecondBox);
    secondRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(firstRow);
    column->addLayout(grid);
    column->addLayout(secondRow);
    column->addStretch(1);

    GDict<int32_t, int32_t> boxes;
    // The stored values start at 1 and not at 0: the first box in the list stores 1, the fifth 5.
    // The text list has to keep that order.
    MakeIndexValueMap_1to5(boxes);
    // PageBoxType1 is the box that must be larger and PageBoxType2 the one it is measured against,
    // so exchanging the two widgets here would reverse the check.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBoxType1"), mFirstBox, boxes));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBoxType2"), mSecondBox, boxes));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("WidthDifference"), mWidth));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("HeightDifference"), mHeight));
}

GMOvCheckDiffPageBoxes::~GMOvCheckDiffPageBoxes() = default;
