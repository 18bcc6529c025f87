/*
 * Builds the controls of a thin-object pane, lays them out in one column and binds each to a
 * setting. The widgets are created first with the pane as their parent, then placed in rows, and
 * last wrapped in handlers that the pane receives. Nothing is returned, since the pane is the only
 * link to the controls after the call.
 */
#include "ui/check-action-panes/GMOvThinObjectFields.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The row has no parent here; the caller's addLayout hands it to the column, which then owns it.
// The trailing stretch takes the spare width, so label and field stay together.
QHBoxLayout* GMOvThinObjectFieldsRow(QWidget* pane, int32_t labelId, QWidget* field) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(field);
    row->addStretch(1);
    return row;
}

} // namespace

void BuildThinObjectFields(GMOvVisitorPane* pane, const GMOvThinObjectTexts& texts) {
    auto* type = new QComboBox(pane);
    type->setObjectName(QStringLiteral("ThinObjectType"));
    // The order of the items counts, because the popup is bound through an index map of two
    // entries from 0. Another item needs a larger count there.
    type->insertItem(0, QIcon(), GetLocalizedQString(texts.stroke), QVariant());
    type->insertItem(1, QIcon(), GetLocalizedQString(texts.filledRectangle), QVariant());
    auto* width = new GvvUnitSpinBoxWithVariable(pane);
    width->setObjectName(QStringLiteral("RefVisualWidth"));
    width->setFixedWidth(80);
    width->setMinimum(0);
    auto* combined = new GvvCheckBoxWithVariable(GetLocalizedQString(texts.combined), pane);
    combined->setObjectName(QStringLiteral("AllowCombined"));

    // Constructing the layout with the pane installs it, and a QWidget takes only one layout, so
    // the pane must come without one.
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(GMOvThinObjectFieldsRow(pane, texts.widthOf, type));
    column->addLayout(GMOvThinObjectFieldsRow(pane, texts.limit, width));
    column->addWidget(combined);
    column->addStretch(1);

    GDict<int32_t, int32_t> types;
    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ThinObjectType"), type,
                                                   MakeIndexValueMap(types, 2, 0)));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("AllowCombined"), combined));
    pane->AddHandler(new GalvUnitLineEditHandler(GBuffer("RefVisualWidth"), width));
}
