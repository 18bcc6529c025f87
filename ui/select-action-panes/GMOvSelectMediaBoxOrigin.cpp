#include "ui/select-action-panes/GMOvSelectMediaBoxOrigin.h"

#include "ui/GQUIStringConversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kMediaBoxOriginText = 494491;

} // namespace

GMOvSelectMediaBoxOrigin::GMOvSelectMediaBoxOrigin(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kMediaBoxOriginText), this));
    column->addStretch(1);
}

GMOvSelectMediaBoxOrigin::~GMOvSelectMediaBoxOrigin() = default;
