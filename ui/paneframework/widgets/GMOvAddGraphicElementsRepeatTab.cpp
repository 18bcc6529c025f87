/*
 * Builds the same set of repeat fields for the horizontal and the vertical axis and binds them to
 * the visitor's settings through handlers on the pane. The constructor works in passes over a
 * two-entry table: create the widgets, add the handlers, connect the signals, lay out the rows.
 * The selected repeat mode then drives the page, as connectors enable the fields that mode uses,
 * and DistanceTypeChanged picks the wording of the distance label. Combo indexes tie the parts
 * together: the item tables, the enabling flags and the label pages all rely on the same order.
 */
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRepeatTab.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvPopupPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GMOvGraphicElementTexts.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

namespace {

using Support = GOVAddGraphicElementsAndRepeatSupport;

// One entry of the mode combo: its text and the two values that make up the stored RepeatMode. The
// position in kRepeatModeItems is the combo index, so moving an entry means moving the matching
// flag in every RepeatEnabling table too.
struct RepeatModeItem {
    int32_t text;
    Support::RepeatType type;
    bool distribute;
};

// The repeat-mode items in combo order.
const RepeatModeItem kRepeatModeItems[] = {
    {kGeTextNoRepeat, Support::kNoRepeat, false},
    {kGeTextRepeatFixed, Support::kFixedNumber, false},
    {kGeTextDistributeFixed, Support::kFixedNumber, true},
    {kGeTextRepeatInRegion, Support::kFillRegion, false},
    {kGeTextDistributeInRegion, Support::kFillRegion, true},
};

// The distance-kind items: maximum first.
const Support::DistanceType kDistanceTypeItems[] = {Support::kMaximumDistance,
                                                    Support::kMinimumDistance};

// Pages of the distance-kind label.
constexpr int kMaximumDistancePage = 0;
// Both page numbers follow the order in which the constructor adds the two labels to the stacked
// layout.
constexpr int kMinimumDistancePage = 1;

// The widgets one repeat item enables, in repeat-item order.
struct RepeatEnabling {
    // Indexed by the mode combo's current item; the size has to equal the number of entries in
    // kRepeatModeItems.
    bool flags[5];
};
// Read down one position to see what a mode enables. Item 1, repeat a fixed number, has the
// number, the measure and distance fields, and the plain distance label. Item 2, distribute a
// fixed number, has only the number and the centre check box.
const RepeatEnabling kNumberEnabling = {{false, true, true, false, false}};
const RepeatEnabling kMeasureEnabling = {{false, true, false, true, true}};
const RepeatEnabling kDistanceLabelEnabling = {{false, true, false, true, false}};
// Only item 4, distribute in region, offers the choice between a maximum and a minimum distance.
const RepeatEnabling kDistributeEnabling = {{false, false, false, false, true}};
// Set for the two distributing modes, items 2 and 4.
const RepeatEnabling kCenterEnabling = {{false, false, true, false, true}};

QLabel* MakeRepeatLabel(int32_t text, QWidget* parent) {
    return new QLabel(GetLocalizedQString(text), parent);
}

// Indents the widgets by 15 and packs them to the left. The row is returned without a parent; the
// caller's addLayout gives it one.
QHBoxLayout* MakeRepeatRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout();
    row->addSpacing(15);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

// Ties one group of widgets to the mode combo. The connector takes its flags as a GTable, so the
// fixed array is copied into one, keeping the item order.
void ConnectRepeatEnabling(QWidget* owner, QComboBox* mode, const RepeatEnabling& enabling,
                           std::initializer_list<QWidget*> widgets) {
    GTable<bool> flags;
    for (bool flag : enabling.flags)
        flags.Append(flag);
    auto* connector =
        new GalvPopupPaneConnector(owner, mode, flags, GalvPopupPaneConnector::kEnable);
    for (QWidget* widget : widgets)
        connector->AddPane(widget);
}

} // namespace

GMOvAddGraphicElementsRepeatTab::GMOvAddGraphicElementsRepeatTab(
    GOVisitorBase* visitor, QTabWidget* parent, GMOvVisitorPane* pane,
    const GBuffer& horizontalModeKey, const GBuffer& verticalModeKey,
    const GBuffer& horizontalNumberKey, const GBuffer& verticalNumberKey,
    const GBuffer& horizontalDistanceTypeKey, const GBuffer& verticalDistanceTypeKey,
    const GBuffer& horizontalBetweenKey, const GBuffer& verticalBetweenKey,
    const GBuffer& horizontalDistanceKey, const GBuffer& verticalDistanceKey,
    const GBuffer& horizontalCenterKey, const GBuffer& verticalCenterKey)
    : QWidget(parent) {
    static_cast<void>(visitor); // the handlers read the pane's visitor

    // Per axis, horizontal first.
    struct AxisWidgets {
        int32_t heading;
        int32_t numberText;
        const GBuffer* modeKey;
        const GBuffer* numberKey;
        const GBuffer* distanceTypeKey;
        const GBuffer* betweenKey;
        const GBuffer* distanceKey;
        const GBuffer* centerKey;
        // Points at mHorizontal or mVertical. The widgets that the slot needs later are stored
        // through it; the other pointers serve the constructor alone, while Qt's parent links keep
        // the widgets alive.
        Axis* axis;
        QLabel* headingLabel = nullptr;
        QLabel* numberLabel = nullptr;
        GvvLineEditWithVariable* number = nullptr;
        QLabel* distributeLabel = nullptr;
        QLabel* distancePlainLabel = nullptr;
        QWidget* distanceKindLabel = nullptr;
        QComboBox* between = nullptr;
        GvvUnitSpinBoxWithVariable* distance = nullptr;
        GvvCheckBoxWithVariable* center = nullptr;
    } axes[2] = {
        {kGeTextHorizontal, kGeTextNumberOfColumns, &horizontalModeKey, &horizontalNumberKey,
         &horizontalDistanceTypeKey, &horizontalBetweenKey, &horizontalDistanceKey,
         &horizontalCenterKey, &mHorizontal},
        {kGeTextVertical, kGeTextNumberOfRows, &verticalModeKey, &verticalNumberKey,
         &verticalDistanceTypeKey, &verticalBetweenKey, &verticalDistanceKey, &verticalCenterKey,
         &mVertical},
    };

    // Fills both axes completely before any signal is connected, because DistanceTypeChanged reads
    // the combos and the stacked layout of both, whichever axis sent the signal.
    for (AxisWidgets& a : axes) {
        a.headingLabel = MakeRepeatLabel(a.heading, this);
        QFont bold = a.headingLabel->font();
        bold.setWeight(75);
        a.headingLabel->setFont(bold);
        a.axis->mode = new QComboBox(this);
        for (const RepeatModeItem& item : kRepeatModeItems)
            a.axis->mode->addItem(GetLocalizedQString(item.text));
        a.numberLabel = MakeRepeatLabel(a.numberText, this);
        a.number = new GvvLineEditWithVariable(this);
        a.number->setFixedWidth(80);
        // The field is the validator's parent and deletes it. The minimum of 1 rules out zero and
        // negative counts.
        auto* validator = new GQUIIntValidator(a.number);
        validator->SetMinimum(1);
        a.number->setValidator(validator);
        a.distributeLabel = MakeRepeatLabel(kGeTextDistribute, this);
        a.axis->distanceType = new QComboBox(this);
        // Maximum before minimum, the order of kDistanceTypeItems, from which the handler's index
        // table is filled.
        a.axis->distanceType->addItem(GetLocalizedQString(kGeTextEnsureMaximum));
        a.axis->distanceType->addItem(GetLocalizedQString(kGeTextEnsureMinimum));
        a.distancePlainLabel = MakeRepeatLabel(kGeTextDistance, this);
        a.distanceKindLabel = new QWidget(this);
        // A stacked layout shows one child at a time, so the two wordings share one place in the
        // row. The first label added becomes page 0 and is the one shown at first.
        a.axis->distanceLabel = new QStackedLayout(a.distanceKindLabel);
        a.axis->distanceLabel->setContentsMargins(0, 0, 0, 0);
        a.axis->distanceLabel->addWidget(
            MakeRepeatLabel(kGeTextMaximumDistance, a.distanceKindLabel));
        a.axis->distanceLabel->addWidget(
            MakeRepeatLabel(kGeTextMinimumDistance, a.distanceKindLabel));
        a.between = new QComboBox(this);
        a.between->addItem(GetLocalizedQString(kGeTextBetweenEdges));
        a.between->addItem(GetLocalizedQString(kGeTextBetweenCenters));
        a.distance = new GvvUnitSpinBoxWithVariable(this);
        a.distance->setFixedWidth(80);
        a.center =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kGeTextUseCenterForMargin), this);
    }

    // Bindings, both axes for each kind in turn.
    GDict<int32_t, Support::RepeatMode> modes;
    // The two distribute items share their RepeatType with a plain item, so the type alone could
    // not identify an entry. Items 1 and 2 are both kFixedNumber and differ only in the flag.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kRepeatModeItems)); ++i)
        modes.Set(i, Support::RepeatMode(kRepeatModeItems[i].type, kRepeatModeItems[i].distribute));
    GDict<int32_t, Support::DistanceType> distanceTypes;
    for (int32_t i = 0; i < 2; ++i)
        distanceTypes.Set(i, kDistanceTypeItems[i]);
    GDict<int32_t, Support::DistanceBetweenType> betweens;
    betweens.Set(0, Support::kBetweenEdges);
    betweens.Set(1, Support::kBetweenCenters);
    // The pane owns these handlers. The keys are reached through pointers to the constructor's
    // reference parameters, which are valid only during this call.
    for (AxisWidgets& a : axes)
        pane->AddHandler(
            new GalvPopupHandler<Support::RepeatMode>(*a.modeKey, a.axis->mode, modes));
    for (AxisWidgets& a : axes)
        pane->AddHandler(new GalvDataEntryHandler(*a.numberKey, a.number));
    for (AxisWidgets& a : axes)
        pane->AddHandler(new GalvPopupHandler<Support::DistanceType>(
            *a.distanceTypeKey, a.axis->distanceType, distanceTypes));
    for (AxisWidgets& a : axes)
        pane->AddHandler(
            new GalvPopupHandler<Support::DistanceBetweenType>(*a.betweenKey, a.between, betweens));
    for (AxisWidgets& a : axes)
        pane->AddHandler(new GalvUnitLineEditHandler(*a.distanceKey, a.distance));
    for (AxisWidgets& a : axes)
        pane->AddHandler(new GalvCheckBoxHandler(*a.centerKey, a.center));

    // Five connectors per axis listen to the same combo, one for each group of widgets that shares
    // a set of flags. No widget is in two groups, so the connectors do not compete.
    for (AxisWidgets& a : axes) {
        QComboBox* mode = a.axis->mode;
        ConnectRepeatEnabling(this, mode, kNumberEnabling, {a.numberLabel, a.number});
        ConnectRepeatEnabling(this, mode, kMeasureEnabling, {a.between, a.distance});
        ConnectRepeatEnabling(this, mode, kDistanceLabelEnabling, {a.distancePlainLabel});
        ConnectRepeatEnabling(this, mode, kDistributeEnabling,
                              {a.distributeLabel, a.axis->distanceType, a.distanceKindLabel});
        ConnectRepeatEnabling(this, mode, kCenterEnabling, {a.center});
        // The label depends on the mode as well as on the distance kind: a change of kind is
        // ignored while a plain mode is selected, so switching to a distributing mode has to bring
        // the label up to date.
        connect(mode, SIGNAL(currentIndexChanged(int)), this, SLOT(DistanceTypeChanged()));
        connect(a.axis->distanceType, SIGNAL(currentIndexChanged(int)), this,
                SLOT(DistanceTypeChanged()));
    }

    auto* column = new QVBoxLayout(this);
    for (int32_t i = 0; i < 2; ++i) {
        AxisWidgets& a = axes[i];
        if (i == 1) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            column->addWidget(line);
        }
        column->addWidget(a.headingLabel);
        column->addLayout(MakeRepeatRow({MakeRepeatLabel(kGeTextRepeat, this), a.axis->mode}));
        column->addLayout(MakeRepeatRow({a.numberLabel, a.number}));
        column->addLayout(MakeRepeatRow({a.distributeLabel, a.axis->distanceType}));
        // The plain label and the stacked one sit side by side in this row; the mode enables one
        // of them or, for items 0 and 2, neither.
        column->addLayout(
            MakeRepeatRow({a.distancePlainLabel, a.distanceKindLabel, a.between, a.distance}));
        column->addLayout(MakeRepeatRow({a.center}));
    }
    column->addStretch(1);

    // Sets the label for whatever the combos show now, since selections made before the
    // connections above did not reach the slot.
    DistanceTypeChanged();
    style()->polish(this);
}

GMOvAddGraphicElementsRepeatTab::~GMOvAddGraphicElementsRepeatTab() = default;

// Refreshes both axes without asking which combo sent the signal; for the axis that did not
// change, this sets the page it already shows.
void GMOvAddGraphicElementsRepeatTab::DistanceTypeChanged() {
    UpdateDistanceLabel(mHorizontal);
    UpdateDistanceLabel(mVertical);
}

// Chooses between the maximum and minimum wording. In a mode that does not distribute, the page
// stays as it was.
void GMOvAddGraphicElementsRepeatTab::UpdateDistanceLabel(const Axis& axis) {
    // currentIndex is -1 when nothing is selected, so the range is checked before the value
    // indexes the table.
    const int mode = axis.mode->currentIndex();
    if (mode < 0 || mode >= static_cast<int>(std::size(kRepeatModeItems)) ||
        !kRepeatModeItems[mode].distribute)
        return;
    const int kind = axis.distanceType->currentIndex();
    if (kind < 0 || kind >= static_cast<int>(std::size(kDistanceTypeItems)))
        return;
    // Goes through the enum rather than using kind as the page number, so the combo's order and
    // the page order may differ. Kind 1 is kMinimumDistance and shows page 1.
    axis.distanceLabel->setCurrentIndex(kDistanceTypeItems[kind] == Support::kMinimumDistance
                                            ? kMinimumDistancePage
                                            : kMaximumDistancePage);
}
