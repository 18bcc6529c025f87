/*
 * Builds a pane with a single check box and ties it to a boolean visitor setting. The box is kept
 * in a member because GetNestedForms hands it out.
 */
#include "ui/select-action-panes/GMOvSelectFormFromContents.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kAlsoSelectNestedFormsText = 474551;

} // namespace

GMOvSelectFormFromContents::GMOvSelectFormFromContents(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mNestedForms =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kAlsoSelectNestedFormsText), this);
    // The object name equals the setting key, so the two have to be changed together to stay
    // alike.
    mNestedForms->setObjectName(QStringLiteral("OnlySelectFirstForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mNestedForms);
    column->addStretch(0);

    // The visitor publishes this key as "nested forms too": checked stores true.
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlySelectFirstForm"), mNestedForms));
}

GMOvSelectFormFromContents::~GMOvSelectFormFromContents() = default;
