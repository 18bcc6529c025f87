/*
 * Builds the attributes page and, when a pane is given, binds its controls to named settings. Two
 * radio buttons share the single boolean "Foreground", and three check boxes have a key each. The
 * widgets belong to the page, while the handlers that link them to the settings are passed to the
 * pane.
 */
#include "ui/fix-action-panes/GMOvAddGraphicElementsAttributesTab.h"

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

constexpr int32_t kAttributesPasteIn = 471242;
constexpr int32_t kAttributesForeground = 471243;
constexpr int32_t kAttributesBackground = 471244;
constexpr int32_t kAttributesPageRotation = 410667;
constexpr int32_t kAttributesPageScaling = 471548;
constexpr int32_t kAttributesSharedGraphics = 5204033;

} // namespace

GMOvAddGraphicElementsAttributesTab::GMOvAddGraphicElementsAttributesTab(GOVisitorBase* visitor,
                                                                         QWidget* parent,
                                                                         GMOvVisitorPane* pane)
    : QWidget(parent) {
    static_cast<void>(visitor); // the handlers read the pane's visitor
    auto* column = new QVBoxLayout(this);
    // Siblings in the page, so exclusive by their parent.
    auto* foreground = new QRadioButton(GetLocalizedQString(kAttributesForeground));
    // The object names join the setting's key to the button's position. The position is not the
    // stored value: number 0 stands for true and number 1 for false.
    foreground->setObjectName(QStringLiteral("Foreground#0"));
    auto* background = new QRadioButton(GetLocalizedQString(kAttributesBackground));
    background->setObjectName(QStringLiteral("Foreground#1"));
    auto* rotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kAttributesPageRotation), this);
    auto* scaling = new GvvCheckBoxWithVariable(GetLocalizedQString(kAttributesPageScaling), this);
    auto* shared =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kAttributesSharedGraphics), this);
    column->addWidget(new QLabel(GetLocalizedQString(kAttributesPasteIn), this));
    // The radio buttons were made without a parent; adding them to the page's layout makes them
    // its children.
    column->addWidget(foreground);
    column->addWidget(background);
    column->addWidget(rotation);
    column->addWidget(scaling);
    column->addWidget(shared);
    column->addStretch(1);

    // Without a pane the page is complete to look at, but its controls are tied to no setting.
    if (!pane)
        return;
    // Maps each button to the value it stands for, so that one handler serves both.
    GDict<QAbstractButton*, bool> layers;
    layers.Set(foreground, true);
    layers.Set(background, false);
    pane->AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("Foreground"), layers));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageScaling"), scaling));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("EnsurePasteAsXObject"), shared));
}

GMOvAddGraphicElementsAttributesTab::~GMOvAddGraphicElementsAttributesTab() = default;
