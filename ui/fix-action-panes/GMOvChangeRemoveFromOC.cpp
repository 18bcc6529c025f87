/*
 * Reads one boolean setting from the visitor and shows the matching explanation; nothing is
 * written back.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveFromOC.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveFromSelectedLayersText = 5203652;
constexpr int32_t kRemoveFromAllLayersText = 5203653;

} // namespace

GMOvChangeRemoveFromOC::GMOvChangeRemoveFromOC(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The holder stays in a named local because fromAll points to the value it holds. A null
    // visitor gives an empty holder.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(GBuffer("RemoveFromAllLayers")) : GSharedObject<GValueImp>();
    const bool* fromAll = GetValueAs<bool>(held.Get());
    // Without a boolean neither text can be chosen, so construction fails here, before any child
    // widget is made.
    if (!fromAll)
        throw GSimpleException(GException::kGeneral);
    auto* explanation = new QLabel(
        GetLocalizedQString(*fromAll ? kRemoveFromAllLayersText : kRemoveFromSelectedLayersText),
        this);
    explanation->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    column->addStretch(1);
}

GMOvChangeRemoveFromOC::~GMOvChangeRemoveFromOC() = default;
