#include "ui/select-action-panes/GMOvUnknown.h"

#include <QLabel>
#include <QVBoxLayout>

GMOvUnknown::GMOvUnknown(GOVisitorBase* visitor, QWidget* parent, const QString& text)
    : GMOvVisitorPane(visitor, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(text, this));
    layout->addStretch(0);
}

GMOvUnknown::~GMOvUnknown() = default;

bool GMOvUnknown::HasSettings() const {
    return false;
}
