/*
 * Builds a lead text and three rows, for a coverage percentage, the side of an area and a page
 * box, and ties the three controls to settings. The percentage is a plain number and uses a data
 * entry handler, while the side is a length with a unit and uses the unit handler. The handlers
 * are given the controls themselves, so the rows can be rearranged without touching them.
 */
#include "ui/select-action-panes/GMOvSelectPageByNonBlackInkCoverage.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kNonBlackLead = 5203980;
constexpr int32_t kNonBlackPercent = 5203981;
constexpr int32_t kNonBlackAreaText = 5203982;
constexpr int32_t kNonBlackBoxText = 5203070;
// Texts for the popup run on from here without gaps, 471007 for item 0 to 471011 for item 4.
constexpr int32_t kNonBlackFirstBoxText = 471007;
constexpr int32_t kNonBlackBoxCount = 5;
constexpr int kNonBlackFieldWidth = 80;

// The row is returned without a parent; the caller has to add it to a layout, which then owns it.
QHBoxLayout* CreateNonBlackRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

GMOvSelectPageByNonBlackInkCoverage::GMOvSelectPageByNonBlackInkCoverage(GOVisitorBase* visitor,
                                                                         QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mCoverage(new GvvLineEditWithVariable(this)),
      mArea(new GvvUnitSpinBoxWithVariable(this)), mPageBox(new QComboBox(this)) {
    mCoverage->setFixedWidth(kNonBlackFieldWidth);
    // Whole percentages from 0 to 100, so 12.5 is not a valid entry.
    mCoverage->setValidator(new GQUIIntValidator(0, 100, mCoverage));
    mArea->setFixedWidth(kNonBlackFieldWidth);
    // A side of 0 is allowed, a negative one is not.
    mArea->setMinimum(0);
    for (int32_t i = 0; i < kNonBlackBoxCount; ++i)
        mPageBox->addItem(GetLocalizedQString(kNonBlackFirstBoxText + i));

    auto* coverageRow = CreateNonBlackRow();
    coverageRow->addWidget(mCoverage);
    coverageRow->addWidget(new QLabel(GetLocalizedQString(kNonBlackPercent), this));
    coverageRow->addStretch(0);
    auto* areaRow = CreateNonBlackRow();
    areaRow->addWidget(new QLabel(GetLocalizedQString(kNonBlackAreaText), this));
    areaRow->addWidget(mArea);
    areaRow->addStretch(0);
    auto* boxRow = CreateNonBlackRow();
    boxRow->addWidget(new QLabel(GetLocalizedQString(kNonBlackBoxText), this));
    boxRow->addWidget(mPageBox);
    boxRow->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kNonBlackLead), this));
    column->addLayout(coverageRow);
    column->addLayout(areaRow);
    column->addLayout(boxRow);
    column->addStretch(1);

    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Item i stands for enum value i + 1, so the third item, index 2, is stored as 3. Both loops
    // use the same count, which keeps items and entries paired.
    for (int32_t i = 0; i < kNonBlackBoxCount; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    AddHandler(new GalvDataEntryHandler(GBuffer("ReferenceCoverage"), mCoverage));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), mPageBox, boxes));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("WindowSide"), mArea));
}

GMOvSelectPageByNonBlackInkCoverage::~GMOvSelectPageByNonBlackInkCoverage() = default;
