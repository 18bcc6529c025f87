/*
 * Builds the whole body of a halftone-origin pane in one call: it creates the controls, lays them
 * out, ties the dependent ones to the third radio button and then registers the handlers that bind
 * them to their keys. Nothing is kept here afterwards; the controls are children of the pane and
 * the handlers are passed to it. The order of the last two stages matters, because reading the
 * stored method checks a button and the connector must already be there to react.
 */
#include "ui/paneframework/widgets/GMOvHalftoneOriginLayout.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvHTOValuePaneHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHalftoneOriginLead = 5301800;
// "not equal to", "equal to", stored as 0 and 1.
constexpr int32_t kHalftoneOriginPredicates = 5301810;
constexpr int32_t kHalftoneOriginExplanation = 5301801;
// What the buttons store, in the order they are shown.
const int32_t kHalftoneOriginMethods[] = {1, 0, 2};

} // namespace

// The pane must not have a layout yet, since this installs its top-level one. The array reference
// makes the compiler insist on exactly three radio texts.
void BuildHalftoneOriginPane(GMOvVisitorPane* pane, const char* methodKey,
                             const int32_t (&radioTexts)[3]) {
    // Makes the three buttons exclusive. The group's own ids aren't used; the stored numbers come
    // from the methods dictionary.
    auto* group = new QButtonGroup(pane);
    QRadioButton* buttons[3] = {};
    GDict<QAbstractButton*, int32_t> methods;
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QRadioButton(GetLocalizedQString(radioTexts[i]), pane);
        // With the key "Method", for example, the buttons are named "Method#1", "Method#0" and
        // "Method#2" from top to bottom: the suffix is the stored value, not the position.
        buttons[i]->setObjectName(QString::fromLatin1(methodKey) + QLatin1Char('#') +
                                  QString::number(kHalftoneOriginMethods[i]));
        group->addButton(buttons[i]);
        methods.Set(buttons[i], kHalftoneOriginMethods[i]);
    }
    auto* lead = new QLabel(GetLocalizedQString(kHalftoneOriginLead), pane);
    auto* predicate = new QComboBox(pane);
    predicate->setObjectName(QStringLiteral("Predicate"));
    predicate->addItems(GetLocalizedQStringList(kHalftoneOriginPredicates));
    auto* value = new GMOvHTOValuePane(pane);
    value->setObjectName(QStringLiteral("HTOValue"));
    auto* explanation = new QLabel(GetLocalizedQString(kHalftoneOriginExplanation), pane);
    explanation->setObjectName(QStringLiteral("HTOExplanation"));
    explanation->setWordWrap(true);
    // With word wrap on, the label's height depends on its width; the Minimum policy treats the
    // size hint as a lower bound and lets the label grow.
    explanation->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    explanation->setAlignment(Qt::AlignTop);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lead);
    row->addWidget(predicate);
    row->addWidget(value);
    row->addStretch(1);
    auto* block = new QVBoxLayout;
    block->addLayout(row);
    block->addWidget(explanation);
    // The spacing shifts the comparison row and the explanation together, so both read as
    // belonging to the third button above them.
    auto* indent = new QHBoxLayout;
    indent->addSpacing(20);
    indent->addLayout(block);
    indent->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* button : buttons)
        column->addWidget(button);
    column->addLayout(indent);
    column->addStretch(1);

    // Filed before the method is read, so that the button it checks sets the controls' state.
    auto* connector = new GalvRadioPaneConnector(pane);
    // The first two methods have no controls of their own but are registered with the connector
    // all the same.
    connector->AddPane(buttons[0], nullptr);
    connector->AddPane(buttons[1], nullptr);
    // buttons[2] is the button that stores 2, the one method that uses the comparison and the
    // origin.
    connector->AddPanes(buttons[2], {lead, predicate, value, explanation});

    pane->AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer(methodKey), methods));
    GDict<int32_t, int32_t> predicates;
    // The popup is bound by row: two rows counted from 0, so "not equal to" is 0 and "equal to" is
    // 1. The order of the text list therefore decides what is stored.
    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Predicate"), predicate,
                                                   MakeIndexValueMap(predicates, 2, 0)));
    pane->AddHandler(new GalvHTOValuePaneHandler(GBuffer("HTOX"), GBuffer("HTOY"),
                                                 GBuffer("CoordinateSystem"), value));
}
