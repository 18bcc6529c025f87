/*
 * Builds the pane for bleed along page edges and binds its controls to the visitor's settings. The
 * edge boxes, distance fields, lock and mirror box come from mSides, which also lays out the edge
 * column and the distance row, while the remaining check boxes are made in the constructor.
 * Handlers pair each setting key with its control. Later changes to the mirror box, the lock or a
 * distance arrive at two small slots that pass the work back to mSides.
 */
#include "ui/add-action-panes/GMOvAddBleed.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvToolButtonHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAddBleedHeading = 474541;
constexpr int32_t kAddBleedDistanceHeading = 474546;
constexpr int32_t kAddBleedCorners = 474560;
constexpr int32_t kAddBleedOnlyMirror = 474561;
constexpr int32_t kAddBleedMirrorText = 474562;
constexpr int32_t kAddBleedFillWhenMirroring = 5300305;
constexpr int32_t kAddBleedKeepObjects = 5300306;

// Both groups list the edges in the same order, left, right, up, down, so equal positions mean the
// same edge: the third entries are BleedUp and BleedUpMargin. Reordering one group alone would
// pair an edge with another edge's distance.
GMOvBleedSides::Keys AddBleedKeys() {
    return {{GBuffer("BleedLeft"), GBuffer("BleedRight"), GBuffer("BleedUp"), GBuffer("BleedDown")},
            {GBuffer("BleedLeftMargin"), GBuffer("BleedRightMargin"), GBuffer("BleedUpMargin"),
             GBuffer("BleedDownMargin")}};
}

} // namespace

GMOvAddBleed::GMOvAddBleed(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mSides(this) {
    auto* corners = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddBleedCorners), this);
    auto* onlyMirror = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddBleedOnlyMirror), this);
    auto* mirrorText = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddBleedMirrorText), this);
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddBleedFillWhenMirroring), this);
    auto* keep = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddBleedKeepObjects), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kAddBleedHeading), this));
    column->addLayout(mSides.MakeEdgeColumn());
    column->addWidget(corners);
    column->addWidget(GMOvBleedSides::MakeSeparator(this));
    column->addWidget(new QLabel(GetLocalizedQString(kAddBleedDistanceHeading), this));
    column->addLayout(mSides.MakeDistanceRow());
    column->addWidget(mSides.GetMirror());
    column->addWidget(GMOvBleedSides::MakeSeparator(this));
    for (QWidget* box : {static_cast<QWidget*>(onlyMirror), static_cast<QWidget*>(mirrorText),
                         static_cast<QWidget*>(fill), static_cast<QWidget*>(keep)})
        column->addWidget(box);
    column->addStretch();

    mSides.ConnectEdgesToDistances();
    // One set of keys serves both calls, which keeps the edge boxes and the distance fields on the
    // same edge order.
    const GMOvBleedSides::Keys keys = AddBleedKeys();
    mSides.AddEdgeHandlers(keys);
    mSides.AddDistanceHandlers(keys);
    AddHandler(new GalvCheckBoxHandler(GBuffer("MirrorMargins"), mSides.GetMirror()));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Corners"), corners));
    AddHandler(new GalvToolButtonHandler(GBuffer("Locked"), mSides.GetLock()));
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlyMirror"), onlyMirror));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowMirrorText"), mirrorText));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowFillWhenMirroring"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("KeepOKObjectsInBleedArea"), keep));

    connect(mSides.GetMirror(), &QCheckBox::stateChanged, this,
            &GMOvAddBleed::MirrorMarginsChanged);
    connect(mSides.GetLock(), &QToolButton::toggled, this, &GMOvAddBleed::LockedDistanceChanged);
    for (int side = 0; side < 4; ++side)
        connect(mSides.GetDistance(side), &GQUIUnitSpinBox::ValueChanged, this,
                &GMOvAddBleed::LockedDistanceChanged);
    // Signals report only later changes, so both slots run once here to bring the labels and the
    // locked distances in line with the state the controls start in.
    MirrorMarginsChanged();
    LockedDistanceChanged();
}

GMOvAddBleed::~GMOvAddBleed() = default;

void GMOvAddBleed::MirrorMarginsChanged() {
    mSides.Relabel();
}

void GMOvAddBleed::LockedDistanceChanged() {
    // During a signal, sender() is the lock button or the distance field that changed. In the
    // direct call from the constructor no signal is being delivered, so it is null and ApplyLock
    // has to cope with that.
    mSides.ApplyLock(sender());
}
