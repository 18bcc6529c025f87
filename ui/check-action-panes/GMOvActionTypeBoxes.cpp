#include "ui/check-action-panes/GMOvActionTypeBoxes.h"

#include "core/text/GBuffer.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

namespace {

constexpr int32_t kLastActionType = 26; // "RichMediaExecute"

} // namespace

void actiontypeboxes::Build(GMOvVisitorPane* pane, int32_t captionText) {
    // The layouts belong to the pane before any handler reads, so that a handler that throws
    // leaves nothing behind.
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(captionText), pane));
    auto* columns = new QHBoxLayout;
    column->addLayout(columns);
    column->addStretch(1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addStretch(1);
    for (int32_t type = 1; type <= kLastActionType; ++type) {
        const char* name = GOInteractiveFormManager::GetActionTypeName(type);
        // The type's own name, not a translated text.
        auto* box = new GvvCheckBoxWithVariable(QString::fromLatin1(name), pane);
        (type <= kLastActionType / 2 ? left : right)->addWidget(box);
        pane->AddHandler(
            new GalvCheckBoxHandler(GBuffer((std::string("ActionType_") + name).c_str()), box));
    }
    left->addStretch(1);
    right->addStretch(1);
}
