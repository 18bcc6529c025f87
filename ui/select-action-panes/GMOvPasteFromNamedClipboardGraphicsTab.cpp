/*
 * Builds a page with a combo box of clipboard names and a check box, and ties both to the settings
 * of an action. The names are gathered from the action first. Each one then goes into the combo
 * box and, under the same row number, into the map that turns a chosen row back into a name. Given
 * a pane, the page adds two handlers to it, for "ClipboardName" and "ClearClipboardAfterPaste".
 */
#include "ui/select-action-panes/GMOvPasteFromNamedClipboardGraphicsTab.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/content/GONamedClipboard.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/marks/GOVPasteFromNamedClipboard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPasteGraphicsLead = 5204030;
constexpr int32_t kPasteGraphicsTail = 5204031;
constexpr int32_t kPasteGraphicsClear = 5204032;

// The names of the run's clipboard in id order, with the action's own name first when the
// clipboard does not hold it (a clipboard renamed or not filled yet, or "<Undefined>").
GTable<GString> ClipboardNames(const GOVisitorBase* visitor) {
    GTable<GString> names;
    // A null action, or one of another type, fails the cast and yields an empty list, so the combo
    // box has no rows.
    const auto* paste = dynamic_cast<const GOVPasteFromNamedClipboard*>(visitor);
    if (!paste)
        return names;
    if (const GONamedClipboard* clipboard = paste->GetClipboard())
        clipboard->GetNames(names);
    const GString current = paste->DisplayName();
    // With names "A" and "B" and the current name "C" the list becomes "C", "A", "B"; with the
    // current name "B" it stays as it is.
    if (names.IndexOf(current) < 0)
        names.InsertAt(0, current);
    return names;
}

} // namespace

GMOvPasteFromNamedClipboardGraphicsTab::GMOvPasteFromNamedClipboardGraphicsTab(
    GOVisitorBase* visitor, QWidget* parent, GMOvVisitorPane* pane)
    : QWidget(parent) {
    auto* clipboards = new QComboBox(this);
    auto* clear = new GvvCheckBoxWithVariable(GetLocalizedQString(kPasteGraphicsClear), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(kPasteGraphicsLead), this));
    row->addWidget(clipboards);
    row->addWidget(new QLabel(GetLocalizedQString(kPasteGraphicsTail), this));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(clear);
    column->addStretch(1);

    const GTable<GString> names = ClipboardNames(visitor);
    GDict<int32_t, GString> values;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        clipboards->addItem(QStringFromGString(names[i]));
        // The key is the combo box row, so items and map entries have to be filled in the same
        // order.
        values.Set(i, names[i]);
    }
    if (!pane)
        return;
    pane->AddHandler(new GalvPopupHandler<GString>(GBuffer("ClipboardName"), clipboards, values));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("ClearClipboardAfterPaste"), clear));
}

GMOvPasteFromNamedClipboardGraphicsTab::~GMOvPasteFromNamedClipboardGraphicsTab() = default;
