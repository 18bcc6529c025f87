/*
 * Builds one pane for two actions: the visitor's ID picks the description text, and the rest is
 * the same for both. Three radio buttons and an indented note follow the description. The pane has
 * no slots; a single handler links the button group to SourceSelection, with the button ids as the
 * keys.
 */
#include "ui/select-action-panes/GMOvSelectConcealedObjects.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kConcealedActionId = 4858;
constexpr int32_t kConcealedDescription = 5204420;
constexpr int32_t kContributingDescription = 5204421;
constexpr int32_t kConcealedSources[3] = {5204410, 5204413, 5204416};
constexpr int32_t kConcealedSelectionNote = 5204417;
constexpr int kConcealedNoteIndent = 13;

} // namespace

GMOvSelectConcealedObjects::GMOvSelectConcealedObjects(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The pointer test guards the GetID call. A null visitor gets the contributing text, as does
    // any ID other than 4858.
    const bool concealed = visitor && visitor->GetID() == kConcealedActionId;
    auto* description = new QLabel(
        GetLocalizedQString(concealed ? kConcealedDescription : kContributingDescription), this);
    description->setObjectName(QStringLiteral("Description"));
    description->setWordWrap(true);
    // Minimum makes the size hint the lower bound, so the layout can stretch the wrapped text but
    // not squeeze it below that hint.
    description->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    description->setAlignment(Qt::AlignTop);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* sources = new QButtonGroup(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(description);
    column->addWidget(line);
    // The index picks the text and is also the button's id: id 2 shows text 5204416. Reordering
    // the array therefore changes which text goes with which id.
    for (int32_t id = 0; id < 3; ++id) {
        auto* button = new QRadioButton(GetLocalizedQString(kConcealedSources[id]), this);
        sources->addButton(button, id);
        column->addWidget(button);
    }
    auto* noteRow = new QHBoxLayout;
    // An empty label of fixed width serves as the indent of the note.
    auto* indent = new QLabel(this);
    indent->setFixedWidth(kConcealedNoteIndent);
    noteRow->addWidget(indent);
    noteRow->addWidget(new QLabel(GetLocalizedQString(kConcealedSelectionNote), this));
    noteRow->addStretch();
    column->addLayout(noteRow);
    column->addStretch();

    GDict<int32_t, int32_t> values;
    // The count 3 has to agree with the loop bound and the length of kConcealedSources; a fourth
    // source needs all of them changed.
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("SourceSelection"), sources,
                                                        MakeIndexValueMap(values, 3, 0)));
}

GMOvSelectConcealedObjects::~GMOvSelectConcealedObjects() = default;
