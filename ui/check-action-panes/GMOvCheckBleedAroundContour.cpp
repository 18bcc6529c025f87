/*
 * Builds the form for bleed around contours. Six settings are bound to widgets through handlers,
 * while the overlay colour takes its own path: the constructor reads ColorR, ColorG and ColorB
 * into the slider grid and the preview, and a later change of the grid runs OverlayColorChanged,
 * which updates the preview, stores the three settings and commits them. Both paths share
 * ShowOverlayColor. The pane owns the colour patch, and the preview works on a plain pointer to
 * it.
 */
#include "ui/check-action-panes/GMOvCheckBleedAroundContour.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GORGBValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/services/GOColorPatchContents.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

constexpr int32_t kContourCheckOffset = 5300600;
constexpr int32_t kContourCheckInnerOffset = 5300601;
constexpr int32_t kContourCheckMargin = 5300602;
constexpr int32_t kContourCheckOverlay = 5300603;
constexpr int32_t kContourCheckMinSize = 5300302;
constexpr int32_t kContourCheckWhiteThreshold = 5300451;
constexpr int kContourCheckSliderWidth = 200;
constexpr int kContourCheckFieldWidth = 80;

// Red, green, blue: the positions match the arguments of SetRGB and the components array in
// OverlayColorChanged, so the order is fixed.
const char* const kOverlayKeys[3] = {"ColorR", "ColorG", "ColorB"};

// Lays the widgets out in the order given, with the same margin on the four sides. The closing
// stretch takes the spare width, so the widgets are not pulled apart. The returned row has no
// parent until addLayout takes it over.
QHBoxLayout* ContourCheckRowOf(std::initializer_list<QWidget*> widgets, int margin) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(margin, margin, margin, margin);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

QFrame* MakeContourCheckSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

// A double setting gives its value; anything else reads as 0.
double OverlayComponent(const GOVisitorBase* visitor, const char* key) {
    // held has to stay in scope while the number is read, since value points into the object it
    // refers to.
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    const double* value = GetValueAs<double>(held.Get());
    return value ? *value : 0.0;
}

} // namespace

// The visitor must not be null, because the overlay colour is read from it right here. The patch
// is built from a null pointer and gets its colour from ShowOverlayColor before the constructor
// returns.
GMOvCheckBleedAroundContour::GMOvCheckBleedAroundContour(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mPatch(std::make_unique<GOColorPatchContents>(nullptr)),
      mOverlay(new GQUIRGBColoredSliderGrid(this)), mPreview(new GMOvRenderedPane(this)) {
    mOverlay->setObjectName(QStringLiteral("OverlayColor"));
    mPreview->setObjectName(QStringLiteral("OverlayPreview"));
    auto* offset = new GvvUnitSpinBoxWithVariable(this);
    offset->setMinimum(1.0);
    auto* useInner =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kContourCheckInnerOffset), this);
    auto* innerOffset = new GvvUnitSpinBoxWithVariable(this);
    innerOffset->setMinimum(1.0);
    auto* margin = new GvvUnitSpinBoxWithVariable(this);
    margin->setMinimum(0);
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("WhiteToleranceSlider"));
    slider->setFixedWidth(kContourCheckSliderWidth);
    auto* white = new GvvLineEditWithVariable(this);
    white->setFixedWidth(kContourCheckFieldWidth);
    auto* minSize = new GvvUnitSpinBoxWithVariable(this);
    minSize->setMinimum(0);

    auto* overlay = new QGridLayout;
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(new QLabel(GetLocalizedQString(kContourCheckOverlay), this), 0, 0, 1, 2);
    overlay->addWidget(mOverlay, 1, 0);
    overlay->addWidget(mPreview, 1, 1);
    overlay->setColumnStretch(0, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(
        ContourCheckRowOf({new QLabel(GetLocalizedQString(kContourCheckOffset), this), offset}, 4));
    column->addLayout(ContourCheckRowOf({useInner, innerOffset}, 4));
    column->addLayout(
        ContourCheckRowOf({new QLabel(GetLocalizedQString(kContourCheckMargin), this), margin}, 4));
    column->addWidget(MakeContourCheckSeparator(this));
    column->addLayout(ContourCheckRowOf(
        {new QLabel(GetLocalizedQString(kContourCheckWhiteThreshold), this),
         new QLabel(QStringLiteral("-"), this), slider, new QLabel(QStringLiteral("+"), this),
         white, new QLabel(QStringLiteral("%"), this)},
        0));
    column->addLayout(ContourCheckRowOf(
        {new QLabel(GetLocalizedQString(kContourCheckMinSize), this), minSize}, 0));
    column->addWidget(MakeContourCheckSeparator(this));
    column->addLayout(overlay);
    column->addStretch(1);

    // The overlay colour has no handler: read once here, written by OverlayColorChanged.
    const double red = OverlayComponent(visitor, kOverlayKeys[0]);
    const double green = OverlayComponent(visitor, kOverlayKeys[1]);
    const double blue = OverlayComponent(visitor, kOverlayKeys[2]);
    // The grid is set before its signal is connected, so loading the colour does not store or
    // commit it again. For the same reason the preview needs a call of its own.
    mOverlay->SetRGB(red, green, blue);
    ShowOverlayColor(red, green, blue);

    auto* synchronizer = new GQUISliderSynchronizer(slider, white);
    synchronizer->SetRange(0, 100);

    AddHandler(new GalvUnitLineEditHandler(GBuffer("Offset"), offset));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseInnerOffset"), useInner));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("InnerOffset"), innerOffset));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Margin"), margin));
    AddHandler(new GalvDataEntryHandler(GBuffer("WhiteTolerance"), white));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinSize"), minSize));
    auto* innerConnector = new GalvCheckPaneConnector(this, useInner);
    innerConnector->AddPane(innerOffset);

    connect(mOverlay, &GQUIRGBColoredSliderGrid::ValueChanged, this,
            &GMOvCheckBleedAroundContour::OverlayColorChanged);
}

// The reset must stay. mPatch is destroyed soon after this body ends, but the preview is a child
// widget that the QWidget base destructor deletes later, so it would be left holding a pointer to
// a dead patch.
GMOvCheckBleedAroundContour::~GMOvCheckBleedAroundContour() {
    // The preview only borrows the patch.
    mPreview->SetColorPatchContents(nullptr);
}

// Changes the colour inside the one patch instead of making a new patch, and hands the same
// pointer to the preview again once the colour is in place.
void GMOvCheckBleedAroundContour::ShowOverlayColor(double red, double green, double blue) {
    mPatch->SetColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                                 std::make_unique<GORGBValue>(red, green, blue)));
    mPreview->SetColorPatchContents(mPatch.get());
}

void GMOvCheckBleedAroundContour::OverlayColorChanged() {
    double components[3] = {0, 0, 0};
    mOverlay->GetRGB(components[0], components[1], components[2]);
    ShowOverlayColor(components[0], components[1], components[2]);
    GOVisitorBase* visitor = GetVisitor();
    // The three components are stored together even if one of them changed: a grid that returns 1,
    // 0, 0 gives ColorR 1, ColorG 0 and ColorB 0. The single commit follows the loop, so it sees
    // the complete colour.
    for (int c = 0; c < 3; ++c)
        visitor->SetSetting(GBuffer(kOverlayKeys[c]),
                            GSharedObject<GValueImp>(new GConcreteValueImp<double>(components[c])));
    CommitVisitorSettings();
}
