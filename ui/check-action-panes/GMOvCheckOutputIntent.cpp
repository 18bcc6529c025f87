#include "ui/check-action-panes/GMOvCheckOutputIntent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckOutputIntentLabel = 5203510;
constexpr int32_t kCheckOutputIntentDocument = 5203511;
constexpr int32_t kCheckOutputIntentPage = 5203512;
constexpr int kCheckOutputIntentIndent = 16;

} // namespace

GMOvCheckOutputIntent::GMOvCheckOutputIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* document =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckOutputIntentDocument), this);
    auto* pages = new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckOutputIntentPage), this);

    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(document);
    boxes->addWidget(pages);
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    indented->addSpacing(kCheckOutputIntentIndent);
    indented->addLayout(boxes);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckOutputIntentLabel), this));
    column->addLayout(indented);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("Document"), document));
    // The box reads "Page"; its key is the plural.
    AddHandler(new GalvCheckBoxHandler(GBuffer("Pages"), pages));
}

GMOvCheckOutputIntent::~GMOvCheckOutputIntent() = default;
