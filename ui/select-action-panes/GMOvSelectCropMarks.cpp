/*
 * Combines two check boxes for the kinds of mark, a block of colour rows and a deviation field in
 * one column, each bound to the visitor by handlers. The colour rows live in a helper object that
 * the pane owns, which adds its own handlers and supplies the extra colour's box and pane. After
 * construction the one thing left to the pane is to keep that colour pane in step with its box.
 */
#include "ui/select-action-panes/GMOvSelectCropMarks.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectCropMarksHeadingText = 494487;
constexpr int32_t kSelectCropMarksFirstText = 494488;
constexpr int32_t kSelectCropMarksSecondText = 494489;
constexpr int32_t kSelectCropMarksColorsText = 494481;
constexpr int32_t kSelectCropMarksDeviationText = 494485;
constexpr double kSelectCropMarksMaxDeviation = 2.7;
constexpr int kSelectCropMarksDeviationGap = 20;
constexpr int kSelectCropMarksFieldWidth = 80;

} // namespace

GMOvSelectCropMarks::GMOvSelectCropMarks(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* first = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectCropMarksFirstText), this);
    auto* second =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectCropMarksSecondText), this);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* deviation = new GvvUnitSpinBoxWithVariable(this);
    deviation->setFixedWidth(kSelectCropMarksFieldWidth);
    // The limits are set before the handler is attached further down, so the field already has its
    // range of 0 to 2.7 when the handler gets it.
    deviation->setMinimum(0);
    deviation->setMaximum(kSelectCropMarksMaxDeviation);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectCropMarksHeadingText), this));
    column->addWidget(first);
    column->addWidget(second);
    column->addWidget(line);
    // The helper is given the column at this point, after the line and before the gap, so moving
    // the call would move whatever it adds there.
    mColors = std::make_unique<GMOvMarkColorRows>(this, column, kSelectCropMarksColorsText, 1);
    column->addSpacing(kSelectCropMarksDeviationGap);
    auto* deviationRow = new QHBoxLayout;
    deviationRow->addWidget(new QLabel(GetLocalizedQString(kSelectCropMarksDeviationText), this));
    deviationRow->addWidget(deviation);
    deviationRow->addStretch(1);
    column->addLayout(deviationRow);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectTrimMarks"), first));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectBleedMarks"), second));
    // Needs mColors to exist, so it has to follow the layout part above.
    mColors->AddHandlers(this);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Deviation"), deviation));

    // The initial enabling is done before the connection, so nothing up to here runs
    // UseExtraColorClicked.
    mColors->UpdateEnabling(false);
    connect(mColors->ExtraColorBox(), SIGNAL(stateChanged(int)), this,
            SLOT(UseExtraColorClicked(int)));
}

GMOvSelectCropMarks::~GMOvSelectCropMarks() = default;

// Only Qt::Checked counts as on; unchecked (0) and partially checked (1) both disable the colour
// pane.
void GMOvSelectCropMarks::UseExtraColorClicked(int inState) {
    const bool checked = inState == Qt::Checked;
    mColors->ColorPane()->setEnabled(checked);
    // A valid colour is asked for only when the box is turned on; turning it off leaves the pane's
    // colour as it is.
    if (checked)
        mColors->ColorPane()->EnsureValidColor();
}
