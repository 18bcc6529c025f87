/*
 * Builds a pane whose upper part depends on the visitor's id: 4361 gets a label with a name field,
 * while any other id, or no visitor at all, gets a wrapped explanation and a separator line. The
 * check box for removal follows in both cases. The widgets are laid out first, and the handlers
 * that tie them to their setting keys are added at the end.
 */
#include "ui/fix-action-panes/GMOvChangeOCAdd.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kOCAddLayerWithNameId = 4361;
constexpr int32_t kOCAddLayerNameText = 5203732;
constexpr int32_t kOCAddTwoSelectsText = 5203733;
constexpr int32_t kOCAddRemoveText = 5203734;

} // namespace

GMOvChangeOCAdd::GMOvChangeOCAdd(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    GvvLineEditWithVariable* name = nullptr;
    // The null test comes first, so a pane without a visitor takes the explanation branch.
    if (visitor && visitor->GetID() == kOCAddLayerWithNameId) {
        name = new GvvLineEditWithVariable(this);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(GetLocalizedQString(kOCAddLayerNameText), this));
        row->addWidget(name, 1);
        column->addLayout(row);
    } else {
        // The layers come from the first of two selections.
        auto* description = new QLabel(GetLocalizedQString(kOCAddTwoSelectsText), this);
        description->setObjectName(QStringLiteral("Description"));
        description->setWordWrap(true);
        auto* line = new QFrame(this);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        column->addWidget(description);
        column->addWidget(line);
    }
    auto* remove = new GvvCheckBoxWithVariable(GetLocalizedQString(kOCAddRemoveText), this);
    column->addWidget(remove);
    column->addStretch(1);

    // name stays null in the explanation variant, which has no widget for this key, so "LayerName"
    // is bound only for id 4361.
    if (name)
        AddHandler(new GalvDataEntryHandler(GBuffer("LayerName"), name));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RemoveFromOtherLayers"), remove));
}

GMOvChangeOCAdd::~GMOvChangeOCAdd() = default;
