/*
 * Builds a check-only pane with one whole-number field between two labels and binds that field to
 * the item; the fix part gets no controls.
 */
#include "ui/profileitempanes/GpevLineArtNodes.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckText = 202520;
constexpr int32_t kNodesText = 202522;
constexpr int32_t kGpevLineArtNodesCheckTip = 203682;

} // namespace

GpevLineArtNodes::GpevLineArtNodes(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* nodes = new GvvLineEditWithVariable();
    nodes->setFixedWidth(80);
    // Installing the layout on the check part makes that part the parent of the widgets added to
    // it, so they need no explicit delete.
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->addWidget(new QLabel(GetLocalizedQString(kCheckText)));
    auto* row = new QHBoxLayout();
    row->addWidget(nodes);
    row->addWidget(new QLabel(GetLocalizedQString(kNodesText)));
    row->addStretch();
    checkColumn->addLayout(row);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    // The validator is set before the binding, so the field already takes integers when it is
    // connected to the item.
    SetIntValidator(nodes);
    AddLineEdit(nodes, kNodesKey);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(kGpevLineArtNodesCheckTip));
}

GpevLineArtNodes::~GpevLineArtNodes() = default;
