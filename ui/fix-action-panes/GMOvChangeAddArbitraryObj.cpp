/*
 * Assembles the pane from tabs for graphics, attributes, region, repeat and position, each of
 * which gets this pane and, where needed, the setting keys it edits. It then opens the tab
 * recorded in the visitor's pane state. Signals are connected last: a tab switch leads to
 * RememberCurrentTab, and a change of the graphic objects leads to CommitVisitorSettings.
 */
#include "ui/fix-action-panes/GMOvChangeAddArbitraryObj.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/fix-action-panes/GMOvAddGraphicElementsAttributesTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPositionTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPreviewTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRegionTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRepeatTab.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int32_t kArbitraryGraphicsTab = 471309;
constexpr int32_t kArbitraryAttributesTab = 471256;
constexpr int32_t kArbitraryRegionTab = 471310;
constexpr int32_t kArbitraryRepeatTab = 471311;
constexpr int32_t kArbitraryPositionTab = 471312;

} // namespace

GMOvChangeAddArbitraryObj::GMOvChangeAddArbitraryObj(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTabs = new QTabWidget;
    mTabs->setObjectName(QStringLiteral("Tabs"));
    // Owned by the pane before a tab that may throw is built.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mTabs);
    column->addStretch(1);

    // Stays null when the preview tab is unavailable, which is tested again before connecting its
    // signal. The positions of the later tabs depend on it: attributes is at index 1 with the
    // graphics tab and at 0 without.
    GMOvAddGraphicElementsPreviewTab* graphics = nullptr;
    if (GMOvAddGraphicElementsPreviewTab::IsAvailable()) {
        graphics = new GMOvAddGraphicElementsPreviewTab(visitor, mTabs, this);
        mTabs->addTab(graphics, GetLocalizedQString(kArbitraryGraphicsTab));
    }
    mTabs->addTab(new GMOvAddGraphicElementsAttributesTab(visitor, mTabs, this),
                  GetLocalizedQString(kArbitraryAttributesTab));
    // The keys are matched by position and share one type, so the compiler would not notice two
    // swapped ones. The margins run left, right, bottom, top, first for the region itself and then
    // for the ignored region.
    mTabs->addTab(new GMOvAddGraphicElementsRegionTab(
                      visitor, mTabs, this, GBuffer("RelativeToPageBox"), GBuffer("LeftMargin"),
                      GBuffer("RightMargin"), GBuffer("BottomMargin"), GBuffer("TopMargin"),
                      GBuffer("UseIgnoreRegion"), GBuffer("IgnorePageBox"),
                      GBuffer("IgnoreLeftMargin"), GBuffer("IgnoreRightMargin"),
                      GBuffer("IgnoreBottomMargin"), GBuffer("IgnoreTopMargin")),
                  GetLocalizedQString(kArbitraryRegionTab));
    // Here too only the order counts: the keys come in pairs, horizontal before vertical.
    mTabs->addTab(new GMOvAddGraphicElementsRepeatTab(
                      visitor, mTabs, this, GBuffer("HorizontalRepeatType"),
                      GBuffer("VerticalRepeatType"), GBuffer("HorizontalFixedNumber"),
                      GBuffer("VerticalFixedNumber"), GBuffer("HorizontalDistanceType"),
                      GBuffer("VerticalDistanceType"), GBuffer("HorizontalDistanceBetweenType"),
                      GBuffer("VerticalDistanceBetweenType"), GBuffer("HorizontalDistance"),
                      GBuffer("VerticalDistance"), GBuffer("UseCenterForMarginHorizontal"),
                      GBuffer("UseCenterForMarginVertical")),
                  GetLocalizedQString(kArbitraryRepeatTab));
    // No enable key: the elements are always placed.
    mTabs->addTab(new GMOvAddGraphicElementsPositionTab(visitor, mTabs, this, GBuffer(),
                                                        GBuffer("RelativeToObject"),
                                                        GBuffer("RelativeToPage")),
                  GetLocalizedQString(kArbitraryPositionTab));

    // With no visitor or no recorded state the first tab stays current. A state that holds
    // something other than a 32-bit integer is an error and ends construction with an exception.
    if (const GSharedObject<GValueImp>* state = visitor ? visitor->GetPaneState() : nullptr) {
        const int32_t* index = GetValueAs<int32_t>(state->Get());
        if (!index)
            throw GSimpleException(GException::kGeneral);
        mTabs->setCurrentIndex(*index);
    }
    // Connected after the index is restored, so that restoring it does not count as a switch by
    // the user. These string-based connections are resolved at run time, so renaming a slot or
    // signal breaks them without a compile error.
    connect(mTabs, SIGNAL(currentChanged(int)), this, SLOT(currentTabChanged(int)));
    if (graphics)
        connect(graphics, SIGNAL(objectsChanged()), this, SLOT(UpdateVisitor()));
}

GMOvChangeAddArbitraryObj::~GMOvChangeAddArbitraryObj() = default;

// Gives the graphics tab's signal a slot without arguments that commits the pane's settings.
void GMOvChangeAddArbitraryObj::UpdateVisitor() {
    CommitVisitorSettings();
}

void GMOvChangeAddArbitraryObj::currentTabChanged(int inIndex) {
    RememberCurrentTab(inIndex);
}
