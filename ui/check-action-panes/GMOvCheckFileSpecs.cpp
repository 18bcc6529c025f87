/*
 * Combines a popup for the kind of specification with three radio buttons for the embedded state.
 * The constructor lays out the popup row above an indented grid of buttons, collecting the value
 * of each button on the way, and adds the two handlers at the end. In both controls the stored
 * value is the position in the text array, so the order of those arrays matters.
 */
#include "ui/check-action-panes/GMOvCheckFileSpecs.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckForText = 433256;
// "file specifications" stores 0, "URL specifications" 1.
constexpr int32_t kFileSpecTypeTexts[] = {433262, 433261};
// "embedded" 0, "non-embedded" 1, "either" 2.
constexpr int32_t kEmbeddedStateTexts[] = {433335, 433336, 433337};
constexpr int kFileSpecsIndent = 15;

} // namespace

GMOvCheckFileSpecs::GMOvCheckFileSpecs(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* kind = new QComboBox(this);
    for (int32_t id : kFileSpecTypeTexts)
        kind->addItem(GetLocalizedQString(id));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckForText), this));
    row->addWidget(kind);
    row->addStretch(0);

    auto* grid = new QGridLayout;
    // An empty cell in column 0 that indents the radio buttons, which stand in column 1.
    grid->addItem(new QSpacerItem(kFileSpecsIndent, 1, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  0, 0);
    GDict<QAbstractButton*, int32_t> states;
    for (int32_t state = 0; state < 3; ++state) {
        // The buttons share the pane as parent, which makes Qt treat them as one exclusive set
        // without a button group.
        auto* button = new QRadioButton(GetLocalizedQString(kEmbeddedStateTexts[state]), this);
        button->setObjectName(QStringLiteral("EmbeddedState#") + QString::number(state));
        grid->addWidget(button, state, 1);
        states.Set(button, state);
        // "embedded" stands checked before the stored state is read.
        if (state == 0)
            button->setChecked(true);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addLayout(grid);
    column->addStretch(0);

    // Added after the loop, when the map holds all three buttons and the default is already
    // checked.
    AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("EmbeddedState"), states));
    GDict<int32_t, int32_t> types;
    // The count 2 has to match kFileSpecTypeTexts; a third text would need a larger count here.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("FileSpecTypes"), kind,
                                             MakeIndexValueMap(types, 2, 0)));
}

GMOvCheckFileSpecs::~GMOvCheckFileSpecs() = default;
