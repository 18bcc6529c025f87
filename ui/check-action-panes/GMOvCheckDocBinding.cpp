/*
 * Builds a labelled popup with the two binding sides and ties it to the Binding setting, storing a
 * GODocument::Binding instead of a plain number.
 */
#include "ui/check-action-panes/GMOvCheckDocBinding.h"

#include "core/text/GBuffer.h"
#include "model/GOBindingValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckBindingLabel = 405102;
constexpr int32_t kCheckBindingLeft = 405092;
constexpr int32_t kCheckBindingRight = 405093;

} // namespace

GMOvCheckDocBinding::GMOvCheckDocBinding(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The popup isn't kept in a member; as a child of the pane it is deleted with it.
    auto* binding = new QComboBox(this);
    binding->setObjectName(QStringLiteral("Binding"));
    // The order of these two calls matters, as the value map goes by item: left has to be item 0
    // and right item 1.
    binding->addItem(GetLocalizedQString(kCheckBindingLeft));
    binding->addItem(GetLocalizedQString(kCheckBindingRight));
    BuildSingleFieldRow(this, kCheckBindingLabel, binding, 0);

    // "left" stores the left-to-right binding 1, "right" the right-to-left binding 2.
    GDict<int32_t, GODocument::Binding> sides;
    AddHandler(new GalvPopupHandler<GODocument::Binding>(GBuffer("Binding"), binding,
                                                         MakeIndexValueMap_1to2(sides)));
}

GMOvCheckDocBinding::~GMOvCheckDocBinding() = default;
