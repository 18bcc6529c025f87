/*
 * Creates and wires the controls for the four sides of a bleed on behalf of a pane that owns them.
 * Every array is indexed by side in the order left, right, top, bottom, and the keys passed in
 * must use that order too. The class is a helper beside the pane: its layout methods return
 * layouts for the caller to install, and its handler methods register with the pane. Relabel and
 * ApplyLock act on the current state of the mirror box and the lock button.
 */
#include "ui/add-action-panes/GMOvBleedSides.h"

#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/add-action-panes/GMOvDistancePictures.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The ids cannot be computed as first id plus side: side 2 is top with 474545, whereas 474542 + 2
// would give the text for bottom.
constexpr int32_t kBleedSideTexts[4] = {474542, 474543, 474545, 474544}; // left right top bottom
constexpr int32_t kBleedInnerText = 474548;
constexpr int32_t kBleedOuterText = 474549;
constexpr int32_t kBleedMirrorText = 474547;
constexpr int kBleedEdgeIndent = 50;
constexpr int kBleedLabelColumnIndent = 50;
constexpr int kBleedLockColumnGap = 10;
const char kBleedLockStyle[] = "QToolButton { border:0;padding:0;spacing:0;margin:0; }";

} // namespace

GMOvBleedSides::GMOvBleedSides(GMOvVisitorPane* pane) : mPane(pane) {
    for (int side = 0; side < 4; ++side) {
        const QString text = GetLocalizedQString(kBleedSideTexts[side]);
        // The check box and the distance label of a side start with the same text, and Relabel
        // changes them in pairs.
        mEdges[side] = new GvvCheckBoxWithVariable(text, pane);
        mLabels[side] = new QLabel(text, pane);
        mDistances[side] = new GvvUnitSpinBoxWithVariable(pane);
    }
    mMirror = new GvvCheckBoxWithVariable(GetLocalizedQString(kBleedMirrorText), pane);
    mLock = new QToolButton(pane);
    mLock->setCheckable(true);
    mLock->setContentsMargins(0, 0, 0, 0);
    mLock->setStyleSheet(QLatin1String(kBleedLockStyle));
    QIcon icon = GetArtworkIcon(QStringLiteral("Gau_Unlock20x20.png"));
    // The second picture is registered for the On state, so the checkable button swaps between the
    // open and closed lock by itself.
    icon.addPixmap(QPixmap(ResolveArtworkPath(QStringLiteral("Gau_Lock20x20.png"))), QIcon::Normal,
                   QIcon::On);
    mLock->setIcon(icon);
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    // The list is empty when the icon has no picture, and first() must not be called then; the
    // button keeps its default size.
    if (!sizes.isEmpty()) {
        mLock->setIconSize(sizes.first());
        mLock->setMaximumSize(sizes.first());
    }
}

QLayout* GMOvBleedSides::MakeEdgeColumn() const {
    auto* edges = new QVBoxLayout;
    edges->setContentsMargins(0, 0, 0, 0);
    for (GvvCheckBoxWithVariable* edge : mEdges)
        edges->addWidget(edge);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(kBleedEdgeIndent);
    row->addLayout(edges);
    return row;
}

// Grid columns are the indent (0), labels (1), fields (2), a gap (3), the lock (4) and the picture
// (5 to 8). Each call creates another picture widget, so call it once per pane.
QLayout* GMOvBleedSides::MakeDistanceRow() const {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    for (int side = 0; side < 4; ++side) {
        grid->addWidget(mLabels[side], side, 1);
        grid->addWidget(mDistances[side], side, 2);
    }
    // Spans rows 1 and 2, which centres the lock beside the four fields.
    grid->addWidget(mLock, 1, 4, 2, 1);
    grid->addWidget(new GMOvDistanceToTrimPane(mPane), 0, 5, 4, 4);
    grid->setColumnMinimumWidth(0, kBleedLabelColumnIndent);
    grid->setColumnMinimumWidth(3, kBleedLockColumnGap);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(grid);
    row->addStretch();
    return row;
}

void GMOvBleedSides::ConnectEdgesToDistances() const {
    for (int side = 0; side < 4; ++side) {
        // One connector per side, so each check box governs just its own label and field.
        auto* connector = new GalvCheckPaneConnector(mPane, mEdges[side]);
        connector->AddPanes({mLabels[side], mDistances[side]});
    }
}

void GMOvBleedSides::AddEdgeHandlers(const Keys& keys) const {
    for (int side = 0; side < 4; ++side)
        mPane->AddHandler(new GalvCheckBoxHandler(keys.edges[side], mEdges[side]));
}

void GMOvBleedSides::AddDistanceHandlers(const Keys& keys) const {
    for (int side = 0; side < 4; ++side) {
        const GBuffer& key = keys.distances[side];
        // The label is named after its setting key: a key of Left would give LeftLabel. The length
        // is passed explicitly, so the name does not depend on a terminator.
        mLabels[side]->setObjectName(QString::fromLatin1(key.Data(), int(key.Length())) +
                                     QStringLiteral("Label"));
        mPane->AddHandler(new GalvUnitLineEditHandler(keys.distances[side], mDistances[side]));
    }
}

QFrame* GMOvBleedSides::MakeSeparator(GMOvVisitorPane* pane) {
    auto* line = new QFrame(pane);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

// With mirroring on, left and right read inner and outer; top and bottom keep their texts. The
// setting keys do not change.
void GMOvBleedSides::Relabel() const {
    const bool mirrored = mMirror->isChecked();
    const QString left = GetLocalizedQString(mirrored ? kBleedInnerText : kBleedSideTexts[0]);
    const QString right = GetLocalizedQString(mirrored ? kBleedOuterText : kBleedSideTexts[1]);
    mEdges[0]->setText(left);
    mLabels[0]->setText(left);
    mEdges[1]->setText(right);
    mLabels[1]->setText(right);
}

// Copies one distance to all four sides while the lock is closed. The field that sent the signal
// wins; for any other sender it is the first ticked side, and with none ticked the left one. With
// top at 5 and bottom at 3 ticked, all become 5.
void GMOvBleedSides::ApplyLock(const QObject* sender) const {
    if (!mLock->isChecked())
        return;
    GvvUnitSpinBoxWithVariable* source = nullptr;
    for (GvvUnitSpinBoxWithVariable* distance : mDistances) {
        if (sender == distance)
            source = distance;
    }
    for (int side = 0; side < 4 && !source; ++side) {
        if (mEdges[side]->isChecked())
            source = mDistances[side];
    }
    if (!source)
        source = mDistances[0];
    // Read once before the loop, because the loop writes the source field as well and triggers
    // nested calls.
    const double value = source->value();
    // Each field that changes signals again and is written through its handler; the repeated
    // calls find the four equal.
    for (GvvUnitSpinBoxWithVariable* distance : mDistances)
        distance->setValue(value);
}
