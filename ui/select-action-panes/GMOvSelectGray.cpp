/*
 * Builds a pane for gray fill and stroke colours with an allowed deviation. The deviation goes
 * through a data entry handler, but the two check boxes share one integer setting, "CheckWhat", so
 * the pane reads and writes that itself. The constructor loads the bits into the boxes and
 * connects the slots afterwards. Each slot works out both states, ticks the other box if none
 * would be left, and passes the pair to WriteCheckWhat.
 */
#include "ui/select-action-panes/GMOvSelectGray.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectGraySelect = 450600;
constexpr int32_t kSelectGrayFill = 450601;
constexpr int32_t kSelectGrayStroke = 450602;
constexpr int32_t kSelectGrayDeviation = 473532;
constexpr int32_t kSelectGrayPercent = 471216;
constexpr int32_t kSelectGrayWrongType = 2450;
constexpr int32_t kSelectGrayFillBit = 1;
constexpr int32_t kSelectGrayStrokeBit = 2;
constexpr int kSelectGrayFieldWidth = 80;

} // namespace

GMOvSelectGray::GMOvSelectGray(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mFill = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectGrayFill), this);
    mFill->setObjectName(QStringLiteral("FillColor"));
    mStroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectGrayStroke), this);
    mStroke->setObjectName(QStringLiteral("StrokeColor"));
    auto* epsilon = new GvvLineEditWithVariable(this);
    epsilon->setFixedWidth(kSelectGrayFieldWidth);
    // A percentage from 0 to 100 with two decimals; the field is the validator's parent and
    // deletes it.
    epsilon->setValidator(new GQUIDoubleValidator(0, 100, 2, epsilon));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectGraySelect), this));
    column->addWidget(mFill);
    column->addWidget(mStroke);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectGrayDeviation), this));
    row->addWidget(epsilon);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectGrayPercent), this));
    row->addStretch(0);
    column->addLayout(row);
    column->addStretch(1);

    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("CheckWhat"));
    const int32_t* checkWhat = GetValueAs<int32_t>(held.Get());
    // A setting that does not hold an int32_t gives a null pointer here and ends construction with
    // an exception.
    if (!checkWhat)
        throw GSimpleException(kSelectGrayWrongType);
    // The boxes are set before their signals are connected. With a stored 3, a connected slot
    // would see fill checked and stroke still clear, and would write 1 over the setting.
    mFill->setChecked((*checkWhat & kSelectGrayFillBit) != 0);
    mStroke->setChecked((*checkWhat & kSelectGrayStrokeBit) != 0);

    AddHandler(new GalvDataEntryHandler(GBuffer("Epsilon"), epsilon));
    connect(mFill, SIGNAL(stateChanged(int)), this, SLOT(FillColorCheckBoxClicked(int)));
    connect(mStroke, SIGNAL(stateChanged(int)), this, SLOT(StrokeColorCheckBoxClicked(int)));
}

GMOvSelectGray::~GMOvSelectGray() = default;

void GMOvSelectGray::FillColorCheckBoxClicked(int inState) {
    // Compares with Qt::Checked, so a partially checked state would count as off.
    const bool fill = inState == Qt::Checked;
    bool stroke = mStroke->isChecked();
    if (!fill && !stroke) {
        // Without the blocker, ticking stroke would run StrokeColorCheckBoxClicked and write the
        // setting once there and again below. Example: with just fill checked, unchecking it ticks
        // stroke, and "CheckWhat" goes from 1 to 2 in one write.
        const QSignalBlocker blocker(mStroke);
        mStroke->setChecked(true);
        stroke = true;
    }
    WriteCheckWhat(fill, stroke);
}

// Mirrors the fill slot: clearing the last checked box ticks fill, so 2 becomes 1.
void GMOvSelectGray::StrokeColorCheckBoxClicked(int inState) {
    const bool stroke = inState == Qt::Checked;
    bool fill = mFill->isChecked();
    if (!fill && !stroke) {
        const QSignalBlocker blocker(mFill);
        mFill->setChecked(true);
        fill = true;
    }
    WriteCheckWhat(fill, stroke);
}

void GMOvSelectGray::WriteCheckWhat(bool fill, bool stroke) {
    // Fill alone gives 1, stroke alone 2, both 3. The slots never pass two false values, so 0 is
    // not written.
    const int32_t value = (fill ? kSelectGrayFillBit : 0) + (stroke ? kSelectGrayStrokeBit : 0);
    GetVisitor()->SetSetting(GBuffer("CheckWhat"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
    // Follows SetSetting, so that the commit includes the new value.
    CommitVisitorSettings();
}
