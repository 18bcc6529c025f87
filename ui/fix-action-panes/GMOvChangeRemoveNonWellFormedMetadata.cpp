/*
 * Shows a label above one check box and binds that box to the "RemoveIfUnfixable" setting.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveNonWellFormedMetadata.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveNonWellFormedLabel = 474150;
constexpr int32_t kRemoveNonWellFormedUnfixableText = 474151;

} // namespace

GMOvChangeRemoveNonWellFormedMetadata::GMOvChangeRemoveNonWellFormedMetadata(GOVisitorBase* visitor,
                                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The box is made before the layout but appears below the label, since position follows the
    // addWidget calls and not the order of creation.
    auto* unfixable =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveNonWellFormedUnfixableText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kRemoveNonWellFormedLabel), this));
    column->addWidget(unfixable);
    column->addStretch(1);
    // This handler is the only link between the box and the visitor; the key must match the
    // visitor's setting name exactly.
    AddHandler(new GalvCheckBoxHandler(GBuffer("RemoveIfUnfixable"), unfixable));
}

GMOvChangeRemoveNonWellFormedMetadata::~GMOvChangeRemoveNonWellFormedMetadata() = default;
