/*
 * Builds one page with two radio buttons and a check box, and registers their handlers with the
 * owning pane rather than with the page itself.
 */
#include "ui/select-action-panes/GMOvPasteFromNamedClipboardAttributesTab.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPasteAttributesLead = 471242;
constexpr int32_t kPasteAttributesForeground = 471243;
constexpr int32_t kPasteAttributesBackground = 471244;
constexpr int32_t kPasteAttributesShared = 5204033;

} // namespace

GMOvPasteFromNamedClipboardAttributesTab::GMOvPasteFromNamedClipboardAttributesTab(
    GOVisitorBase* visitor, QWidget* parent, GMOvVisitorPane* pane)
    : QWidget(parent) {
    static_cast<void>(visitor); // the handlers read the pane's visitor
    // Siblings in the page, so exclusive by their parent.
    auto* foreground = new QRadioButton(GetLocalizedQString(kPasteAttributesForeground), this);
    // The number in the object name is the button's position, not its value: "Foreground#0" is the
    // button that stands for true, and "Foreground#1" stands for false.
    foreground->setObjectName(QStringLiteral("Foreground#0"));
    auto* background = new QRadioButton(GetLocalizedQString(kPasteAttributesBackground), this);
    background->setObjectName(QStringLiteral("Foreground#1"));
    auto* shared = new GvvCheckBoxWithVariable(GetLocalizedQString(kPasteAttributesShared), this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(GetLocalizedQString(kPasteAttributesLead), this));
    column->addWidget(foreground);
    column->addWidget(background);
    column->addWidget(shared);
    column->addStretch(1);

    // Without a pane the page is still laid out, but its buttons are bound to no setting.
    if (!pane)
        return;
    // Maps each button to the value it represents. Both buttons share the one "Foreground"
    // setting, so they need a single handler that knows the two, unlike the check box with its own
    // key.
    GDict<QAbstractButton*, bool> layers;
    layers.Set(foreground, true);
    layers.Set(background, false);
    pane->AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("Foreground"), layers));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("EnsurePasteAsXObject"), shared));
}

GMOvPasteFromNamedClipboardAttributesTab::~GMOvPasteFromNamedClipboardAttributesTab() = default;
