/*
 * Builds a pane that shows one localized text; it adds no handler, so no control here is tied to a
 * setting.
 */
#include "ui/select-action-panes/GMOvSelectOverlapping.h"

#include "ui/GQUIStringConversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectOverlappingText = 410656;

} // namespace

GMOvSelectOverlapping::GMOvSelectOverlapping(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* text = new QLabel(GetLocalizedQString(kSelectOverlappingText), this);
    // Lets a long translation break into lines instead of forcing the pane wide.
    text->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(text);
    column->addStretch(0);
}

GMOvSelectOverlapping::~GMOvSelectOverlapping() = default;
