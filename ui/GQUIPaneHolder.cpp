/*
 * Swaps the single pane inside a layout without margins.
 */
#include "ui/GQUIPaneHolder.h"

#include <QVBoxLayout>

GQUIPaneHolder::GQUIPaneHolder(QWidget* parent)
    : QWidget(parent), mPane(new QWidget(this)), mLayout(new QVBoxLayout(this)) {
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mPane);
}

GQUIPaneHolder::~GQUIPaneHolder() = default;

void GQUIPaneHolder::SetPane(QWidget* pane, bool deleteOld) {
    if (!pane || pane == mPane)
        return;
    QWidget* old = mPane;
    old->hide();
    mLayout->removeWidget(old);
    mLayout->addWidget(pane);
    pane->show();
    updateGeometry();
    mPane = pane;
    // Deleted last, once neither the layout nor mPane refers to it any more.
    if (deleteOld)
        delete old;
}
