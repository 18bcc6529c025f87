/*
 * Shows an explanation picked by the visitor's id and, below a separator line, one radio button
 * per row of a table. The same loop fills the button group and a map from button id to flag value,
 * and one handler then ties both to the setting "Flags".
 */
#include "ui/fix-action-panes/GMOvChangeOCFlatten.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int32_t kFlattenSelectedObjectsId = 4364;
constexpr int32_t kFlattenSelectedObjectsText = 5203822;
constexpr int32_t kFlattenSelectedLayersText = 5203823;

// The name becomes the button's object name, textId its label, and flags the number its id is
// mapped to.
struct FlattenView {
    const char* name;
    int32_t textId;
    int32_t flags;
};

// Button id i is the row i.
const FlattenView kFlattenViews[] = {
    {"InitialView", 494186, 2},
    {"CurrentView", 494188, 3},
    {"AllVisible", 494187, 1},
};

} // namespace

GMOvChangeOCFlatten::GMOvChangeOCFlatten(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Without a visitor the text for selected layers is shown.
    const bool selectedObjects = visitor && visitor->GetID() == kFlattenSelectedObjectsId;
    auto* description =
        new QLabel(GetLocalizedQString(selectedObjects ? kFlattenSelectedObjectsText
                                                       : kFlattenSelectedLayersText),
                   this);
    description->setObjectName(QStringLiteral("Description"));
    description->setWordWrap(true);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(description);
    column->addWidget(line);

    mViewGroup = new QButtonGroup(this);
    // Ids and flags differ, so the handler needs this translation: id 0 (InitialView) maps to 2,
    // id 1 to 3 and id 2 (AllVisible) to 1. Reordering the rows changes ids and layout, but each
    // view keeps its flag.
    GDict<int32_t, int32_t> flags(5);
    for (int32_t id = 0; id < int32_t(std::size(kFlattenViews)); ++id) {
        auto* button = new QRadioButton(GetLocalizedQString(kFlattenViews[id].textId), this);
        button->setObjectName(QString::fromLatin1(kFlattenViews[id].name));
        mViewGroup->addButton(button, id);
        column->addWidget(button);
        flags.Set(id, kFlattenViews[id].flags);
    }
    column->addStretch(1);

    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("Flags"), mViewGroup, flags));
}

GMOvChangeOCFlatten::~GMOvChangeOCFlatten() = default;
