/*
 * Shows two radio buttons under a heading and binds their group to SelectAction through one
 * handler. The pane needs no slot of its own, as the handler works on the group and the ids given
 * to its buttons. The group is also available to callers through GetActionGroup.
 */
#include "ui/select-action-panes/GMOvSelectContentsFromForm.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFormActionText = 473871;
constexpr int32_t kSelectFormContentText = 473872;
constexpr int32_t kDeselectFormContentText = 473873;

} // namespace

GMOvSelectContentsFromForm::GMOvSelectContentsFromForm(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Parented to the pane, so Qt deletes the group with it; a pointer from GetActionGroup must
    // not be used after that.
    mAction = new QButtonGroup(this);
    mAction->setObjectName(QStringLiteral("SelectAction"));
    auto* select = new QRadioButton(GetLocalizedQString(kSelectFormContentText), this);
    select->setObjectName(QStringLiteral("SelectContents"));
    auto* deselect = new QRadioButton(GetLocalizedQString(kDeselectFormContentText), this);
    deselect->setObjectName(QStringLiteral("DeselectContents"));
    // Explicit ids are needed because Qt would otherwise assign negative ones, which the map below
    // does not contain.
    mAction->addButton(select, 0);
    mAction->addButton(deselect, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kFormActionText), this), 0, Qt::AlignLeft);
    column->addWidget(select, 0, Qt::AlignLeft);
    column->addWidget(deselect, 0, Qt::AlignLeft);
    column->addStretch(1);

    // Maps button id to setting value, here one to one: the select button has id 0 and stands for
    // 0, the deselect button has id 1 and stands for 1.
    GDict<int32_t, int32_t> actions;
    actions.Set(0, 0);
    actions.Set(1, 1);
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("SelectAction"), mAction, actions));
}

GMOvSelectContentsFromForm::~GMOvSelectContentsFromForm() = default;
