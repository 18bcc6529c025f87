#include "ui/fix-action-panes/GMOvChangeRequirements.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/check-action-panes/GMOvRequirementTypeBoxes.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveAllRequirementsText = 5300920;
constexpr int32_t kChangeRequirementsText = 5300921;
constexpr int32_t kRequirementsActionTexts[] = {5300923, 5300924};

} // namespace

GMOvChangeRequirements::GMOvChangeRequirements(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The pane's layout comes first, so that every widget belongs to the pane even when a
    // handler cannot read its setting.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttons);
    auto* removeAll = new QRadioButton(GetLocalizedQString(kRemoveAllRequirementsText), this);
    removeAll->setObjectName(QStringLiteral("CheckRequirements#0"));
    buttons->addWidget(removeAll);
    auto* changeRow = new QHBoxLayout;
    changeRow->setContentsMargins(0, 0, 0, 0);
    buttons->addLayout(changeRow);
    auto* change = new QRadioButton(GetLocalizedQString(kChangeRequirementsText), this);
    change->setObjectName(QStringLiteral("CheckRequirements#1"));
    auto* action = new QComboBox(this);
    for (int32_t id : kRequirementsActionTexts)
        action->addItem(GetLocalizedQString(id));
    changeRow->addWidget(change);
    changeRow->addWidget(action);
    changeRow->addStretch(0);

    auto* connector = new GalvRadioPaneConnector(this);
    connector->AddPane(change, action);
    connector->AddPane(removeAll, nullptr);

    requirementtypeboxes::Build(this, column, connector, change);
    column->addStretch(1);

    // Reading the stored button applies the enabling once.
    GDict<QAbstractButton*, bool> choices;
    choices.Set(removeAll, false);
    choices.Set(change, true);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("CheckRequirements"), choices));
    GDict<int32_t, bool> actions;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("RequirementsAction"), action,
                                          MakeIndexBoolMap(actions)));
}

GMOvChangeRequirements::~GMOvChangeRequirements() = default;
