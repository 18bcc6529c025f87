/*
 * Builds the pane for bleed that follows a contour and binds it to the visitor's settings. The
 * constructor makes the widgets, nests them in indented columns, and then gives most of them a
 * handler under a setting key. Two check boxes, for using the trim box and for extending the last
 * pixel, each have a connector that ties a group of widgets to them. Compression takes another
 * path: it is read directly from the visitor at construction and written back by WriteCompression
 * when its widget signals a change.
 */
#include "ui/add-action-panes/GMOvAddBleedAroundContour.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <climits>
#include <initializer_list>

namespace {

constexpr int32_t kContourBleedOffset = 5300600;
constexpr int32_t kContourTrimMargin = 5300602;
constexpr int32_t kContourImageOutput = 5300604;
constexpr int32_t kContourResolution = 5300605;
constexpr int32_t kContourColorSpace = 5300606;
// Names a list of strings, fetched with GetLocalizedStringList, where the other text ids here each
// name a single string.
constexpr int32_t kContourColorSpaceItems = 5300607;
constexpr int32_t kContourIndexed = 5300612;
constexpr int32_t kContourUseTrimBox = 5300613;
constexpr int32_t kContourLeft = 5300614;
constexpr int32_t kContourRight = 5300615;
constexpr int32_t kContourBottom = 5300616;
constexpr int32_t kContourTop = 5300617;
constexpr int32_t kContourInner = 5300618;
constexpr int32_t kContourOuter = 5300619;
constexpr int32_t kContourEdgesHeading = 5300620;
constexpr int32_t kContourInnerOuter = 5300621;
constexpr int32_t kContourCorners = 5300622;
constexpr int32_t kContourExtendLineArt = 5300623;
constexpr int32_t kContourLastPixel = 5300624;
constexpr int32_t kContourWhiteThreshold = 5300451;
constexpr int kContourIndent = 18;
constexpr int kContourEdgeIndent = 50;
constexpr int kContourSliderWidth = 200;
constexpr int kContourFieldWidth = 80;
// The lower bound given to the validator of the resolution field.
constexpr int32_t kContourLowestResolution = 72;

using ContourColorSpace = GOVComputerVisionAddBleedAroundContourSupport::ColorSpace;

QFrame* MakeContourSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

// The widgets in a row with the given margin, then a stretch.
QHBoxLayout* ContourRowOf(std::initializer_list<QWidget*> widgets, int margin) {
    auto* row = new QHBoxLayout;
    // The one margin applies to all four sides: rows inside the image column pass 0 to stay flush
    // with their neighbours, while the offset and margin rows pass 4.
    row->setContentsMargins(margin, margin, margin, margin);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // The stretch takes up the spare width, so the widgets stay together at the leading edge
    // instead of spreading across the pane.
    row->addStretch();
    return row;
}

// The layout has no parent yet. It must be added to another layout, which then takes ownership of
// it.
QVBoxLayout* ContourColumn() {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// The column behind the given indent.
QHBoxLayout* ContourIndented(int indent, QLayout* column) {
    // Indents add up when nested: the edge boxes sit in a 50 pixel indent inside the trim box
    // column's 18, so they start 68 pixels in.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(indent);
    row->addLayout(column);
    return row;
}

} // namespace

// Only the widgets needed again after construction are members: the compression widget for
// writing, and the three boxes that InnerOuterChanged reads or relabels. The others are locals
// that live on as children of the pane.
GMOvAddBleedAroundContour::GMOvAddBleedAroundContour(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mCompression(new GMOvCompressionOptionsWidget(this)),
      mInnerOuter(new GvvCheckBoxWithVariable(GetLocalizedQString(kContourInnerOuter), this)),
      mLeft(new GvvCheckBoxWithVariable(GetLocalizedQString(kContourLeft), this)),
      mRight(new GvvCheckBoxWithVariable(GetLocalizedQString(kContourRight), this)) {
    auto* useTrimBox = new GvvCheckBoxWithVariable(GetLocalizedQString(kContourUseTrimBox), this);
    auto* edgesHeading = new QLabel(GetLocalizedQString(kContourEdgesHeading), this);
    auto* top = new GvvCheckBoxWithVariable(GetLocalizedQString(kContourTop), this);
    auto* bottom = new GvvCheckBoxWithVariable(GetLocalizedQString(kContourBottom), this);
    auto* corners = new GvvCheckBoxWithVariable(GetLocalizedQString(kContourCorners), this);
    auto* offset = new GvvUnitSpinBoxWithVariable(this);
    // The two minimums differ: the offset starts at 1.0, while the margin below may be zero.
    offset->setMinimum(1.0);
    auto* margin = new GvvUnitSpinBoxWithVariable(this);
    margin->setMinimum(0);
    auto* extendLineArt =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kContourExtendLineArt), this);
    auto* lastPixel = new GvvCheckBoxWithVariable(GetLocalizedQString(kContourLastPixel), this);
    auto* whiteLabel = new QLabel(GetLocalizedQString(kContourWhiteThreshold), this);
    auto* minus = new QLabel(QStringLiteral("-"), this);
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("WhiteToleranceSlider"));
    slider->setFixedWidth(kContourSliderWidth);
    auto* plus = new QLabel(QStringLiteral("+"), this);
    auto* white = new GvvLineEditWithVariable(this);
    white->setFixedWidth(kContourFieldWidth);
    auto* percent = new QLabel(QStringLiteral("%"), this);
    auto* imageOutput = new QLabel(GetLocalizedQString(kContourImageOutput), this);
    auto* resolutionLabel = new QLabel(GetLocalizedQString(kContourResolution), this);
    auto* resolution = new GvvLineEditWithVariable(this);
    resolution->setFixedWidth(kContourFieldWidth);
    // With these bounds 71 is out of range and 72 is in, and the upper end is limited only by what
    // an int can hold. The field is the validator's parent, so both are destroyed together.
    resolution->setValidator(new GQUIIntValidator(kContourLowestResolution, INT_MAX, resolution));
    auto* colorSpaceLabel = new QLabel(GetLocalizedQString(kContourColorSpace), this);
    auto* colorSpace = new QComboBox(this);
    // The order of these items matters, because the handler for ColorSpace goes by the item's
    // index and not by its text.
    colorSpace->addItems(
        QStringListFromGStringList(GetLocalizedStringList(kContourColorSpaceItems)));
    auto* indexed = new GvvCheckBoxWithVariable(GetLocalizedQString(kContourIndexed), this);

    auto* edges = ContourColumn();
    for (QWidget* edge : {static_cast<QWidget*>(mLeft), static_cast<QWidget*>(mRight),
                          static_cast<QWidget*>(top), static_cast<QWidget*>(bottom)})
        edges->addWidget(edge);
    auto* trimBoxColumn = ContourColumn();
    trimBoxColumn->addWidget(mInnerOuter);
    trimBoxColumn->addWidget(edgesHeading);
    trimBoxColumn->addLayout(ContourIndented(kContourEdgeIndent, edges));
    trimBoxColumn->addWidget(corners);

    // Everything put in this column is also in the list given to lastPixelConnector further down.
    // A widget added here needs an entry there too, or it will not follow the lastPixel box.
    auto* imageColumn = ContourColumn();
    imageColumn->addLayout(ContourRowOf({whiteLabel, minus, slider, plus, white, percent}, 0));
    imageColumn->addWidget(imageOutput);
    imageColumn->addLayout(ContourRowOf({resolutionLabel, resolution}, 0));
    imageColumn->addLayout(ContourRowOf({colorSpaceLabel, colorSpace}, 0));
    imageColumn->addWidget(mCompression);
    imageColumn->addWidget(indexed);
    QHBoxLayout* imageRow = ContourIndented(kContourIndent, imageColumn);
    imageRow->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(useTrimBox);
    column->addLayout(ContourIndented(kContourIndent, trimBoxColumn));
    column->addWidget(MakeContourSeparator(this));
    column->addLayout(
        ContourRowOf({new QLabel(GetLocalizedQString(kContourBleedOffset), this), offset}, 4));
    column->addLayout(
        ContourRowOf({new QLabel(GetLocalizedQString(kContourTrimMargin), this), margin}, 4));
    column->addWidget(MakeContourSeparator(this));
    column->addWidget(extendLineArt);
    column->addWidget(lastPixel);
    column->addLayout(imageRow);
    column->addStretch();

    // The compression settings have no handler: read here, of exactly their types, and written
    // by WriteCompression.
    const auto quality = ReadChoiceSetting<int32_t>(visitor, GBuffer("CompressionQuality"));
    const auto method =
        ReadChoiceSetting<GOVImageCompressionType>(visitor, GBuffer("CompressionType"));
    // The widget takes the method as a plain int32_t, and WriteCompression casts it back to the
    // enum. This happens before DoWriteVisitor is connected, so loading the stored values cannot
    // trigger a write of them.
    mCompression->SetCompression(int32_t(method), quality);

    // The slider and the field show one value, as a percentage from 0 to 100. Only the field gets
    // a handler, under WhiteTolerance, so a move of the slider reaches the setting through the
    // field.
    auto* synchronizer = new GQUISliderSynchronizer(slider, white);
    synchronizer->SetRange(0, 100);

    AddHandler(new GalvCheckBoxHandler(GBuffer("UseTrimBox"), useTrimBox));
    // The keys stay the same whatever the labels say: with mInnerOuter ticked this box reads as
    // the inner edge but is still bound to BleedLeft, and its partner to BleedRight.
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedLeft"), mLeft));
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedRight"), mRight));
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedTop"), top));
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedBottom"), bottom));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseInnerOuter"), mInnerOuter));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Corners"), corners));
    auto* trimBoxConnector = new GalvCheckPaneConnector(this, useTrimBox);
    // The list covers every widget of the indented trim box column, the heading included, so the
    // whole group goes with useTrimBox.
    trimBoxConnector->AddPanes({mLeft, mRight, top, bottom, mInnerOuter, corners, edgesHeading});

    AddHandler(new GalvUnitLineEditHandler(GBuffer("Offset"), offset));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Margin"), margin));
    AddHandler(new GalvDataEntryHandler(GBuffer("WhiteTolerance"), white));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExtendLineArt"), extendLineArt));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExtendLastPixel"), lastPixel));
    auto* lastPixelConnector = new GalvCheckPaneConnector(this, lastPixel);
    lastPixelConnector->AddPanes({whiteLabel, minus, slider, plus, white, percent, resolutionLabel,
                                  resolution, colorSpaceLabel, colorSpace, imageOutput,
                                  mCompression, indexed});

    GDict<int32_t, ContourColorSpace> spaces;
    // Four entries counted from 0 link the combo box indexes to ColorSpace values. The localized
    // items, this count and the enum have to agree: a new color space needs a change in all three,
    // and a different item order would select the wrong value.
    MakeIndexValueMap(spaces, 4, 0);
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution"), resolution));
    AddHandler(new GalvPopupHandler<ContourColorSpace>(GBuffer("ColorSpace"), colorSpace, spaces));

    connect(mCompression, &GMOvCompressionOptionsWidget::DoWriteVisitor, this,
            &GMOvAddBleedAroundContour::WriteCompression);
    AddHandler(new GalvCheckBoxHandler(GBuffer("IndexImages"), indexed));

    connect(mInnerOuter, &QCheckBox::stateChanged, this,
            &GMOvAddBleedAroundContour::InnerOuterChanged);
    // stateChanged fires only on a change, so this call sets the labels for the state the box
    // already has.
    InnerOuterChanged();
}

GMOvAddBleedAroundContour::~GMOvAddBleedAroundContour() = default;

// Only the texts of the left and right boxes change, not their check marks or settings. Top and
// bottom keep their names, since inner and outer replace just the horizontal pair.
void GMOvAddBleedAroundContour::InnerOuterChanged() {
    const bool mirrored = mInnerOuter->isChecked();
    mLeft->setText(GetLocalizedQString(mirrored ? kContourInner : kContourLeft));
    mRight->setText(GetLocalizedQString(mirrored ? kContourOuter : kContourRight));
}

// Stores both compression settings even if only one has changed, then commits once, so method and
// quality go out as a pair. The value types must match those the constructor reads: the enum for
// CompressionType and int32_t for CompressionQuality.
void GMOvAddBleedAroundContour::WriteCompression() {
    GOVisitorBase* visitor = GetVisitor();
    visitor->SetSetting(GBuffer("CompressionType"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GOVImageCompressionType>(
                            GOVImageCompressionType(mCompression->GetMethod()))));
    visitor->SetSetting(
        GBuffer("CompressionQuality"),
        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCompression->GetQuality())));
    CommitVisitorSettings();
}
