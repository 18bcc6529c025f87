#include "ui/fix-action-panes/GMOvChangeRemoveSpecificOutputIntentKeys.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveIntentKeysLabel = 5300980;
constexpr int32_t kRemoveIntentKeysMixingHints = 5300981;
constexpr int32_t kRemoveIntentKeysSpectralData = 5300982;

} // namespace

GMOvChangeRemoveSpecificOutputIntentKeys::GMOvChangeRemoveSpecificOutputIntentKeys(
    GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* mixingHints =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveIntentKeysMixingHints), this);
    auto* spectralData =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveIntentKeysSpectralData), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kRemoveIntentKeysLabel), this));
    column->addWidget(mixingHints);
    column->addWidget(spectralData);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("RemoveMixingHints"), mixingHints));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RemoveSpectralData"), spectralData));
}

GMOvChangeRemoveSpecificOutputIntentKeys::~GMOvChangeRemoveSpecificOutputIntentKeys() = default;
