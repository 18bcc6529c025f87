/*
 * Builds a pane column in which three exclusive picture buttons stand for the values of one
 * setting. The loop creates each button with its label and notes its row index, and the handler
 * made at the end ties the collected pairs to the key.
 */
#include "ui/fix-action-panes/GMOvLineStyleChoice.h"

#include "core/containers/GDict.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvImageRadioButtonHandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

void BuildLineStyleChoice(GMOvVisitorPane* pane, int32_t titleId, const GMOvLineStyleRow (&rows)[3],
                          const GBuffer& key) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(GetLocalizedQString(titleId), pane));
    GDict<QAbstractButton*, int32_t> values;
    for (int32_t i = 0; i < 3; ++i) {
        QToolButton* button = CreateIconToolButton(QString::fromLatin1(rows[i].artwork), pane);
        button->setCheckable(true);
        // Auto-exclusion works among buttons with the same parent, so all three must be children
        // of the pane; the separate row layouts do not split them.
        button->setAutoExclusive(true);
        button->setToolTip(GetLocalizedQString(rows[i].textId));
        auto* row = new QHBoxLayout;
        row->addWidget(button);
        row->addWidget(new QLabel(GetLocalizedQString(rows[i].textId), pane));
        row->addStretch();
        layout->addLayout(row);
        values.Set(button, i);
    }
    layout->addStretch();
    pane->AddHandler(new GalvImageRadioButtonHandler<int32_t>(key, values));
}
