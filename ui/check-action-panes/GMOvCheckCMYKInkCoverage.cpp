/*
 * Builds the ink coverage form and connects it to the visitor in two ways. The comparison, the
 * limit and the image option go through handlers. The window size does not: the constructor loads
 * it from WindowWidth, and an edit runs the slot, which writes the one number to WindowWidth and
 * WindowHeight and commits. The comparison is stored as the one that fails the requirement, not as
 * the one shown.
 */
#include "ui/check-action-panes/GMOvCheckCMYKInkCoverage.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckCMYKCoverageHeading = 451319;
constexpr int32_t kCheckCMYKCoverageComparisons = 440000;
constexpr int32_t kCheckCMYKCoveragePercent = 441010;
constexpr int32_t kCheckCMYKCoverageImages = 451320;
constexpr int kCheckCMYKCoverageFieldWidth = 80;
constexpr int32_t kCheckCMYKCoverageMaximum = 400;

// The select's codes (1 <, 2 >, 3 <=, 4 =, 5 !=, 6 >=) of the comparison that fails each
// requirement, "less than" first.
constexpr int32_t kCheckCMYKCoverageCodes[] = {6, 2, 5, 4, 1, 3};

// The constructor loads and the slot stores through this one key, which is built on first use.
const GBuffer& CheckCMYKWindowWidthKey() {
    static const GBuffer key("WindowWidth");
    return key;
}

const GBuffer& CheckCMYKWindowHeightKey() {
    static const GBuffer key("WindowHeight");
    return key;
}

} // namespace

GMOvCheckCMYKInkCoverage::GMOvCheckCMYKInkCoverage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mComparison(new QComboBox(this)),
      mCoverage(new GvvLineEditWithVariable(this)),
      mImages(new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckCMYKCoverageImages), this)),
      mArea(new GvvUnitSpinBoxWithVariable(this)) {
    mComparison->addItems(GetLocalizedQStringList(kCheckCMYKCoverageComparisons));
    mCoverage->setFixedWidth(kCheckCMYKCoverageFieldWidth);
    mCoverage->setValidator(new GQUIIntValidator(0, kCheckCMYKCoverageMaximum, mCoverage));
    mArea->setObjectName(QStringLiteral("WindowWidth"));
    mArea->setFixedWidth(kCheckCMYKCoverageFieldWidth);
    auto* percent = new QLabel(GetLocalizedQString(kCheckCMYKCoveragePercent), this);

    auto* comparisonRow = new QHBoxLayout;
    // In Japanese the comparison word follows the number and its percent text, so the same three
    // widgets are added in another order.
    if (GetCurrentLanguage() == GString("jaJA")) {
        comparisonRow->addWidget(mCoverage);
        comparisonRow->addWidget(percent);
        comparisonRow->addWidget(mComparison);
    } else {
        comparisonRow->addWidget(mComparison);
        comparisonRow->addWidget(mCoverage);
        comparisonRow->addWidget(percent);
    }
    comparisonRow->addStretch(1);
    auto* imagesRow = new QHBoxLayout;
    imagesRow->addWidget(mImages);
    imagesRow->addWidget(mArea);
    imagesRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckCMYKCoverageHeading), this));
    column->addLayout(comparisonRow);
    column->addLayout(imagesRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(this, mImages))->AddPane(mArea);

    // Item 0, "less than", stores 6: with a limit of 300 the setting then means coverage >= 300,
    // the case that breaks the requirement. The codes follow the order of the word list and must
    // be changed together with it.
    GDict<int32_t, int32_t> codes;
    for (int32_t i = 0; i < int32_t(sizeof(kCheckCMYKCoverageCodes) / sizeof(int32_t)); ++i)
        codes.Set(i, kCheckCMYKCoverageCodes[i]);
    AddHandler(new GalvDataEntryHandler(GBuffer("ReferenceCoverage"), mCoverage));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectWholeImage"), mImages));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), mComparison, codes));

    // The window is square: its width stands for both sides, shown before the slot listens.
    if (visitor) {
        const GSharedObject<GValueImp> held = visitor->GetSetting(CheckCMYKWindowWidthKey());
        const double* width = GetValueAs<double>(held.Get());
        // If the setting yields no double, construction ends with an exception. Without a visitor
        // this block is skipped and the field keeps its initial value.
        if (!width)
            throw GSimpleException(GException::kGeneral);
        mArea->setValue(*width);
    }
    // Signal and slot are looked up by text at run time, so renaming the slot alone would still
    // compile but leave the field unconnected.
    connect(mArea, SIGNAL(ValueChanged(double)), this,
            SLOT(DataEntry_InkCoverageImagesTextChanged()));
}

GMOvCheckCMYKInkCoverage::~GMOvCheckCMYKInkCoverage() = default;

void GMOvCheckCMYKInkCoverage::DataEntry_InkCoverageImagesTextChanged() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // One value object serves both settings: a side of 36 gives width 36 and height 36, and a
    // stored height that differed is overwritten by the first edit. The commit comes after both,
    // so it does not meet a new width with an old height.
    const GSharedObject<GValueImp> side(new GConcreteValueImp<double>(mArea->value()));
    visitor->SetSetting(CheckCMYKWindowWidthKey(), side);
    visitor->SetSetting(CheckCMYKWindowHeightKey(), side);
    CommitVisitorSettings();
}
