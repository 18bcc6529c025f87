/*
 * Lays out five check boxes and a margin field in one column and ties each to its visitor setting
 * through a handler, which leaves the pane no slots of its own.
 */
#include "ui/add-action-panes/GMOvAddHemsOrPockets.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHemsHeading = 5300800;
constexpr int32_t kHemsMarginLabel = 5300806;

// Top stands above Bottom although its text comes after.
const struct {
    int32_t text;
    // The setting the check box is tied to; it stands beside its text so that reordering the rows
    // cannot separate the two.
    const char* key;
} kHemsBoxes[] = {
    {5300801, "HemLeft"},   {5300802, "HemRight"},   {5300804, "HemTop"},
    {5300803, "HemBottom"}, {5300805, "HemCorners"},
};

} // namespace

GMOvAddHemsOrPockets::GMOvAddHemsOrPockets(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kHemsHeading), this));
    // Kept so that the second loop can pair each box with its key by index: box 2 shows text
    // 5300804 and sets "HemTop". The array and both loops count to five, as the table does.
    GvvCheckBoxWithVariable* boxes[5];
    for (int i = 0; i < 5; ++i) {
        // No parent is needed, since the pane's layout adopts the box.
        boxes[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(kHemsBoxes[i].text));
        column->addWidget(boxes[i]);
    }
    column->addWidget(new QLabel(GetLocalizedQString(kHemsMarginLabel), this));
    auto* margin = new GvvUnitSpinBoxWithVariable;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(margin);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    for (int i = 0; i < 5; ++i)
        AddHandler(new GalvCheckBoxHandler(GBuffer(kHemsBoxes[i].key), boxes[i]));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TrimMargin"), margin));
}

GMOvAddHemsOrPockets::~GMOvAddHemsOrPockets() = default;
