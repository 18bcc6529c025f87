/*
 * Builds a pane with one label and one combo box for a single visitor setting. The constructor
 * fills the box together with a dictionary from integer keys to library names, then passes both to
 * a popup handler under the same setting key. The class keeps no state of its own beyond its base.
 */
#include "ui/fix-action-panes/GMOvChangeRemapAllPantoneLibraryColors.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCLibraryValues.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPantoneLibraryItems.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeRemapAllPantoneLibraryColorsLabel = 5204740;
const char* const kChangeRemapAllPantoneLibraryColorsKey = "PantoneLibraryDefinition";

} // namespace

GMOvChangeRemapAllPantoneLibraryColors::GMOvChangeRemapAllPantoneLibraryColors(
    GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* label = new QLabel(GetLocalizedQString(kChangeRemapAllPantoneLibraryColorsLabel), this);
    label->setObjectName(QStringLiteral("LibraryLabel"));
    auto* library = new QComboBox(this);
    GDict<int32_t, GCLibraryColorName> items;
    // Has to run before the handler is created, because the handler is given the dictionary this
    // call fills.
    const bool offered = FillLibraryDefinitionItems(
        *this, GBuffer(kChangeRemapAllPantoneLibraryColorsKey), *library, items);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(library);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvPopupHandler<GCLibraryColorName>(
        GBuffer(kChangeRemapAllPantoneLibraryColorsKey), library, items));
    // With nothing to offer, the widgets are hidden and not deleted, since the registered handler
    // was given the combo box.
    if (!offered) {
        label->setVisible(false);
        library->setVisible(false);
    }
}

GMOvChangeRemapAllPantoneLibraryColors::~GMOvChangeRemapAllPantoneLibraryColors() = default;
