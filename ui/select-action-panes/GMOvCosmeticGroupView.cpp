#include "ui/select-action-panes/GMOvCosmeticGroupView.h"

#include "core/text/GBuffer.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvEditTextHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kNameText = 473502;
constexpr int32_t kCommentText = 473503;

} // namespace

GMOvCosmeticGroupView::GMOvCosmeticGroupView(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mName = new GvvLineEditWithVariable(this);
    mName->setObjectName(QStringLiteral("Name"));
    mComment = new GQUITextEdit(this);
    mComment->setObjectName(QStringLiteral("Comment"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kNameText), this));
    column->addWidget(mName);
    column->addWidget(new QLabel(GetLocalizedQString(kCommentText), this));
    column->addWidget(mComment);
    column->addStretch(0);

    AddHandler(new GalvDataEntryHandler(GBuffer("Name"), mName));
    AddHandler(new GalvEditTextHandler(GBuffer("Comment"), mComment));
    // The group's name stays plain text whatever the pane's variables switch says. Taking the
    // field out of variable mode must not tell the pane of a binding change while it is built.
    mName->SetEnabler(nullptr);
    mName->SetVariablesDisabled(true);
    GQUISignalBlocker blocker(mName);
    mName->ApplyVariablesEnabled(false);
}

GMOvCosmeticGroupView::~GMOvCosmeticGroupView() = default;
