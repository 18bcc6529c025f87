/*
 * Shows a grab button whose actions are enabled while the host can supply an area or a page box,
 * and converts those rectangles for the caller. A click carries no rectangle: it triggers
 * areaChanged or pageBoxChanged, and the receiver then calls GetArea or GetPageBox with the mode
 * it needs. Both providers come from hooks and may be absent. The widget observes the ones it has,
 * refreshes its actions on their notifications, and detaches before releasing them.
 */
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"

#include "core/geometry/GMatrix.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/paneframework/widgets/GMOvGraphicElementTexts.h"
#include "visitors/services/GAreaSelectionHook.h"
#include "visitors/services/GAreaSelectionProvider.h"
#include "visitors/services/GOVPaneHooks.h"
#include "visitors/services/GPageBoxHook.h"
#include "visitors/services/GPageBoxProvider.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

GMOvSelectAreaWidget::GMOvSelectAreaWidget(bool withPageBoxMenu, QWidget* parent)
    : QWidget(parent) {
    if (GAreaSelectionHook* hook = GetAreaSelectionHook())
        mAreaProvider = hook->CreateProvider();

    mGrabButton = CreateIconToolButton(QStringLiteral("Action_Grab.png"), this);
    mGrabButton->setObjectName(QStringLiteral("GrabButton"));
    if (withPageBoxMenu) {
        // Created only for the menu variant, so without the menu the GetPageBox modes that need
        // this provider return false.
        if (GPageBoxHook* hook = GetPageBoxHook())
            mPageBoxProvider = hook->CreateProvider();
        auto* menu = new QMenu(mGrabButton);
        mGrabAreaAction = menu->addAction(GetLocalizedQString(kGeTextGrabOffsets));
        mGrabAreaAction->setShortcut(QKeySequence());
        connect(mGrabAreaAction, &QAction::triggered, this, &GMOvSelectAreaWidget::areaChanged);
        auto* boxes = new QMenu(GetLocalizedQString(kGeTextGrabFromPageBox), menu);
        mMediaBoxAction = MakePageBoxAction(kGeTextMediaBox, GOPage::kMediaBox, boxes);
        mCropBoxAction = MakePageBoxAction(kGeTextCropBox, GOPage::kCropBox, boxes);
        mTrimBoxAction = MakePageBoxAction(kGeTextTrimBox, GOPage::kTrimBox, boxes);
        mBleedBoxAction = MakePageBoxAction(kGeTextBleedBox, GOPage::kBleedBox, boxes);
        mArtBoxAction = MakePageBoxAction(kGeTextArtBox, GOPage::kArtBox, boxes);
        menu->addMenu(boxes);
        mGrabButton->setMenu(menu);
    } else {
        mGrabAreaAction = new QAction(GetArtworkIcon(QStringLiteral("Action_Grab_NoMenu.png")),
                                      GetLocalizedQString(kGeTextGrabOffsets), mGrabButton);
        connect(mGrabAreaAction, &QAction::triggered, this, &GMOvSelectAreaWidget::areaChanged);
        // As the default action it gives the button its icon, and a click on the button triggers
        // it directly.
        mGrabButton->setDefaultAction(mGrabAreaAction);
    }
    mGrabAreaAction->setObjectName(QStringLiteral("GrabAreaAction"));
    // A default action hands the button its tool tip whenever it changes (enabling included).
    if (!withPageBoxMenu)
        mGrabAreaAction->setToolTip(GetLocalizedQString(kGeTextGrabPosition));
    mGrabButton->setToolTip(GetLocalizedQString(kGeTextGrabPosition));

    // Needs the actions to exist already: it uses mGrabAreaAction unchecked and, with a page box
    // provider, the five box actions too.
    UpdateEnabledStates();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mGrabButton);
    column->addStretch(1);

    if (mAreaProvider.Get())
        mAreaProvider->Attach(this, 0);
    if (mPageBoxProvider.Get())
        mPageBoxProvider->Attach(this, 0);
}

GMOvSelectAreaWidget::~GMOvSelectAreaWidget() {
    if (mPageBoxProvider.Get()) {
        // Detached while the provider is still held, so it keeps no pointer to the destroyed
        // widget.
        mPageBoxProvider->Detach(this);
        mPageBoxProvider.Reset();
    }
    if (mAreaProvider.Get()) {
        mAreaProvider->Detach(this);
        mAreaProvider.Reset();
    }
}

QAction* GMOvSelectAreaWidget::MakePageBoxAction(int32_t textId, GOPage::PageBoxType type,
                                                 QObject* parent) {
    // The parent must be a QMenu, since the cast is not checked at run time.
    auto* menu = static_cast<QMenu*>(parent);
    QAction* action = menu->addAction(GetLocalizedQString(textId));
    action->setShortcut(QKeySequence());
    action->setObjectName(QStringLiteral("PageBoxAction%1").arg(int(type)));
    // The type is captured by value, so each action reports its own box after this method has
    // returned.
    connect(action, &QAction::triggered, this, [this, type] { emit pageBoxChanged(type); });
    return action;
}

void GMOvSelectAreaWidget::Changed(Subject* subject) {
    if (subject != mAreaProvider.Get() && subject != mPageBoxProvider.Get())
        return;
    UpdateEnabledStates();
}

void GMOvSelectAreaWidget::UpdateEnabledStates() {
    GRectBase<double> area;
    // The rectangle is thrown away; only the answer whether there is one counts.
    mGrabAreaAction->setEnabled(mAreaProvider.Get() && mAreaProvider->GetArea(area));
    if (!mPageBoxProvider.Get())
        return;
    const struct {
        QAction* action;
        GOPage::PageBoxType type;
    } boxes[] = {{mMediaBoxAction, GOPage::kMediaBox},
                 {mCropBoxAction, GOPage::kCropBox},
                 {mTrimBoxAction, GOPage::kTrimBox},
                 {mBleedBoxAction, GOPage::kBleedBox},
                 {mArtBoxAction, GOPage::kArtBox}};
    for (const auto& box : boxes) {
        GRectBase<double> rect;
        // Asks with the same arguments as GetPageBox in the kWithPageTransform mode, so an enabled
        // action matches what that mode can deliver.
        box.action->setEnabled(mPageBoxProvider->GetPageBox(box.type, true, true, rect));
    }
}

// Undoes the provider's matrix: if it scales by 2, an x of 100 becomes 50. Needs mAreaProvider,
// which GetArea checks before calling.
void GMOvSelectAreaWidget::ToPageSpace(GRectBase<double>& rect) const {
    GMatrix matrix;
    mAreaProvider->GetMatrix(matrix);
    // A singular matrix inverts to the identity.
    GMatrix inverse;
    matrix.Inverted(inverse);
    rect.Transform(inverse);
}

// The mode selects the space of the result; an unknown mode or a missing provider gives false.
bool GMOvSelectAreaWidget::GetArea(GRectBase<double>& area, int32_t mode) {
    if (!mAreaProvider.Get())
        return false;
    switch (mode) {
    case kAsGiven:
        return mAreaProvider->GetArea(area);
    case kWithoutPageMatrix:
        if (!mAreaProvider->GetArea(area))
            return false;
        ToPageSpace(area);
        return true;
    case kWithPageTransform:
        mAreaProvider->GetAreaWithPageTransform(area);
        return true;
    case kFromMediaBox: {
        if (!mAreaProvider->GetArea(area))
            return false;
        GRectBase<double> media;
        // A page without a media box measures from the origin.
        mAreaProvider->GetPageBox(GOPage::kMediaBox, media);
        ToPageSpace(area);
        ToPageSpace(media);
        // Both rectangles are in page space by now, so they can be subtracted. Only the media
        // box's lower corner is used, which moves the area without resizing it: with a media mX0
        // of 10, an area from 30 to 80 becomes 20 to 70.
        area.mX0 -= media.mX0;
        area.mX1 -= media.mX0;
        area.mY0 -= media.mY0;
        area.mY1 -= media.mY0;
        return true;
    }
    default:
        return false;
    }
}

bool GMOvSelectAreaWidget::GetPageBox(GOPage::PageBoxType type, GRectBase<double>& box,
                                      int32_t mode) {
    // The mode also selects the provider: kAsGiven asks the area provider, the other two the page
    // box provider. kWithoutPageMatrix is not served here and gives false.
    switch (mode) {
    case kAsGiven:
        return mAreaProvider.Get() && mAreaProvider->GetPageBox(type, box);
    case kWithPageTransform:
        return mPageBoxProvider.Get() && mPageBoxProvider->GetPageBox(type, true, true, box);
    case kFromMediaBox:
        return mPageBoxProvider.Get() && mPageBoxProvider->GetPageBox(type, true, false, box);
    default:
        return false;
    }
}
