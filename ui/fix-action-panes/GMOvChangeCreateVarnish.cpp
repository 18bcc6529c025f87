/*
 * Builds a pane with a name field above a check box and binds them to "VarnishName" and
 * "Overprint". The handlers do the exchange with the settings, so the constructor holds all the
 * pane's logic.
 */
#include "ui/fix-action-panes/GMOvChangeCreateVarnish.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCreateVarnishName = 410361;
constexpr int32_t kCreateVarnishOverprint = 410362;
constexpr int kCreateVarnishNameWidth = 180;

} // namespace

GMOvChangeCreateVarnish::GMOvChangeCreateVarnish(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* name = new GvvLineEditWithVariable(this);
    // A minimum and not a fixed width: the row has no stretch after the field, so the field can
    // take up spare width when the pane grows.
    name->setMinimumWidth(kCreateVarnishNameWidth);
    auto* overprint =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCreateVarnishOverprint), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(kCreateVarnishName), this));
    row->addWidget(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(overprint);
    // Takes the spare height, which keeps both rows at the top.
    column->addStretch();

    AddHandler(new GalvDataEntryHandler(GBuffer("VarnishName"), name));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Overprint"), overprint));
}

GMOvChangeCreateVarnish::~GMOvChangeCreateVarnish() = default;
