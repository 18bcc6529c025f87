/*
 * Builds a pane of five switches, each of which governs the controls for one transparency
 * property: two alpha sliders, a list of blend modes and two on/off pairs. Switches and on/off
 * pairs are bound by handlers, while the alphas and blend modes are read by the constructor and
 * written by slots that set the value and commit. Those values are shown before the signals are
 * connected. The constructor throws if either alpha or the blend mode list is absent or has
 * another type, so the visitor must already hold them.
 */
#include "ui/fix-action-panes/GMOvChangeTransparency.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/widgets/GQUIListBuilder.h"
#include "ui/paneframework/widgets/GQUISliderGrid.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/services/GOVBlendModeNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kTransparencyStrokeText = 492245;
constexpr int32_t kTransparencyFillText = 492246;
constexpr int32_t kTransparencyBlendingText = 492250;
constexpr int32_t kTransparencySelectedTitle = 492253;
constexpr int32_t kTransparencyAvailableTitle = 492254;
constexpr int32_t kTransparencyPercentText = 492255;
constexpr int32_t kTransparencyAISText = 492256;
constexpr int32_t kTransparencyKnockoutText = 492257;
constexpr int32_t kTransparencyOnText = 492242;
constexpr int32_t kTransparencyOffText = 492243;
constexpr int kTransparencyChooserWidth = 400;

// Reads an alpha that has to exist as a double; there is no default to fall back on. An integer 1
// stored under the key would not do, as the lookup asks for a double.
double TransparencyAlpha(const GOVisitorBase* visitor, const char* key) {
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    const double* alpha = GetValueAs<double>(held.Get());
    if (!alpha)
        throw GSimpleException(GException::kGeneral);
    return *alpha;
}

// One row of 0 to 100 % in steps of 0.01, delivering 0 to 1.
GQUISliderGrid* TransparencyGrid(QWidget* parent, const char* name) {
    // The grid has a single row, so index 0 is used in every call on it, here and in the slots.
    auto* grid = new GQUISliderGrid(parent, 1);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetLabel(GString(), 0);
    grid->SetUnitLabel(GStringFromQString(GetLocalizedQString(kTransparencyPercentText), false), 0);
    grid->SetRange(0.0, 100.0, 100, 0);
    // Shown and delivered values differ by a factor of 100: 25 % on the slider is 0.25 in the
    // setting. Thanks to this, neither reading nor writing has to convert.
    grid->SetValueRange(0.0, 1.0, 0);
    return grid;
}

// The On and Off buttons of a switch in a child widget of their own, bound to the bool key.
QWidget* TransparencyOnOff(GMOvVisitorPane* pane, const char* key, QRadioButton*& on,
                           QRadioButton*& off) {
    // Radio buttons with the same parent exclude one another by default. A separate holder for
    // each pair lets the AIS choice and the text knockout choice stand side by side without one
    // clearing the other.
    auto* holder = new QWidget(pane);
    on = new QRadioButton(GetLocalizedQString(kTransparencyOnText), holder);
    off = new QRadioButton(GetLocalizedQString(kTransparencyOffText), holder);
    // The object name is built from the key, for example AIS#On and AIS#Off, so the two pairs stay
    // distinguishable despite their equal labels.
    on->setObjectName(QStringLiteral("%1#On").arg(QString::fromLatin1(key)));
    off->setObjectName(QStringLiteral("%1#Off").arg(QString::fromLatin1(key)));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(5, 2, 5, 2);
    column->addWidget(on);
    column->addWidget(off);
    // The map is keyed by the buttons themselves, so no button group or ids are needed here.
    GDict<QAbstractButton*, bool> values;
    values.Set(on, true);
    values.Set(off, false);
    pane->AddHandler(new GalvRadioButtonHandler<bool>(GBuffer(key), values));
    return holder;
}

} // namespace

GMOvChangeTransparency::GMOvChangeTransparency(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mStrokeSwitch = new GvvCheckBoxWithVariable(GetLocalizedQString(kTransparencyStrokeText), this);
    mStrokeGrid = TransparencyGrid(this, "AlphaStroke");
    mFillSwitch = new GvvCheckBoxWithVariable(GetLocalizedQString(kTransparencyFillText), this);
    mFillGrid = TransparencyGrid(this, "AlphaFill");
    mBlendingSwitch =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kTransparencyBlendingText), this);
    mBlendModes = new GQUIListBuilder(this, GetLocalizedQString(kTransparencyAvailableTitle),
                                      GetLocalizedQString(kTransparencySelectedTitle), true);
    mBlendModes->setObjectName(QStringLiteral("Blending"));
    mBlendModes->setMaximumWidth(kTransparencyChooserWidth);
    QStringList available;
    // All known blend modes are offered by their display names, since the list works with text.
    // The settings hold the internal names, and WriteBlendingModes translates back.
    const GTable<GBuffer>& names = GetBlendModeNames();
    for (int32_t i = 0; i < names.GetCount(); ++i)
        available << QStringFromGString(BlendModeDisplayName(names[i]));
    mBlendModes->SetSourceItems(available);
    mAISSwitch = new GvvCheckBoxWithVariable(GetLocalizedQString(kTransparencyAISText), this);
    mKnockoutSwitch =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kTransparencyKnockoutText), this);

    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeAlphaStroke"), mStrokeSwitch));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeAlphaFill"), mFillSwitch));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeBlending"), mBlendingSwitch));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeAIS"), mAISSwitch));
    // This call also creates the two buttons and stores them in the members, so it has to come
    // before the connector below that is given mAISOn and mAISOff. The knockout pair depends on
    // the same order.
    QWidget* aisButtons = TransparencyOnOff(this, "AIS", mAISOn, mAISOff);
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeTextKnockout"), mKnockoutSwitch));
    QWidget* knockoutButtons = TransparencyOnOff(this, "TextKnockout", mKnockoutOn, mKnockoutOff);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* alphas = new QGridLayout();
    alphas->setColumnStretch(1, 1);
    alphas->addWidget(mStrokeSwitch, 0, 0);
    alphas->addWidget(mStrokeGrid, 0, 1);
    alphas->addWidget(mFillSwitch, 1, 0);
    alphas->addWidget(mFillGrid, 1, 1);
    column->addLayout(alphas);
    column->addWidget(mBlendingSwitch);
    auto* chooserRow = new QHBoxLayout();
    // The indent sets the chooser below its switch as a dependent control; the smaller ones
    // further down do the same for the on/off pairs.
    chooserRow->addSpacing(18);
    chooserRow->addWidget(mBlendModes);
    chooserRow->addStretch();
    // The factor 1 lets the chooser share spare height with the stretch at the end, while the rows
    // without a factor keep to their own size.
    column->addLayout(chooserRow, 1);
    column->addWidget(mAISSwitch);
    auto* aisRow = new QHBoxLayout();
    aisRow->addSpacing(15);
    aisRow->addWidget(aisButtons);
    column->addLayout(aisRow);
    column->addWidget(mKnockoutSwitch);
    auto* knockoutRow = new QHBoxLayout();
    knockoutRow->addSpacing(15);
    knockoutRow->addWidget(knockoutButtons);
    column->addLayout(knockoutRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(this, mStrokeSwitch))->AddPane(mStrokeGrid);
    (new GalvCheckPaneConnector(this, mFillSwitch))->AddPane(mFillGrid);
    (new GalvCheckPaneConnector(this, mBlendingSwitch))->AddPane(mBlendModes);
    (new GalvCheckPaneConnector(this, mAISSwitch))->AddPanes({mAISOn, mAISOff});
    (new GalvCheckPaneConnector(this, mKnockoutSwitch))->AddPanes({mKnockoutOn, mKnockoutOff});

    // Shown before anything is connected, so that showing writes nothing.
    mStrokeGrid->SetValue(TransparencyAlpha(visitor, "AlphaStroke"), 0);
    mFillGrid->SetValue(TransparencyAlpha(visitor, "AlphaFill"), 0);
    // The shared object is kept in a local because the table pointer taken from it is used until
    // the loop below has finished.
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("Blending"));
    const GTable<GBuffer>* blending = GetValueAs<GTable<GBuffer>>(held.Get());
    // A missing list is an error, but an empty one is valid and simply leaves the selection empty.
    if (!blending)
        throw GSimpleException(GException::kGeneral);
    QStringList selected;
    for (int32_t i = 0; i < blending->GetCount(); ++i)
        selected << QStringFromGString(BlendModeDisplayName((*blending)[i]));
    // The selection is set while ValueChanged is still unconnected, so it is not written back as
    // if the user had made it.
    mBlendModes->SetDestinationItems(selected);

    // From here on each change is stored at once. The text-based connections are matched at run
    // time, so the slot names and int parameters must agree with the class declaration, which the
    // compiler does not check here.
    connect(mStrokeGrid, SIGNAL(SliderGridChanged(int)), this, SLOT(StrokeSliderGridChanged(int)));
    connect(mFillGrid, SIGNAL(SliderGridChanged(int)), this, SLOT(FillSliderGridChanged(int)));
    connect(mBlendingSwitch, SIGNAL(stateChanged(int)), this, SLOT(BlendingModesCheckClicked(int)));
    connect(mBlendModes, &GQUIListBuilder::ValueChanged, this,
            &GMOvChangeTransparency::WriteBlendingModes);
}

GMOvChangeTransparency::~GMOvChangeTransparency() = default;

// Stores the value of row 0, already scaled to between 0 and 1, as a double, which is the type
// TransparencyAlpha insists on when a pane is next built for this visitor. Each change commits
// separately.
void GMOvChangeTransparency::WriteAlpha(const char* key, const GQUISliderGrid* grid) {
    GetVisitor()->SetSetting(
        GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<double>(grid->GetValue(0))));
    CommitVisitorSettings();
}

// The argument can be ignored because the grid has one row and WriteAlpha reads that row itself.
void GMOvChangeTransparency::StrokeSliderGridChanged(int) {
    WriteAlpha("AlphaStroke", mStrokeGrid);
}

void GMOvChangeTransparency::FillSliderGridChanged(int) {
    WriteAlpha("AlphaFill", mFillGrid);
}

// Enables the chooser according to the box itself, not the state passed in. It changes no setting,
// so the chosen modes are kept while the switch is off.
void GMOvChangeTransparency::BlendingModesCheckClicked(int) {
    mBlendModes->setEnabled(mBlendingSwitch->isChecked());
}

// Despite its name, the parameter is only read here. The stored list is rebuilt from scratch each
// time, in the order shown: with two modes left after a removal the new table holds those two, and
// with none left it is empty, which the constructor accepts.
void GMOvChangeTransparency::WriteBlendingModes(QStringList& outDestinationItems) {
    GTable<GBuffer> names;
    // Each display name is turned back into the internal name, the reverse of what the constructor
    // does when it shows the list.
    for (const QString& text : outDestinationItems)
        names.Append(BlendModeFromDisplayName(GStringFromQString(text, false)));
    GetVisitor()->SetSetting(
        GBuffer("Blending"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GBuffer>>(names)));
    CommitVisitorSettings();
}
