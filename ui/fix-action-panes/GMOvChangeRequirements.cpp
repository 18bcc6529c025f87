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
    auto* removeAll = new QRadioButton(GetLocalizedQString(kRemoveAllRequirementsText));
    removeAll->setObjectName(QStringLiteral("CheckRequirements#0"));
    auto* change = new QRadioButton(GetLocalizedQString(kChangeRequirementsText));
    change->setObjectName(QStringLiteral("CheckRequirements#1"));
    auto* action = new QComboBox;
    for (int32_t id : kRequirementsActionTexts)
        action->addItem(GetLocalizedQString(id));
    auto* changeRow = new QHBoxLayout;
    changeRow->setContentsMargins(0, 0, 0, 0);
    changeRow->addWidget(change);
    changeRow->addWidget(action);
    changeRow->addStretch(0);
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(removeAll);
    buttons->addLayout(changeRow);

    auto* connector = new GalvRadioPaneConnector(this);
    connector->AddPane(change, action);
    connector->AddPane(removeAll, nullptr);

    QHBoxLayout* types = requirementtypeboxes::Build(this, connector, change);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttons);
    column->addLayout(types);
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
