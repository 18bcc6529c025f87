/*
 * Builds the form for the bleed check and ties it to the visitor's settings. The four sides, their
 * distances, the mirror box and the lock button live in mSides, which this pane lays out, binds to
 * handlers and calls when they change; the two percentages and the smallest size are made here.
 * The handlers come before the pane's own connections, and both slots are then run once by hand,
 * so that labels and lock start out in step with the widgets.
 */
#include "ui/check-action-panes/GMOvCheckBleed.h"

#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvToolButtonHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckBleedHeading = 5300300;
constexpr int32_t kCheckBleedDistanceHeading = 5300301;
constexpr int32_t kCheckBleedMinSize = 5300302;
constexpr int32_t kCheckBleedSensitivity = 5300303;
constexpr int32_t kCheckBleedWhiteThreshold = 5300451;
constexpr int kCheckBleedFieldWidth = 50;
constexpr int kCheckBleedSliderWidth = 200;

// Both lists run left, right, top, bottom, so one index names the same side in the edge keys and
// in the distance keys. Moving an entry in one list alone would pair an edge with another side's
// distance.
GMOvBleedSides::Keys CheckBleedKeys() {
    return {
        {GBuffer("BleedLeft"), GBuffer("BleedRight"), GBuffer("BleedTop"), GBuffer("BleedBottom")},
        {GBuffer("BleedLeftMargin"), GBuffer("BleedRightMargin"), GBuffer("BleedTopMargin"),
         GBuffer("BleedBottomMargin")}};
}

// Label, "-", slider, "+", field and "%" in one row of the grid; the slider follows the field.
GvvLineEditWithVariable* AddCheckBleedPercentRow(QGridLayout* grid, int row, int32_t text,
                                                 double minimum, QWidget* parent,
                                                 const QString& sliderName) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(sliderName);
    slider->setFixedWidth(kCheckBleedSliderWidth);
    auto* field = new GvvLineEditWithVariable(parent);
    field->setFixedWidth(kCheckBleedFieldWidth);
    // The field takes no decimals, and its limits equal the slider's range set below. Changing one
    // without the other would let field and slider disagree.
    field->setValidator(new GQUIDoubleValidator(minimum, 100, 0, field));
    auto* synchronizer = new GQUISliderSynchronizer(slider, field);
    synchronizer->SetRange(minimum, 100);
    grid->addWidget(new QLabel(GetLocalizedQString(text), parent), row, 0);
    grid->addWidget(new QLabel(QStringLiteral("-"), parent), row, 1);
    grid->addWidget(slider, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("+"), parent), row, 3);
    grid->addWidget(field, row, 4);
    grid->addWidget(new QLabel(QStringLiteral("%"), parent), row, 5);
    return field;
}

} // namespace

GMOvCheckBleed::GMOvCheckBleed(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mSides(this) {
    auto* percents = new QGridLayout;
    percents->setContentsMargins(0, 0, 0, 0);
    GvvLineEditWithVariable* white = AddCheckBleedPercentRow(
        percents, 0, kCheckBleedWhiteThreshold, 0, this, QStringLiteral("WhiteToleranceSlider"));
    // Sensitivity starts at 1, where the white threshold starts at 0.
    GvvLineEditWithVariable* sensitivity = AddCheckBleedPercentRow(
        percents, 1, kCheckBleedSensitivity, 1, this, QStringLiteral("DetectionSensitivitySlider"));
    // Columns 0 to 5 hold the widgets of both rows; the empty column 6 takes the spare width so
    // that they stay together at the left.
    percents->setColumnStretch(6, 1);
    auto* minSize = new GvvUnitSpinBoxWithVariable(this);
    minSize->setMinimum(0);
    auto* minSizeRow = new QHBoxLayout;
    minSizeRow->setContentsMargins(0, 0, 0, 0);
    minSizeRow->addWidget(new QLabel(GetLocalizedQString(kCheckBleedMinSize), this));
    minSizeRow->addWidget(minSize);
    minSizeRow->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckBleedHeading), this));
    column->addLayout(mSides.MakeEdgeColumn());
    column->addWidget(GMOvBleedSides::MakeSeparator(this));
    column->addWidget(new QLabel(GetLocalizedQString(kCheckBleedDistanceHeading), this));
    column->addLayout(mSides.MakeDistanceRow());
    column->addWidget(mSides.GetMirror());
    column->addWidget(GMOvBleedSides::MakeSeparator(this));
    column->addLayout(percents);
    column->addLayout(minSizeRow);
    column->addStretch(1);

    mSides.ConnectEdgesToDistances();
    const GMOvBleedSides::Keys keys = CheckBleedKeys();
    mSides.AddEdgeHandlers(keys);
    mSides.AddDistanceHandlers(keys);
    AddHandler(new GalvCheckBoxHandler(GBuffer("MirrorMargins"), mSides.GetMirror()));
    AddHandler(new GalvToolButtonHandler(GBuffer("Locked"), mSides.GetLock()));
    AddHandler(new GalvDataEntryHandler(GBuffer("WhiteTolerance"), white));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinSize"), minSize));
    AddHandler(new GalvDataEntryHandler(GBuffer("DetectionSensitivity"), sensitivity));

    // These connections follow the handlers, so nothing the handlers do to the widgets while being
    // added reaches the two slots; the direct calls at the end make up for it.
    connect(mSides.GetMirror(), &QCheckBox::stateChanged, this,
            &GMOvCheckBleed::MirrorMarginsChanged);
    connect(mSides.GetLock(), &QToolButton::toggled, this, &GMOvCheckBleed::LockedDistanceChanged);
    for (int side = 0; side < 4; ++side)
        connect(mSides.GetDistance(side), &GQUIUnitSpinBox::ValueChanged, this,
                &GMOvCheckBleed::LockedDistanceChanged);
    MirrorMarginsChanged();
    LockedDistanceChanged();
}

GMOvCheckBleed::~GMOvCheckBleed() = default;

void GMOvCheckBleed::MirrorMarginsChanged() {
    mSides.Relabel();
}

// The sender tells mSides what caused the call: the lock button or the distance field that
// changed. In the direct call from the constructor no signal is being delivered to this pane, so
// sender() is null and ApplyLock gets a null pointer.
void GMOvCheckBleed::LockedDistanceChanged() {
    mSides.ApplyLock(sender());
}
