/*
 * Creates a check box for each row of a small table and binds it to the setting named there.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveICCTagColor.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

constexpr int32_t kRemoveICCTagApplyTo = 492796;

// The boxes: their texts and keys, top to bottom.
struct RemoveICCTagBox {
    int32_t text;
    const char* key;
};
// The array order is the order on screen and also the order of the handlers. A further row is
// enough to add a box, provided its key is a boolean setting of the visitor.
const RemoveICCTagBox kRemoveICCTagBoxes[] = {
    {450601, "Fill"}, {450602, "Stroke"}, {5301550, "BlendCS"}};

} // namespace

GMOvChangeRemoveICCTagColor::GMOvChangeRemoveICCTagColor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kRemoveICCTagApplyTo), this));
    // Remembers each box with its key, so the handlers can be added in a second pass once the
    // layout is complete.
    std::vector<std::pair<const char*, GvvCheckBoxWithVariable*>> boxes;
    for (const RemoveICCTagBox& entry : kRemoveICCTagBoxes) {
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(entry.text), this);
        column->addWidget(box);
        boxes.emplace_back(entry.key, box);
    }
    column->addStretch(1);
    for (const auto& bound : boxes)
        AddHandler(new GalvCheckBoxHandler(GBuffer(bound.first), bound.second));
}

GMOvChangeRemoveICCTagColor::~GMOvChangeRemoveICCTagColor() = default;
