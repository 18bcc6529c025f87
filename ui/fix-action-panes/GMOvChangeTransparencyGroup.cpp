/*
 * Builds a column of three switches with an On/Off pair each, then a switch with a colour-space
 * picker. Handlers bind the switches and pairs to their setting keys; the picker has none, so the
 * constructor fills it from the action and WriteBlendingColorSpace hands a new choice back and
 * commits. The dependency objects are made last because they take the rows' connectors as targets.
 */
#include "ui/fix-action-panes/GMOvChangeTransparencyGroup.h"

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/widgets/GMOvBlendingColorSpacePane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/ink/GOVChangeTransparencyGroup.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kTransparencyGroupMakeText = 5204470;
constexpr int32_t kTransparencyGroupKnockoutText = 5204471;
constexpr int32_t kTransparencyGroupIsolatedText = 5204472;
constexpr int32_t kTransparencyGroupSpaceText = 5204473;
constexpr int32_t kTransparencyGroupOnText = 492242;
constexpr int32_t kTransparencyGroupOffText = 492243;

} // namespace

// Keeps the connectors of the rows below a flag row enabled unless that row is switched on with
// Off chosen. It follows its own row only.
class GMOvChangeTransparencyGroup::TransparencyGroupDependency {
public:
    // The first Evaluate applies the state the row has now, since the signals report later changes
    // only. The lambdas capture this, so an instance must stay at one address and not be copied.
    TransparencyGroupDependency(const FlagRow& row, std::vector<GalvCheckPaneConnector*> targets)
        : mRow(row), mTargets(std::move(targets)) {
        Evaluate();
        QObject::connect(mRow.toggle, &QCheckBox::stateChanged, mRow.toggle,
                         [this](int) { Evaluate(); });
        // setChecked does not emit clicked, so a choice changed by code needs an Evaluate call of
        // its own; stateChanged above covers both cases.
        QObject::connect(mRow.on, &QAbstractButton::clicked, mRow.on, [this](bool) { Evaluate(); });
        QObject::connect(mRow.off, &QAbstractButton::clicked, mRow.off,
                         [this](bool) { Evaluate(); });
    }

    // Switch on with Off chosen passes false to the targets; switch off with Off still chosen
    // passes true.
    void Evaluate() {
        const bool enabled = !(mRow.toggle->isChecked() && mRow.off->isChecked());
        for (GalvCheckPaneConnector* target : mTargets)
            target->SetEnabled(enabled);
    }

private:
    FlagRow mRow;
    std::vector<GalvCheckPaneConnector*> mTargets;
};

GMOvChangeTransparencyGroup::GMOvChangeTransparencyGroup(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const FlagRow group = AddFlagRow(kTransparencyGroupMakeText, "ChangeMakeTransparencyGroup",
                                     "MakeTransparencyGroup");
    // Only the connector of this row is used further down, as no other row depends on the knockout
    // choice.
    const FlagRow knockout =
        AddFlagRow(kTransparencyGroupKnockoutText, "ChangeKnockoutGroup", "KnockoutGroup");
    const FlagRow isolated =
        AddFlagRow(kTransparencyGroupIsolatedText, "ChangeIsolatedGroup", "IsolatedGroup");
    auto* spaceSwitch =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kTransparencyGroupSpaceText), this);
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeBlendingColorSpace"), spaceSwitch));
    mSpacePane = new GMOvBlendingColorSpacePane(this, QString());
    mSpacePane->setObjectName(QStringLiteral("BlendingColorSpace"));
    column->addWidget(spaceSwitch);
    auto* spaceRow = new QHBoxLayout();
    spaceRow->addSpacing(20);
    spaceRow->addWidget(mSpacePane);
    spaceRow->addStretch(1);
    column->addLayout(spaceRow);
    column->addStretch(1);
    auto* spaceConnector = new GalvCheckPaneConnector(this, spaceSwitch);
    spaceConnector->AddPane(mSpacePane);

    // Read here as well as bound above, to decide whether the picker gets a colour space. A value
    // that does not read as a bool throws and ends construction.
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("ChangeBlendingColorSpace"));
    const bool* change = GetValueAs<bool>(held.Get());
    if (!change)
        throw GSimpleException(GException::kGeneral);
    auto* action = dynamic_cast<GOVChangeTransparencyGroup*>(visitor);
    // With the switch stored off, or a visitor of another type, the picker keeps the state it was
    // built with.
    if (*change && action) {
        // Showing the stored space must not count as a choice, so the picker's signals are blocked
        // for this scope and its change signal is connected only afterwards.
        const GQUISignalBlocker blocker(mSpacePane);
        mSpacePane->SetBlendingColorSpace(
            GSharedObject<GOColorSpaceResource>(action->GetBlendingColorSpace()));
    }
    connect(mSpacePane, &GMOvBlendingColorSpacePane::BlendingColorSpaceChanged, this,
            &GMOvChangeTransparencyGroup::WriteBlendingColorSpace);

    // The space connector is a target of both objects. Each evaluates in its constructor, so the
    // group row, created second, makes the last call on it here.
    mDependencies.push_back(new TransparencyGroupDependency(isolated, {spaceConnector}));
    mDependencies.push_back(new TransparencyGroupDependency(
        group, {knockout.connector, isolated.connector, spaceConnector}));
}

// The dependencies are not QObjects and have no Qt parent to delete them, so the pane does.
GMOvChangeTransparencyGroup::~GMOvChangeTransparencyGroup() {
    for (TransparencyGroupDependency* dependency : mDependencies)
        delete dependency;
}

// Needs the pane's QVBoxLayout to be installed already, because the cast of layout() is unchecked.
GMOvChangeTransparencyGroup::FlagRow
GMOvChangeTransparencyGroup::AddFlagRow(int32_t textId, const char* switchKey,
                                        const char* choiceKey) {
    FlagRow row;
    row.toggle = new GvvCheckBoxWithVariable(GetLocalizedQString(textId), this);
    // Radio buttons with the same parent exclude one another, so each pair gets its own holder;
    // placed directly on the pane, the six buttons would form one group.
    auto* holder = new QWidget(this);
    row.on = new QRadioButton(GetLocalizedQString(kTransparencyGroupOnText), holder);
    row.off = new QRadioButton(GetLocalizedQString(kTransparencyGroupOffText), holder);
    row.on->setObjectName(QStringLiteral("%1#On").arg(QString::fromLatin1(choiceKey)));
    row.off->setObjectName(QStringLiteral("%1#Off").arg(QString::fromLatin1(choiceKey)));
    auto* buttons = new QVBoxLayout(holder);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(row.on);
    buttons->addWidget(row.off);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(row.toggle);
    auto* indent = new QHBoxLayout();
    indent->addSpacing(20);
    indent->addWidget(holder);
    column->addLayout(indent);
    AddHandler(new GalvCheckBoxHandler(GBuffer(switchKey), row.toggle));
    GDict<QAbstractButton*, bool> values;
    values.Set(row.on, true);
    values.Set(row.off, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer(choiceKey), values));
    row.connector = new GalvCheckPaneConnector(this, row.toggle);
    row.connector->AddPanes({row.on, row.off});
    return row;
}

void GMOvChangeTransparencyGroup::WriteBlendingColorSpace(
    GSharedObject<GOColorSpaceResource> inBlendingColorSpace) {
    // A visitor of another type skips the hand-over, but the commit below still runs.
    if (auto* action = dynamic_cast<GOVChangeTransparencyGroup*>(GetVisitor()))
        action->SetBlendingColorSpace(inBlendingColorSpace.Get());
    CommitVisitorSettings();
}
