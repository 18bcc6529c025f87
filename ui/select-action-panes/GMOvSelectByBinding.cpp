/*
 * Offers the two binding sides in a combo box and binds the row to the setting "Binding" through a
 * popup handler and a map. A shared helper does the layout with the label in front.
 */
#include "ui/select-action-panes/GMOvSelectByBinding.h"

#include "core/text/GBuffer.h"
#include "model/GOBindingValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectBindingLabel = 405091;
constexpr int32_t kSelectBindingLeft = 405092;
constexpr int32_t kSelectBindingRight = 405093;

} // namespace

GMOvSelectByBinding::GMOvSelectByBinding(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* binding = new QComboBox(this);
    binding->setObjectName(QStringLiteral("Binding"));
    // The left side has to be added first, because the map below goes by row number.
    binding->addItem(GetLocalizedQString(kSelectBindingLeft));
    binding->addItem(GetLocalizedQString(kSelectBindingRight));
    BuildSingleFieldRow(this, kSelectBindingLabel, binding, 0);

    // "left" stores the left-to-right binding 1, "right" the right-to-left binding 2.
    GDict<int32_t, GODocument::Binding> sides;
    // Stored values begin at 1 and rows at 0, so the row cannot be stored directly: row 0 gives 1
    // and row 1 gives 2.
    AddHandler(new GalvPopupHandler<GODocument::Binding>(GBuffer("Binding"), binding,
                                                         MakeIndexValueMap_1to2(sides)));
}

GMOvSelectByBinding::~GMOvSelectByBinding() = default;
