/*
 * Builds a pane with a single check box, ties it to its setting through a handler and then sets it
 * from the visitor's current value. The setting is required: construction fails with an exception
 * when it can't be read as a bool.
 */
#include "ui/check-action-panes/GMOvCheckComprObjStreams.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckAccordingPDFXText = 492987;
// Shared by the handler and the direct read in the constructor, so both work on the same setting.
const GBuffer kCheckAccordingPDFXKey("CheckAccordingPDFX");

} // namespace

GMOvCheckComprObjStreams::GMOvCheckComprObjStreams(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mCheckAccordingPDFX =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckAccordingPDFXText), this);
    mCheckAccordingPDFX->setObjectName(QStringLiteral("CheckAccordingPDFX"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mCheckAccordingPDFX);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(kCheckAccordingPDFXKey, mCheckAccordingPDFX));
    // A null visitor gives an empty object here instead of a call through null. held has to stay
    // in scope until checked has been read.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(kCheckAccordingPDFXKey) : GSharedObject<GValueImp>();
    const bool* checked = GetValueAs<bool>(held.Get());
    if (!checked)
        throw GSimpleException(GException::kGeneral);
    mCheckAccordingPDFX->setChecked(*checked);
}

GMOvCheckComprObjStreams::~GMOvCheckComprObjStreams() = default;
