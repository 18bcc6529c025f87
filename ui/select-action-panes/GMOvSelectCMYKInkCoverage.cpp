/*
 * Builds a coverage comparison and an image option with a length field, and connects them to the
 * visitor by two routes. Percentage, tick box and comparison are left to handlers. The length is
 * handled by the pane because one number feeds two settings: the constructor shows the stored
 * width, and the slot writes each new value to both width and height before it commits. Reading
 * happens before the slot is connected, so opening the pane stores nothing.
 */
#include "ui/select-action-panes/GMOvSelectCMYKInkCoverage.h"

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

constexpr int32_t kSelectCMYKCoverageLead = 433201;
constexpr int32_t kSelectCMYKCoverageComparisons = 440000;
constexpr int32_t kSelectCMYKCoveragePercent = 441010;
constexpr int32_t kSelectCMYKCoverageImages = 451320;
constexpr int kSelectCMYKCoverageFieldWidth = 80;
// Upper limit of the percentage field: four inks at 100 percent each add up to 400.
constexpr int32_t kSelectCMYKCoverageMaximum = 400;

// The select's own codes (1 <, 2 >, 3 <=, 4 =, 5 !=, 6 >=) of the comparisons, "less than"
// first.
constexpr int32_t kSelectCMYKCoverageCodes[] = {1, 3, 4, 5, 6, 2};

// A static inside a function is built at the first call, so it doesn't depend on the order in
// which globals are initialised. The constructor and the slot get the same key object.
const GBuffer& SelectCMYKWindowWidthKey() {
    static const GBuffer key("WindowWidth");
    return key;
}

// Used for writing alone; the value shown comes from the width.
const GBuffer& SelectCMYKWindowHeightKey() {
    static const GBuffer key("WindowHeight");
    return key;
}

} // namespace

// The controls are made in the initialiser list, in the order of the member declarations, so the
// body can lay them out at once.
GMOvSelectCMYKInkCoverage::GMOvSelectCMYKInkCoverage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mComparison(new QComboBox(this)),
      mCoverage(new GvvLineEditWithVariable(this)),
      mImages(new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectCMYKCoverageImages), this)),
      mArea(new GvvUnitSpinBoxWithVariable(this)) {
    mComparison->addItems(GetLocalizedQStringList(kSelectCMYKCoverageComparisons));
    mCoverage->setFixedWidth(kSelectCMYKCoverageFieldWidth);
    // The field is the validator's Qt parent and deletes it. Whole numbers from 0 to 400 are
    // accepted.
    mCoverage->setValidator(new GQUIIntValidator(0, kSelectCMYKCoverageMaximum, mCoverage));
    mArea->setObjectName(QStringLiteral("WindowWidth"));
    mArea->setFixedWidth(kSelectCMYKCoverageFieldWidth);
    auto* percent = new QLabel(GetLocalizedQString(kSelectCMYKCoveragePercent), this);

    auto* comparisonRow = new QHBoxLayout;
    // In Japanese the number and the percent sign come before the comparison; other languages put
    // the comparison first. The widgets are the same, so the handlers below don't depend on the
    // language.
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
    column->addWidget(new QLabel(GetLocalizedQString(kSelectCMYKCoverageLead), this));
    column->addLayout(comparisonRow);
    column->addLayout(imagesRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(this, mImages))->AddPane(mArea);

    GDict<int32_t, int32_t> codes;
    // The bound follows the table's size. Item 1 gets code 3 and item 5 gets code 2, so a popup
    // index must not be taken for a code.
    for (int32_t i = 0; i < int32_t(sizeof(kSelectCMYKCoverageCodes) / sizeof(int32_t)); ++i)
        codes.Set(i, kSelectCMYKCoverageCodes[i]);
    AddHandler(new GalvDataEntryHandler(GBuffer("ReferenceCoverage"), mCoverage));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectWholeImage"), mImages));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), mComparison, codes));

    // The detection window is square: its width stands for both sides, shown before the slot
    // listens.
    if (visitor) {
        // Skipped without a visitor, in which case the field keeps its initial value and the slot
        // writes nothing either.
        const GSharedObject<GValueImp> held = visitor->GetSetting(SelectCMYKWindowWidthKey());
        const double* width = GetValueAs<double>(held.Get());
        // A width that doesn't come back as a double ends construction instead of being replaced
        // by a default.
        if (!width)
            throw GSimpleException(GException::kGeneral);
        mArea->setValue(*width);
    }
    // Connected by signature text, which Qt matches at run time, so renaming the slot or changing
    // its parameter needs the same change here.
    connect(mArea, SIGNAL(ValueChanged(double)), this,
            SLOT(DataEntry_InkCoverageImagesTextChanged(double)));
}

GMOvSelectCMYKInkCoverage::~GMOvSelectCMYKInkCoverage() = default;

// The argument is ignored and the field read again. With stored sides of 10 and 20 the pane shows
// 10, and an edit to 12 then sets both sides to 12.
void GMOvSelectCMYKInkCoverage::DataEntry_InkCoverageImagesTextChanged(double) {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    const GSharedObject<GValueImp> side(new GConcreteValueImp<double>(mArea->value()));
    visitor->SetSetting(SelectCMYKWindowWidthKey(), side);
    visitor->SetSetting(SelectCMYKWindowHeightKey(), side);
    // One commit after both writes, so no commit from here falls between the new width and the old
    // height.
    CommitVisitorSettings();
}
