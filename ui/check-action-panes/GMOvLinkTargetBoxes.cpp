/*
 * Builds a sentence with three check boxes below it and binds them together to one integer
 * setting, whose bits tell which boxes are checked. One group handler serves the three boxes, so
 * their order in the table decides which bit each one stands for.
 */
#include "ui/check-action-panes/GMOvLinkTargetBoxes.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvCheckBoxGroupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGMOvLinkTargetTexts[] = {472141, 472142, 472143};

} // namespace

void BuildLinkTargetBoxes(GMOvVisitorPane* pane, int32_t labelId, const char* key,
                          GvvCheckBoxWithVariable* (&targets)[3]) {
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    GTable<QCheckBox*> boxes;
    for (int i = 0; i < 3; ++i) {
        targets[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(kGMOvLinkTargetTexts[i]), pane);
        // The object name ends in the box's bit, not its position: the third box gets the key
        // followed by "#4", since 1 << 2 is 4.
        targets[i]->setObjectName(QLatin1String(key) + QLatin1Char('#') + QString::number(1 << i));
        column->addWidget(targets[i]);
        boxes.Append(targets[i]);
    }
    column->addStretch(1);

    // Entry k stands for the boxes of the bits of k: the stored value is the bit set itself.
    GTable<int32_t> values;
    // Three boxes give eight combinations. With the first and third checked, the entry is 1 + 4 =
    // 5, and 5 is stored.
    for (int32_t k = 0; k < 8; ++k)
        values.Append(k);
    pane->AddHandler(new GalvCheckBoxGroupHandler<int32_t>(GBuffer(key), boxes, values));
}
