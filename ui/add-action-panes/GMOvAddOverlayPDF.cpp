/*
 * Builds a pane with three tabs, for the source document, the target area and the blending, on top
 * of the visitor's settings. Handlers tie the combo boxes, radio buttons and the check box to
 * their settings. The overlay region and the alpha value have no handler: UpdateFromVisitor()
 * loads them, along with the source path, and the pane's own slots store them and commit. Values
 * that come from outside their control, such as a browsed file or a grabbed area, are stored first
 * and then shown by loading again. The tabs have to be built before the first load, which uses the
 * widgets they create.
 */
#include "ui/add-action-panes/GMOvAddOverlayPDF.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvPopupPaneConnector.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"
#include "ui/paneframework/widgets/GQUISliderGrid.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {
namespace overlaypane {

constexpr int32_t kSourceTab = 476187;
constexpr int32_t kTargetTab = 476188;
constexpr int32_t kMiscTab = 476189;
constexpr int32_t kSourceHeading = 476140;
constexpr int32_t kPathLabel = 476141;
constexpr int32_t kBrowseText = 476142;
constexpr int32_t kPageBoxLabel = 476149;
constexpr int32_t kFirstPageBox =
    476150; // "Media box", "Crop box", "Trim box", "Bleed box", "Art box"
constexpr int32_t kRepetitionHeading = 476143;
constexpr int32_t kRepetitionQuestion = 476144;
constexpr int32_t kFirstPolicy = 476145; // stop, repeat last, repeat all
constexpr int32_t kTargetHeading = 476155;
constexpr int32_t kManualArea = 476156;
constexpr int32_t kTargetBox = 476157;
constexpr int32_t kScalingHeading = 476159;
constexpr int32_t kScalingLabel = 476160;
constexpr int32_t kAlignmentLabel = 476164;
constexpr int32_t kFirstAlignment = 476165; // "Center" ... "Bottom"
constexpr int32_t kMiscHeading = 476181;
constexpr int32_t kAlphaLabel = 476182;
constexpr int32_t kPercentText = 476183;
constexpr int32_t kUnderlayText = 476184;
constexpr int32_t kBrowseTitle = 476174;
constexpr int32_t kOpenTitle = 476175;
constexpr int32_t kOpenText = 476176;
constexpr int32_t kPdfFileType = 1;
constexpr int32_t kPolicyCount = 3;
constexpr int32_t kAlignmentCount = 9;
// Index of the text 476162 in kScalingTexts; it has to follow if the items are reordered.
constexpr int32_t kScaleToFitItem = 1;
constexpr int kIndent = 21;
constexpr int kBoldWeight = 75;
// The scaling items in list order; the alignment applies to all but "Scale to fit".
const int32_t kScalingTexts[] = {476161, 476162, 476163, 476185, 476186, 476190};
// The page box of each item: media, crop, trim, bleed, art.
const int32_t kPageBoxValues[] = {1, 2, 4, 5, 3};

// Changes only the weight in a copy of the label's font, so family and size stay as the style
// gives them.
QLabel* Heading(int32_t text, QWidget* parent) {
    auto* label = new QLabel(GetLocalizedQString(text), parent);
    QFont font = label->font();
    font.setWeight(kBoldWeight);
    label->setFont(font);
    return label;
}

QLabel* Label(int32_t text, QWidget* parent) {
    return new QLabel(GetLocalizedQString(text), parent);
}

// The items follow consecutive text numbers, so item 3 shows 476153, "Bleed box". PageBoxValues()
// relies on this order.
QComboBox* PageBoxCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (int32_t i = 0; i < 5; ++i)
        combo->addItem(GetLocalizedQString(kFirstPageBox + i));
    return combo;
}

// Translates the item index of PageBoxCombo() to the stored number: item 2, "Trim box", is stored
// as 4. Both functions count five items and must change together.
GDict<int32_t, int32_t> PageBoxValues() {
    GDict<int32_t, int32_t> values;
    for (int32_t i = 0; i < 5; ++i)
        values.Set(i, kPageBoxValues[i]);
    return values;
}

// For settings that store the item index itself: a count of 3 gives 0, 1 and 2, each mapped to
// itself.
GDict<int32_t, int32_t> IndexValues(int32_t count) {
    GDict<int32_t, int32_t> values;
    for (int32_t i = 0; i < count; ++i)
        values.Set(i, i);
    return values;
}

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

// Puts the widgets side by side in a holder that stays at its size hint, so the row does not
// stretch with the tab. The widgets become children of the holder, whatever parent they had
// before.
QWidget* FixedRow(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return holder;
}

// The setting under the key, which must hold a T.
template <class T>
T Required(const GOVisitorBase* visitor, const char* key) {
    // Keeps the value alive until it has been copied into the result. Without a visitor it is
    // empty, which ends in the same exception as a setting that is absent or of another type.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(GBuffer(key)) : GSharedObject<GValueImp>();
    const T* value = GetValueAs<T>(held.Get());
    if (!value)
        throw GSimpleException(2450);
    return *value;
}

} // namespace overlaypane
} // namespace

namespace ovp = overlaypane;

GMOvAddOverlayPDF::GMOvAddOverlayPDF(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("Tabs"));
    // The layout owns the tabs before any handler may throw.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tabs);
    column->addStretch(1);
    // The builders set the members that UpdateFromVisitor() uses without a null test, so loading
    // comes last. A required setting that is missing makes the constructor throw.
    tabs->addTab(BuildSourceTab(), GetLocalizedQString(ovp::kSourceTab));
    tabs->addTab(BuildTargetTab(), GetLocalizedQString(ovp::kTargetTab));
    tabs->addTab(BuildMiscTab(), GetLocalizedQString(ovp::kMiscTab));
    UpdateFromVisitor();
}

GMOvAddOverlayPDF::~GMOvAddOverlayPDF() = default;

QWidget* GMOvAddOverlayPDF::BuildSourceTab() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("SourcePage"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);

    auto* file = new QVBoxLayout;
    file->setSpacing(0);
    file->addWidget(ovp::Heading(ovp::kSourceHeading, tab));
    mSourcePath = new GvvLineEditWithVariable(tab);
    mSourcePath->setObjectName(QStringLiteral("SourcePath"));
    auto* browse = new QPushButton(GetLocalizedQString(ovp::kBrowseText), tab);
    browse->setObjectName(QStringLiteral("Browse"));
    auto* pathRow = new QHBoxLayout;
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->setSpacing(5);
    pathRow->addWidget(ovp::Label(ovp::kPathLabel, tab));
    pathRow->addWidget(mSourcePath);
    pathRow->addWidget(browse);
    file->addLayout(pathRow);
    QComboBox* sourceBox = ovp::PageBoxCombo(tab);
    // The combo box moves from the tab into the row's holder; the pointer stays good for the
    // handler below.
    file->addWidget(ovp::FixedRow(tab, {ovp::Label(ovp::kPageBoxLabel, tab), sourceBox}));
    column->addLayout(file);
    AddHandler(new GalvDataEntryHandler(GBuffer("SourcePath"), mSourcePath));
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("SourcePageBox"), sourceBox, ovp::PageBoxValues()));

    column->addWidget(ovp::Separator(tab));

    auto* repetition = new QVBoxLayout;
    repetition->setSizeConstraint(QLayout::SetFixedSize);
    repetition->addWidget(ovp::Heading(ovp::kRepetitionHeading, tab));
    repetition->addWidget(ovp::Label(ovp::kRepetitionQuestion, tab));
    // Makes the policy buttons exclusive among themselves and numbers them 0 to 2, the same
    // numbers the setting stores.
    auto* policies = new QButtonGroup(tab);
    GDict<QAbstractButton*, int32_t> values;
    QRadioButton* stop = nullptr;
    for (int32_t i = 0; i < ovp::kPolicyCount; ++i) {
        auto* button = new QRadioButton(GetLocalizedQString(ovp::kFirstPolicy + i), tab);
        button->setObjectName(QStringLiteral("RepetitionPolicy#") + QString::number(i));
        policies->addButton(button, i);
        repetition->addWidget(button);
        values.Set(button, i);
        if (i == 0)
            stop = button;
    }
    column->addLayout(repetition);
    column->addStretch(0);
    // One button is checked even for a policy that matches none.
    stop->click();
    // Created after the default click above, so that click is not taken for a choice by the user.
    // From here on the handler links the checked button with the stored policy.
    AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("RepetitionPolicy"), values));

    connect(browse, &QPushButton::clicked, this, [this](bool) { BrowseButtonClicked(); });
    return tab;
}

QWidget* GMOvAddOverlayPDF::BuildTargetTab() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("TargetPage"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);

    auto* area = new QVBoxLayout;
    area->setSizeConstraint(QLayout::SetFixedSize);
    area->addWidget(ovp::Heading(ovp::kTargetHeading, tab));
    // This button and the one for the page box further down are both children of the tab. Qt makes
    // sibling radio buttons exclusive, so they need no button group.
    auto* manual = new QRadioButton(GetLocalizedQString(ovp::kManualArea), tab);
    manual->setObjectName(QStringLiteral("AreaEntryStyle#0"));
    area->addWidget(manual);
    mPositionGrid = new GQUIEditPositionGrid(tab);
    mPositionGrid->setObjectName(QStringLiteral("OverlayRegion"));
    auto* gridRow = new QHBoxLayout;
    gridRow->addItem(new QSpacerItem(ovp::kIndent, 1));
    gridRow->addWidget(mPositionGrid);
    // Grabbing an area depends on a hook, so the widget may not exist; code outside this block
    // tests mAreaWidget before using it.
    if (GetAreaSelectionHook()) {
        mAreaWidget = new GMOvSelectAreaWidget(true, tab);
        mAreaWidget->setObjectName(QStringLiteral("AreaWidget"));
        gridRow->addWidget(mAreaWidget);
        connect(mAreaWidget, &GMOvSelectAreaWidget::areaChanged, this,
                &GMOvAddOverlayPDF::AreaGrabbed);
        connect(mAreaWidget, &GMOvSelectAreaWidget::pageBoxChanged, this,
                &GMOvAddOverlayPDF::PageBoxGrabbed);
    }
    gridRow->addStretch(0);
    area->addLayout(gridRow);
    auto* useBox = new QRadioButton(GetLocalizedQString(ovp::kTargetBox), tab);
    useBox->setObjectName(QStringLiteral("AreaEntryStyle#1"));
    area->addWidget(useBox);
    QComboBox* targetBox = ovp::PageBoxCombo(tab);
    auto* boxRow = new QHBoxLayout;
    boxRow->addItem(new QSpacerItem(ovp::kIndent, 1));
    boxRow->addWidget(targetBox);
    boxRow->addStretch(1);
    area->addLayout(boxRow);
    column->addLayout(area);
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("TargetPageBox"), targetBox, ovp::PageBoxValues()));
    // Ties each radio button to the controls that belong to it: the manual choice to the position
    // grid and, where there is one, the area widget, the other choice to the combo box.
    auto* modes = new GalvRadioPaneConnector(this);
    std::vector<QWidget*> manualParts = {mPositionGrid};
    if (mAreaWidget)
        manualParts.push_back(mAreaWidget);
    modes->AddPanes(manual, manualParts);
    modes->AddPane(useBox, targetBox);
    GDict<QAbstractButton*, bool> styles;
    // The setting is a bool: true for an area entered by hand, false for a page box.
    styles.Set(manual, true);
    styles.Set(useBox, false);
    // Must come before the isChecked() test below, which relies on the button for the stored value
    // being checked already.
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("AreaEntryStyle"), styles));
    // The stored choice enables its part at once.
    modes->ButtonToggled(manual->isChecked() ? manual : useBox);

    column->addWidget(ovp::Separator(tab));

    auto* scaling = new QVBoxLayout;
    scaling->setSizeConstraint(QLayout::SetFixedSize);
    scaling->addWidget(ovp::Heading(ovp::kScalingHeading, tab));
    auto* scalingCombo = new QComboBox(tab);
    for (const int32_t text : ovp::kScalingTexts)
        scalingCombo->addItem(GetLocalizedQString(text));
    auto* alignmentCombo = new QComboBox(tab);
    for (int32_t i = 0; i < ovp::kAlignmentCount; ++i)
        alignmentCombo->addItem(GetLocalizedQString(ovp::kFirstAlignment + i));
    const struct {
        int32_t label;
        QComboBox* combo;
    } rows[] = {{ovp::kScalingLabel, scalingCombo}, {ovp::kAlignmentLabel, alignmentCombo}};
    // Both rows are built alike, each in its own holder, with the label and the combo box side by
    // side and the spare width after them.
    for (const auto& row : rows) {
        auto* holder = new QWidget(tab);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(ovp::Label(row.label, holder), 0, Qt::AlignRight);
        line->addWidget(row.combo, 0, Qt::AlignLeft);
        line->addStretch(0);
        scaling->addWidget(holder);
    }
    column->addLayout(scaling);
    column->addStretch(0);
    // The scaling is stored as its item index. The count of 6 here and in the loop below is the
    // length of kScalingTexts.
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("ScalingOption"), scalingCombo, ovp::IndexValues(6)));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("AlignmentOption"), alignmentCombo,
                                             ovp::IndexValues(ovp::kAlignmentCount)));
    // One flag for each scaling item, giving true, false, true, true, true, true. The alignment
    // combo box is thus disabled for item 1 and enabled for the rest.
    GTable<bool> flags;
    for (int32_t i = 0; i < 6; ++i)
        flags.Append(i != ovp::kScaleToFitItem);
    auto* alignment =
        new GalvPopupPaneConnector(this, scalingCombo, flags, GalvPopupPaneConnector::kEnable);
    alignment->AddPane(alignmentCombo);

    // Connected before the constructor loads the region, which is why UpdateFromVisitor() blocks
    // the grid's signals.
    connect(mPositionGrid, &GQUIEditPositionGrid::PositionGridChanged, this,
            &GMOvAddOverlayPDF::OverlayAreaEdited);
    return tab;
}

QWidget* GMOvAddOverlayPDF::BuildMiscTab() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("MiscPage"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    auto* misc = new QVBoxLayout;
    misc->setSpacing(0);
    misc->setSizeConstraint(QLayout::SetFixedSize);
    misc->addWidget(ovp::Heading(ovp::kMiscHeading, tab));
    // A grid with a single row, so the row index in each call on it is 0.
    mAlpha = new GQUISliderGrid(this, 1);
    mAlpha->setObjectName(QStringLiteral("AlphaPercentage"));
    mAlpha->setContentsMargins(0, 0, 0, 0);
    mAlpha->SetLabel(GString(), 0);
    mAlpha->SetUnitLabel(GStringFromQString(GetLocalizedQString(ovp::kPercentText), false), 0);
    // The slider runs from 0 to 100 while its value runs from 0 to 1. Despite its name, the
    // setting "AlphaPercentage" therefore holds a fraction: 40 on the slider is 0.4.
    mAlpha->SetRange(0.0, 100.0, 100, 0);
    mAlpha->SetValueRange(0.0, 1.0, 0);
    auto* alphaRow = new QHBoxLayout;
    alphaRow->setContentsMargins(0, 0, 0, 0);
    alphaRow->addWidget(ovp::Label(ovp::kAlphaLabel, tab));
    alphaRow->addWidget(mAlpha);
    misc->addLayout(alphaRow);
    auto* underlay = new GvvCheckBoxWithVariable(GetLocalizedQString(ovp::kUnderlayText), tab);
    underlay->setTristate(false);
    underlay->setChecked(false);
    misc->addWidget(underlay);
    misc->addStretch(0);
    column->addLayout(misc);
    column->addStretch(0);
    AddHandler(new GalvCheckBoxHandler(GBuffer("UnderlaySourceContent"), underlay));
    // The signal passes a row index, which is dropped because there is just one row.
    connect(mAlpha, &GQUISliderGrid::SliderGridChanged, this, [this](int) { AlphaChanged(); });
    return tab;
}

// Loads the three values in turn and throws at the first one that is missing or of the wrong type,
// leaving the later controls as they were.
void GMOvAddOverlayPDF::UpdateFromVisitor() {
    const GOVisitorBase* visitor = GetVisitor();
    {
        // Without the block, filling a control would look like an edit by the user and could store
        // and commit the value just read. Each blocker ends with its own scope, also when
        // Required() throws.
        const QSignalBlocker blocker(mSourcePath);
        mSourcePath->setText(QStringFromGPathName(ovp::Required<GPathName>(visitor, "SourcePath")));
    }
    {
        const QSignalBlocker blocker(mPositionGrid);
        mPositionGrid->SetRect(ovp::Required<GRectBase<double>>(visitor, "OverlayRegion"));
    }
    {
        const QSignalBlocker blocker(mAlpha);
        mAlpha->SetValue(ovp::Required<double>(visitor, "AlphaPercentage"), 0);
    }
}

void GMOvAddOverlayPDF::BrowseButtonClicked() {
    GPathName chosen;
    // Cancelling the dialog leaves the setting as it is.
    if (!ChooseFileToOpen(chosen, GetLocalizedQString(ovp::kBrowseTitle),
                          FindFileType(ovp::kPdfFileType), GPathName()))
        return;
    GOVOpenDocumentChecker* checker = GOVOpenDocumentChecker::Instance();
    // A document that is open already is refused with an error message, before anything is stored.
    // Where there is no checker, the test is skipped and the file accepted.
    if (checker && checker->IsOpen(chosen)) {
        if (GUserMessage* messages = GetUserMessageHandler())
            messages->ShowError(GStringFromQString(GetLocalizedQString(ovp::kOpenTitle), false),
                                GStringFromQString(GetLocalizedQString(ovp::kOpenText), false));
        return;
    }
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("SourcePath"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<GPathName>(chosen)));
    // The new path has to be in the visitor before the commit. Loading again then shows it in the
    // line edit, which the user did not type into.
    CommitVisitorSettings();
    UpdateFromVisitor();
}

// Stores the slider's value, from 0 to 1, and commits. The slider shows it already, so nothing is
// loaded again.
void GMOvAddOverlayPDF::AlphaChanged() {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(
            GBuffer("AlphaPercentage"),
            GSharedObject<GValueImp>(new GConcreteValueImp<double>(mAlpha->GetValue(0))));
    CommitVisitorSettings();
}

// The common end of all three ways to set the region: typing into the grid, grabbing an area and
// grabbing a page box. It does not refresh the grid; callers whose region came from elsewhere do
// that themselves.
void GMOvAddOverlayPDF::StoreRegion(const GRectBase<double>& region) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(
            GBuffer("OverlayRegion"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GRectBase<double>>(region)));
    CommitVisitorSettings();
}

void GMOvAddOverlayPDF::OverlayAreaEdited() {
    // The grid is the source of the region here, so it is not loaded again, which also leaves the
    // field being edited alone.
    StoreRegion(mPositionGrid->GetRect());
}

void GMOvAddOverlayPDF::AreaGrabbed() {
    GRectBase<double> area;
    // If the widget gives no area, the stored region stays as it was.
    if (!mAreaWidget || !mAreaWidget->GetArea(area, GMOvSelectAreaWidget::kAsGiven))
        return;
    StoreRegion(area);
    // Shows the grabbed area in the position grid; with its signals blocked, this does not lead
    // back into OverlayAreaEdited().
    UpdateFromVisitor();
}

// Works like AreaGrabbed(), but asks for the rectangle of the box named by the signal. What is
// stored is that rectangle as the overlay region; the "TargetPageBox" setting is not touched.
void GMOvAddOverlayPDF::PageBoxGrabbed(GOPage::PageBoxType box) {
    GRectBase<double> area;
    if (!mAreaWidget || !mAreaWidget->GetPageBox(box, area, GMOvSelectAreaWidget::kAsGiven))
        return;
    StoreRegion(area);
    UpdateFromVisitor();
}
