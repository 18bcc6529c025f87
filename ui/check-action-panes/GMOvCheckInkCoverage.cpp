/*
 * Edits an ink-coverage requirement and stores its opposite, the comparison that finds the failing
 * areas. Handlers tie the controls to the visitor's settings, while signal connections keep three
 * things in step: the comparison decides whether the ignore-zero box is available, the box decides
 * whether the area field can be edited, and a click on the box is remembered. The handlers are
 * registered first, then the remembered state is taken from the controls, and only then do the two
 * update methods run, since the first of them may untick the box.
 */
#include "ui/check-action-panes/GMOvCheckInkCoverage.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kInkCoverageTotalText = 473583;
constexpr int32_t kInkCoverageEachText = 473589;
constexpr int32_t kInkCoverageComparisons = 440000;
constexpr int32_t kInkCoveragePercent = 473584;
constexpr int32_t kInkCoverageIgnoreZero = 473581;
constexpr int32_t kInkCoverageAreaText = 473587;
constexpr int32_t kInkCoverageBoxText = 5203070;
constexpr int32_t kInkCoverageFirstBoxText = 471007;
// The box texts have consecutive ids from kInkCoverageFirstBoxText on, and this count has to agree
// with the 1 to 5 map given to the PageBoxType handler.
constexpr int32_t kInkCoverageBoxCount = 5;
constexpr int kInkCoverageFieldWidth = 80;
constexpr int32_t kInkCoverageMaximum = 400;

// The action's codes (1 <, 2 <=, 3 =, 4 !=, 5 >=, 6 >) of the comparison that fails each
// requirement, "less than" first.
constexpr int32_t kInkCoverageCodes[] = {5, 6, 4, 3, 1, 2};
// "less than or equal to": stored as 6, more than the reference.
constexpr int32_t kInkCoverageAtMostItem = 1;

// "equal to", "more than or equal to" and "more than" can fail on a 0 % area.
bool ZeroCanFail(int item) {
    return item == 2 || item == 4 || item == 5;
}

// Written out as its own list and not as the negation of ZeroCanFail: a popup without a selection
// has index -1, which belongs to neither group and leaves the ignore-zero box as it is.
bool ZeroCannotFail(int item) {
    return item == 0 || item == 1 || item == 3;
}

} // namespace

GMOvCheckInkCoverage::GMOvCheckInkCoverage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mMeasure(new QComboBox(this)),
      mComparison(new QComboBox(this)), mCoverage(new GvvLineEditWithVariable(this)),
      mIgnoreZero(new GvvCheckBoxWithVariable(GetLocalizedQString(kInkCoverageIgnoreZero), this)),
      mAreaLabel(new QLabel(GetLocalizedQString(kInkCoverageAreaText), this)),
      mArea(new GvvUnitSpinBoxWithVariable(this)), mPageBox(new QComboBox(this)) {
    mMeasure->addItem(GetLocalizedQString(kInkCoverageTotalText));
    mMeasure->addItem(GetLocalizedQString(kInkCoverageEachText));
    mComparison->addItems(GetLocalizedQStringList(kInkCoverageComparisons));
    mCoverage->setFixedWidth(kInkCoverageFieldWidth);
    mCoverage->setValidator(new GQUIIntValidator(0, kInkCoverageMaximum, mCoverage));
    mArea->setFixedWidth(kInkCoverageFieldWidth);
    mArea->setMinimum(0);
    for (int32_t i = 0; i < kInkCoverageBoxCount; ++i)
        mPageBox->addItem(GetLocalizedQString(kInkCoverageFirstBoxText + i));

    // In Japanese the comparison follows the number and the percent text; in other languages it
    // stands before the number. Only the place in the row differs, so the handlers work the same
    // for both.
    const bool japanese = GetCurrentLanguage() == GString("jaJA");
    auto* measureRow = new QHBoxLayout;
    measureRow->setContentsMargins(0, 0, 0, 0);
    measureRow->addWidget(mMeasure);
    if (!japanese)
        measureRow->addWidget(mComparison);
    measureRow->addWidget(mCoverage);
    measureRow->addWidget(new QLabel(GetLocalizedQString(kInkCoveragePercent), this));
    if (japanese)
        measureRow->addWidget(mComparison);
    measureRow->addStretch(0);
    auto* areaRow = new QHBoxLayout;
    areaRow->setContentsMargins(0, 0, 0, 0);
    areaRow->addWidget(mAreaLabel);
    areaRow->addWidget(mArea);
    areaRow->addStretch(0);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kInkCoverageBoxText), this));
    boxRow->addWidget(mPageBox);
    boxRow->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(measureRow);
    column->addWidget(mIgnoreZero);
    column->addLayout(areaRow);
    column->addLayout(boxRow);
    column->addStretch(1);

    GDict<int32_t, int32_t> codes;
    // Ties each popup row to the opposite comparison. A requirement of "less than" 300 is row 0
    // and stores code 5, so the areas found are those at 300 or more.
    for (int32_t i = 0; i < int32_t(sizeof(kInkCoverageCodes) / sizeof(int32_t)); ++i)
        codes.Set(i, kInkCoverageCodes[i]);
    GDict<int32_t, int32_t> boxes;
    GDict<int32_t, int32_t> measures;
    // The numbering runs against the row order: the total in row 0 is stored as 1, each separation
    // in row 1 as 0.
    measures.Set(0, 1);
    measures.Set(1, 0);
    AddHandler(new GalvDataEntryHandler(GBuffer("ReferenceCoverage"), mCoverage));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), mComparison, codes));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBoxType"), mPageBox,
                                             MakeIndexValueMap_1to5(boxes)));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("WindowSide"), mArea));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("InkCoverageOption"), mMeasure, measures));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreModeCheckBox"), mIgnoreZero));

    connect(mComparison, &QComboBox::currentTextChanged, this,
            [this](const QString&) { UpdateIgnoreZeroBox(); });
    // The toggled signal also comes when code changes the state, so the area fields follow when
    // UpdateIgnoreZeroBox ticks or unticks the box.
    connect(mIgnoreZero, &QAbstractButton::toggled, this, [this](bool) { UpdateAreaFields(); });
    // The clicked signal does not come from setChecked, so the unticking done by
    // UpdateIgnoreZeroBox cannot overwrite what the user chose.
    connect(mIgnoreZero, &QAbstractButton::clicked, this, [this](bool) { RememberIgnoreZero(); });
    // A check stored as "at most" starts remembering the box as checked, for when the user
    // turns to a comparison a 0 % area can fail.
    mRememberedIgnoreZero =
        mComparison->currentIndex() == kInkCoverageAtMostItem || mIgnoreZero->isChecked();
    UpdateIgnoreZeroBox();
    // Called directly because toggled is sent only when the state changes; a box that kept its
    // state above would otherwise leave the area fields unadjusted.
    UpdateAreaFields();
}

GMOvCheckInkCoverage::~GMOvCheckInkCoverage() = default;

// Unticks and locks the box for comparisons a 0 % area cannot fail, and gives back the remembered
// state for the others. For example, with the box ticked, going from "more than" to "less than"
// unticks it, and going back ticks it again.
void GMOvCheckInkCoverage::UpdateIgnoreZeroBox() {
    const int item = mComparison->currentIndex();
    if (ZeroCannotFail(item)) {
        mIgnoreZero->setEnabled(false);
        mIgnoreZero->setChecked(false);
    } else if (ZeroCanFail(item)) {
        mIgnoreZero->setEnabled(true);
        mIgnoreZero->setChecked(mRememberedIgnoreZero);
    }
}

void GMOvCheckInkCoverage::UpdateAreaFields() {
    const bool ignoring = mIgnoreZero->isChecked();
    mAreaLabel->setEnabled(!ignoring);
    mArea->setEnabled(!ignoring);
    // While 0 % is ignored the side is pinned to 1 and locked. Unticking the box only unlocks the
    // field; the value it had before is not brought back.
    if (ignoring)
        mArea->setValue(1);
}

// Runs on clicks only, so the member holds the user's last choice even while the box is forced
// off.
void GMOvCheckInkCoverage::RememberIgnoreZero() {
    mRememberedIgnoreZero = mIgnoreZero->isChecked();
}
