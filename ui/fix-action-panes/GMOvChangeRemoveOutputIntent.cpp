#include "ui/fix-action-panes/GMOvChangeRemoveOutputIntent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveOutputIntentLabel = 5203290;
constexpr int32_t kRemoveOutputIntentDocument = 5203291;
constexpr int32_t kRemoveOutputIntentPages = 5203292;
constexpr int kRemoveOutputIntentIndent = 16;

} // namespace

GMOvChangeRemoveOutputIntent::GMOvChangeRemoveOutputIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* document =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveOutputIntentDocument), this);
    auto* pages = new GvvCheckBoxWithVariable(GetLocalizedQString(kRemoveOutputIntentPages), this);

    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(document);
    boxes->addWidget(pages);
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    indented->addSpacing(kRemoveOutputIntentIndent);
    indented->addLayout(boxes);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kRemoveOutputIntentLabel), this));
    column->addLayout(indented);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("Document"), document));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Pages"), pages));
}

GMOvChangeRemoveOutputIntent::~GMOvChangeRemoveOutputIntent() = default;
