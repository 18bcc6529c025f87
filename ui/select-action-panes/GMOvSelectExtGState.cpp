/*
 * Builds a pane with one drop-down that picks a kind of graphics state content. A single loop over
 * the item table fills both the drop-down and the map from row to stored code, and the popup
 * handler then uses that map for the "Type" setting.
 */
#include "ui/select-action-panes/GMOvSelectExtGState.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectExtGStateLead = 472301;

struct SelectExtGStateItem {
    int32_t textId;
    int32_t stored;
};
// The array order is the order on screen. The code sits beside its text, so moving a row leaves
// the meaning of stored settings unchanged.
const SelectExtGStateItem kSelectExtGStateItems[] = {
    {472302, 0}, // "None"
    {472306, 1}, // "With non-PDF/X or PDF/A compliant halftone info"
    {472304, 2}, // "With transfer function info"
    {472305, 3}, // "With halftone info"
};

} // namespace

GMOvSelectExtGState::GMOvSelectExtGState(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* type = new QComboBox(this);
    type->setObjectName(QStringLiteral("Type"));
    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    for (const SelectExtGStateItem& item : kSelectExtGStateItems) {
        type->addItem(GetLocalizedQString(item.textId));
        // Row and item are added in the same pass, which keeps them in step: row 2, text 472304,
        // stores 2.
        values.Set(index++, item.stored);
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectExtGStateLead), this));
    row->addWidget(type);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Type"), type, values));
}

GMOvSelectExtGState::~GMOvSelectExtGState() = default;
