/*
 * Builds a lead text and three rows, for a comparison with a percentage, a tolerance and a page
 * box, and ties each of the four controls to a setting. The controls are created in the
 * initializer list, the rows only place them, and the handlers at the end link them by setting
 * name. The two popups need maps from item index to enum value, while the percent fields use data
 * entry handlers.
 */
#include "ui/select-action-panes/GMOvSelectPageByGraySurface.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGraySurfaceLead = 5204005;
constexpr int32_t kGraySurfaceLessThan = 440000;
constexpr int32_t kGraySurfaceMoreThan = 440005;
constexpr int32_t kGraySurfaceOfPage = 5204006;
constexpr int32_t kGraySurfaceTolerance = 5204008;
constexpr int32_t kGraySurfaceFromGray = 5204009;
constexpr int32_t kGraySurfaceBoxText = 5204007;
// First of five consecutive text ids: i from 0 to 4 reads 471007 to 471011.
constexpr int32_t kGraySurfaceFirstBoxText = 471007;
constexpr int32_t kGraySurfaceBoxCount = 5;
constexpr int kGraySurfaceFieldWidth = 80;
constexpr int32_t kGraySurfaceDecimals = 2;

GvvLineEditWithVariable* CreatePercentField(QWidget* parent) {
    auto* field = new GvvLineEditWithVariable(parent);
    field->setFixedWidth(kGraySurfaceFieldWidth);
    // Meant for 0 to 100 with up to two decimals, such as 12.25. The field is the validator's
    // parent, so the validator is destroyed with it.
    field->setValidator(new GQUIDoubleValidator(0, 100, kGraySurfaceDecimals, field));
    return field;
}

QHBoxLayout* CreateRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

GMOvSelectPageByGraySurface::GMOvSelectPageByGraySurface(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mComparison(new QComboBox(this)),
      mSurface(CreatePercentField(this)), mTolerance(CreatePercentField(this)),
      mPageBox(new QComboBox(this)) {
    // The order of these two items fixes the keys of the operator map below: index 0 is less than,
    // index 1 is more than.
    mComparison->addItem(GetLocalizedQString(kGraySurfaceLessThan));
    mComparison->addItem(GetLocalizedQString(kGraySurfaceMoreThan));
    for (int32_t i = 0; i < kGraySurfaceBoxCount; ++i)
        mPageBox->addItem(GetLocalizedQString(kGraySurfaceFirstBoxText + i));

    auto* surfaceRow = CreateRow();
    surfaceRow->addWidget(mComparison);
    surfaceRow->addWidget(mSurface);
    surfaceRow->addWidget(new QLabel(GetLocalizedQString(kGraySurfaceOfPage), this));
    surfaceRow->addStretch(0);
    auto* toleranceRow = CreateRow();
    toleranceRow->addWidget(new QLabel(GetLocalizedQString(kGraySurfaceTolerance), this));
    toleranceRow->addWidget(mTolerance);
    toleranceRow->addWidget(new QLabel(GetLocalizedQString(kGraySurfaceFromGray), this));
    toleranceRow->addStretch(0);
    auto* boxRow = CreateRow();
    boxRow->addWidget(new QLabel(GetLocalizedQString(kGraySurfaceBoxText), this));
    boxRow->addWidget(mPageBox);
    boxRow->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kGraySurfaceLead), this));
    column->addLayout(surfaceRow);
    column->addLayout(toleranceRow);
    column->addLayout(boxRow);
    column->addStretch(1);

    // Only "less than" and "more than" are offered.
    GDict<int32_t, GComparatorBase::Operator> operators;
    operators.Set(0, GComparatorBase::Operator(1));
    // Item 1 maps to 6, not to 2: its text 440005 is the sixth of the comparison texts that start
    // at 440000, and the operator value is that position counted from 1. Index plus one would
    // store a different comparison.
    operators.Set(1, GComparatorBase::Operator(6));
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Enum values start at 1 here, so item 0 stores 1 and item 4 stores 5. The bound is the one
    // that filled the popup, so each item has an entry.
    for (int32_t i = 0; i < kGraySurfaceBoxCount; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    AddHandler(new GalvPopupHandler<GComparatorBase::Operator>(GBuffer("CompareOperator"),
                                                               mComparison, operators));
    AddHandler(new GalvDataEntryHandler(GBuffer("ReferenceSurface"), mSurface));
    AddHandler(new GalvDataEntryHandler(GBuffer("GrayTolerance"), mTolerance));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), mPageBox, boxes));
}

GMOvSelectPageByGraySurface::~GMOvSelectPageByGraySurface() = default;
