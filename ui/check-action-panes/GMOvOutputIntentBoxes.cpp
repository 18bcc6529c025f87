/*
 * Builds a sentence with two indented check boxes below it and binds each box to a bool setting of
 * its own. The boxes are independent, so both, one or neither may be checked.
 */
#include "ui/check-action-panes/GMOvOutputIntentBoxes.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kGMOvOutputIntentBoxesIndent = 16;

} // namespace

void BuildOutputIntentBoxes(GMOvVisitorPane* pane, int32_t labelId, int32_t documentId,
                            int32_t pagesId) {
    auto* document = new GvvCheckBoxWithVariable(GetLocalizedQString(documentId), pane);
    auto* pages = new GvvCheckBoxWithVariable(GetLocalizedQString(pagesId), pane);

    // The boxes sit in an inner column, and a row with fixed spacing before that column gives the
    // indent. These two layouts are made without a parent and get their owner when they are added
    // to the layout around them; only the outer column is installed on the pane.
    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->addWidget(document);
    boxes->addWidget(pages);
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    indented->addSpacing(kGMOvOutputIntentBoxesIndent);
    indented->addLayout(boxes);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    column->addLayout(indented);
    column->addStretch(1);

    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("Document"), document));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("Pages"), pages));
}
