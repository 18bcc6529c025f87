/*
 * Builds an explanation, a rule and four radio buttons under two headings, and ties the buttons to
 * the single setting SelectionMethod. The button ids double as positions in the text table and as
 * keys of the value map, so these must keep the same order. All four buttons share one group, so a
 * choice under one heading clears a choice under the other.
 */
#include "ui/select-action-panes/GMOvSelectOverlappingObjects.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kOverlappingExplanation = 5204430;
constexpr int32_t kOverlappingAddHeading = 5204431;
constexpr int32_t kOverlappingReplaceHeading = 5204435;
// Indexed by button id: 0 and 1 go under the add heading, 2 and 3 under the replace heading. The
// text ids are not consecutive, so each is listed.
constexpr int32_t kOverlappingMethods[4] = {5204432, 5204434, 5204436, 5204438};
constexpr int32_t kOverlappingSelectionNote = 5204439;
constexpr int kOverlappingNoteIndent = 13;

} // namespace

GMOvSelectOverlappingObjects::GMOvSelectOverlappingObjects(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kOverlappingExplanation), this);
    explanation->setWordWrap(true);
    explanation->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    explanation->setAlignment(Qt::AlignTop);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* methods = new QButtonGroup(this);
    QRadioButton* buttons[4];
    for (int32_t id = 0; id < 4; ++id) {
        buttons[id] = new QRadioButton(GetLocalizedQString(kOverlappingMethods[id]), this);
        methods->addButton(buttons[id], id);
    }
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(0, 0, 0, 0);
    // An empty label of fixed width indents the note that follows the last button.
    auto* indent = new QLabel(this);
    indent->setFixedWidth(kOverlappingNoteIndent);
    noteRow->addWidget(indent);
    noteRow->addWidget(new QLabel(GetLocalizedQString(kOverlappingSelectionNote), this));
    noteRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    column->addWidget(line);
    column->addWidget(new QLabel(GetLocalizedQString(kOverlappingAddHeading), this));
    column->addWidget(buttons[0]);
    column->addWidget(buttons[1]);
    column->addWidget(new QLabel(GetLocalizedQString(kOverlappingReplaceHeading), this));
    column->addWidget(buttons[2]);
    column->addWidget(buttons[3]);
    column->addLayout(noteRow);
    column->addStretch(0);

    GDict<int32_t, int32_t> values;
    // With base 0 the stored value equals the button id: the third button, id 2, stores 2.
    // Reordering the buttons would change the meaning of values already stored.
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("SelectionMethod"), methods,
                                                        MakeIndexValueMap(values, 4, 0)));
}

GMOvSelectOverlappingObjects::~GMOvSelectOverlappingObjects() = default;
