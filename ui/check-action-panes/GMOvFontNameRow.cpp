/*
 * Lays out the font-name widgets on a pane, binds the name field and the regular-expression box,
 * and offers a way to take over a font chosen elsewhere. A typed name reaches the visitor through
 * the field's handler, while a picked one is written directly by StorePickedFontName. Both paths
 * use the same key, so they change the same setting.
 */
#include "ui/check-action-panes/GMOvFontNameRow.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GotFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFontNameRowPicker = 471112;
constexpr int32_t kFontNameRowRegularExpression = 471123;
constexpr int kFontNameRowMinimumWidth = 120;

// Builds the key on first use, so it does not depend on the order in which static objects are
// initialized, and keeps it for later calls.
const GBuffer& FontNameRowKey() {
    static const GBuffer key("FontName");
    return key;
}

} // namespace

GMOvFontNameWidgets BuildFontNameRow(GMOvVisitorPane* pane, int32_t leadId) {
    GMOvFontNameWidgets widgets;
    widgets.name = new GvvLineEditWithVariable(pane);
    widgets.name->setMinimumWidth(kFontNameRowMinimumWidth);
    widgets.picker = new QPushButton(GetLocalizedQString(kFontNameRowPicker), pane);
    widgets.picker->setObjectName(QStringLiteral("FontPicker"));
    widgets.regularExpression =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kFontNameRowRegularExpression), pane);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(leadId), pane));
    // With factor 1 here and 0 on the closing stretch, the spare width goes to the name field.
    row->addWidget(widgets.name, 1);
    row->addWidget(widgets.picker);
    row->addStretch(0);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(widgets.regularExpression);
    column->addStretch(1);

    pane->AddHandler(new GalvDataEntryHandler(FontNameRowKey(), widgets.name));
    pane->AddHandler(
        new GalvCheckBoxHandler(GBuffer("RegularExpression"), widgets.regularExpression));
    return widgets;
}

// The pane and the name field must not be null. A pane without a visitor skips the store, but
// still commits and shows the name.
void StorePickedFontName(GMOvVisitorPane* pane, GvvLineEditWithVariable* name,
                         const GotFont& font) {
    // The name is copied into a local first, so the setting and the field are given the same text.
    const GString picked = font.GetName();
    if (GOVisitorBase* visitor = pane->GetVisitor())
        visitor->SetSetting(FontNameRowKey(),
                            GSharedObject<GValueImp>(new GConcreteValueImp<GString>(picked)));
    pane->CommitVisitorSettings();
    name->setText(QStringFromGString(picked));
}
