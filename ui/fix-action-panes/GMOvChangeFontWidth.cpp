/*
 * Shows an explanation and a single check box for vertical text, whose state is tied to the
 * visitor's "FixVerticalWidth" setting by a handler.
 */
#include "ui/fix-action-panes/GMOvChangeFontWidth.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeFontWidthExplanation = 494405;
constexpr int32_t kChangeFontWidthVerticalText = 494409;

} // namespace

GMOvChangeFontWidth::GMOvChangeFontWidth(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kChangeFontWidthExplanation), this);
    explanation->setWordWrap(true);
    auto* vertical =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeFontWidthVerticalText), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    column->addWidget(vertical);
    column->addStretch(1);

    // The pane has no slots of its own; the handler is the only link between box and setting. The
    // key must match the visitor's name for it exactly, as the compiler cannot check the string.
    AddHandler(new GalvCheckBoxHandler(GBuffer("FixVerticalWidth"), vertical));
}

GMOvChangeFontWidth::~GMOvChangeFontWidth() = default;
