/*
 * Offers the binding side in one labelled popup and stores the choice under "Binding". The row
 * helper lays out the pane, and the handler connects the popup with the visitor's setting through
 * a dictionary from item index to binding value.
 */
#include "ui/fix-action-panes/GMOvChangeBinding.h"

#include "core/text/GBuffer.h"
#include "model/GOBindingValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangeBindingLabel = 472152;
constexpr int32_t kChangeBindingLeft = 472155;
constexpr int32_t kChangeBindingRight = 472156;

} // namespace

GMOvChangeBinding::GMOvChangeBinding(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* binding = new QComboBox(this);
    binding->setObjectName(QStringLiteral("Binding"));
    // The order of the two items is fixed by the index map below: item 0 gives 1 and item 1 gives
    // 2.
    binding->addItem(GetLocalizedQString(kChangeBindingLeft));
    binding->addItem(GetLocalizedQString(kChangeBindingRight));
    BuildSingleFieldRow(this, kChangeBindingLabel, binding, 0);

    // "left" stores the left-to-right binding 1, "right" the right-to-left binding 2.
    GDict<int32_t, GODocument::Binding> sides;
    AddHandler(new GalvPopupHandler<GODocument::Binding>(GBuffer("Binding"), binding,
                                                         MakeIndexValueMap_1to2(sides)));
}

GMOvChangeBinding::~GMOvChangeBinding() = default;
