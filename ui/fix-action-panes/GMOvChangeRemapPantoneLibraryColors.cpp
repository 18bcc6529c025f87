/*
 * Builds a pane with a label and one combo box that sets a single visitor setting, here a pair of
 * libraries to remap between. The constructor fills the box and a dictionary from integer keys to
 * pairs, then registers a popup handler with both under the same key. It finishes by hiding the
 * widgets if there was nothing to offer.
 */
#include "ui/fix-action-panes/GMOvChangeRemapPantoneLibraryColors.h"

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

constexpr int32_t kChangeRemapPantoneLibraryColorsLabel = 5204680;
const char* const kChangeRemapPantoneLibraryColorsKey = "PantoneLibraryMatch";

} // namespace

GMOvChangeRemapPantoneLibraryColors::GMOvChangeRemapPantoneLibraryColors(GOVisitorBase* visitor,
                                                                         QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* label = new QLabel(GetLocalizedQString(kChangeRemapPantoneLibraryColorsLabel), this);
    label->setObjectName(QStringLiteral("LibraryLabel"));
    auto* library = new QComboBox(this);
    GDict<int32_t, GCLibraryRemapPair> items;
    // The result is kept until the end, so that layout and handler are set up the same way in both
    // cases.
    const bool offered =
        FillLibraryMatchItems(*this, GBuffer(kChangeRemapPantoneLibraryColorsKey), *library, items);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(library);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvPopupHandler<GCLibraryRemapPair>(
        GBuffer(kChangeRemapPantoneLibraryColorsKey), library, items));
    // Hiding comes last and leaves the combo box alive, because the handler was given a pointer to
    // it.
    if (!offered) {
        label->setVisible(false);
        library->setVisible(false);
    }
}

GMOvChangeRemapPantoneLibraryColors::~GMOvChangeRemapPantoneLibraryColors() = default;
