/*
 * Builds a pane with two distance fields and a check box, each tied to one visitor setting by
 * name. The constructor lays out the rows, two of them through a helper, and then registers a
 * handler for each of the three widgets. The class has no slots, so carrying values between
 * widgets and settings is left to the handlers and the base pane.
 */
#include "ui/fix-action-panes/GMOvChangeMovePageContents.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kMovePageContentsTitle = 470800;
constexpr int32_t kMovePageContentsHorizontal = 470801;
constexpr int32_t kMovePageContentsVertical = 470802;
constexpr int32_t kMovePageContentsRotation = 410668;
// The distance either way, in points.
constexpr double kMovePageContentsLimit = 500000;

// Adds one row to the column and returns its spin box, so that the constructor can bind it. The
// key serves only as the object name here; the binding to the setting of that name is made
// separately, so a renamed key has to be changed in both places.
GvvUnitSpinBoxWithVariable* AddMovePageContentsRow(QWidget* pane, QVBoxLayout* column,
                                                   int32_t labelId, const char* key) {
    auto* label = new QLabel(GetLocalizedQString(labelId), pane);
    label->setFixedWidth(150);
    auto* distance = new GvvUnitSpinBoxWithVariable(pane);
    distance->setObjectName(QString::fromLatin1(key));
    distance->setFixedWidth(80);
    // Negative distances are allowed, which gives a range of -500000 to 500000 around zero.
    distance->setMinimum(-kMovePageContentsLimit);
    distance->setMaximum(kMovePageContentsLimit);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(distance);
    row->addStretch(1);
    column->addLayout(row);
    return distance;
}

} // namespace

GMOvChangeMovePageContents::GMOvChangeMovePageContents(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kMovePageContentsTitle), this));
    GvvUnitSpinBoxWithVariable* across =
        AddMovePageContentsRow(this, column, kMovePageContentsHorizontal, "TransformX");
    GvvUnitSpinBoxWithVariable* up =
        AddMovePageContentsRow(this, column, kMovePageContentsVertical, "TransformY");
    auto* rotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMovePageContentsRotation), this);
    column->addWidget(rotation);
    column->addStretch(1);

    AddHandler(new GalvUnitLineEditHandler(GBuffer("TransformX"), across));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TransformY"), up));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
}

GMOvChangeMovePageContents::~GMOvChangeMovePageContents() = default;
