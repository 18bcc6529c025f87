/*
 * Builds a tabbed pane whose five pages edit the settings of one paste action. The pages receive
 * the pane along with their setting keys or, for the first two, without any. The constructor adds
 * the pages, restores the remembered tab and only then listens for tab changes, which
 * currentTabChanged passes on to be remembered.
 */
#include "ui/select-action-panes/GMOvPasteFromNamedClipboard.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPositionTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRegionTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRepeatTab.h"
#include "ui/select-action-panes/GMOvPasteFromNamedClipboardAttributesTab.h"
#include "ui/select-action-panes/GMOvPasteFromNamedClipboardGraphicsTab.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPasteGraphicsTab = 471309;
constexpr int32_t kPasteAttributesTab = 471256;
constexpr int32_t kPasteRegionTab = 471310;
constexpr int32_t kPasteRepeatTab = 471311;
constexpr int32_t kPastePositionTab = 471312;

} // namespace

GMOvPasteFromNamedClipboard::GMOvPasteFromNamedClipboard(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTabs = new QTabWidget;
    mTabs->setObjectName(QStringLiteral("Tabs"));
    // Owned by the pane before a tab that may throw is built.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mTabs);
    column->addStretch(1);

    // The tab widget is the Qt parent of each page, while the pane is passed separately so that a
    // page can register its handlers there. The order of these calls fixes the tab indices, and a
    // remembered index would open a different page if they were reordered.
    mTabs->addTab(new GMOvPasteFromNamedClipboardGraphicsTab(visitor, mTabs, this),
                  GetLocalizedQString(kPasteGraphicsTab));
    mTabs->addTab(new GMOvPasteFromNamedClipboardAttributesTab(visitor, mTabs, this),
                  GetLocalizedQString(kPasteAttributesTab));
    // The keys are matched by position. Both groups of margins run left, right, bottom, top, and
    // since all are of one type, a swap would compile and bind the wrong field.
    mTabs->addTab(new GMOvAddGraphicElementsRegionTab(
                      visitor, mTabs, this, GBuffer("RelativeToPageBox"), GBuffer("LeftMargin"),
                      GBuffer("RightMargin"), GBuffer("BottomMargin"), GBuffer("TopMargin"),
                      GBuffer("UseIgnoreRegion"), GBuffer("IgnorePageBox"),
                      GBuffer("IgnoreLeftMargin"), GBuffer("IgnoreRightMargin"),
                      GBuffer("IgnoreBottomMargin"), GBuffer("IgnoreTopMargin")),
                  GetLocalizedQString(kPasteRegionTab));
    // Here the keys come in pairs, the horizontal one before the vertical one.
    mTabs->addTab(new GMOvAddGraphicElementsRepeatTab(
                      visitor, mTabs, this, GBuffer("HorizontalRepeatType"),
                      GBuffer("VerticalRepeatType"), GBuffer("HorizontalFixedNumber"),
                      GBuffer("VerticalFixedNumber"), GBuffer("HorizontalDistanceType"),
                      GBuffer("VerticalDistanceType"), GBuffer("HorizontalDistanceBetweenType"),
                      GBuffer("VerticalDistanceBetweenType"), GBuffer("HorizontalDistance"),
                      GBuffer("VerticalDistance"), GBuffer("UseCenterForMarginHorizontal"),
                      GBuffer("UseCenterForMarginVertical")),
                  GetLocalizedQString(kPasteRepeatTab));
    mTabs->addTab(new GMOvAddGraphicElementsPositionTab(
                      visitor, mTabs, this, GBuffer("MoveObjectsToCorner"),
                      GBuffer("RelativeToObject"), GBuffer("RelativeToPage")),
                  GetLocalizedQString(kPastePositionTab));

    // A state of another type opens the first tab.
    if (const GSharedObject<GValueImp>* state = visitor ? visitor->GetPaneState() : nullptr) {
        const int32_t* index = GetValueAs<int32_t>(state->Get());
        mTabs->setCurrentIndex(index ? *index : 0);
    }
    // Connected last, so that neither adding pages nor restoring the tab counts as a change by the
    // user. The signal and slot are matched by their text at run time, so renaming the slot
    // without changing this line still compiles but breaks the connection.
    connect(mTabs, SIGNAL(currentChanged(int)), this, SLOT(currentTabChanged(int)));
}

GMOvPasteFromNamedClipboard::~GMOvPasteFromNamedClipboard() = default;

void GMOvPasteFromNamedClipboard::currentTabChanged(int inIndex) {
    RememberCurrentTab(inIndex);
}
