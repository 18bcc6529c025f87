#pragma once

#include "core/containers/GObserverT.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAutoPtr.h"
#include "model/GOPage.h"

#include <QWidget>

#include <cstdint>

class GAreaSelectionProvider;
class GPageBoxProvider;
class QAction;
class QToolButton;

using GObserver = GObserverT<>;

// The grab button that panes put beside rectangle and offset fields: it takes the area selected
// in a host's document view (and, with the page-box menu, a page box of the shown page) through
// the providers of the area-selection and page-box hooks. Panes build it only when the
// area-selection hook is installed. Provider exceptions (GException) pass to the caller.
class GMOvSelectAreaWidget : public QWidget, public GObserver {
    Q_OBJECT

public:
    // Coordinate modes of GetArea and GetPageBox.
    enum : int32_t {
        kAsGiven = 0,
        kWithoutPageMatrix = 1,
        kWithPageTransform = 2,
        kFromMediaBox = 3,
    };

    GMOvSelectAreaWidget(bool withPageBoxMenu, QWidget* parent);
    ~GMOvSelectAreaWidget() override;

    // False when no area is selected, for an unknown mode and without a provider; mode 2 always
    // answers true.
    bool GetArea(GRectBase<double>& area, int32_t mode);
    // Modes 0, 2 and 3; false for any other and, in modes 2 and 3, without a page-box provider.
    bool GetPageBox(GOPage::PageBoxType type, GRectBase<double>& box, int32_t mode);

    // A provider's notification: the enabled states are computed anew.
    void Changed(Subject* subject) override;

signals:
    void areaChanged();
    void pageBoxChanged(GOPage::PageBoxType inPageBoxType);

private:
    QAction* MakePageBoxAction(int32_t textId, GOPage::PageBoxType type, QObject* parent);
    void UpdateEnabledStates();
    void ToPageSpace(GRectBase<double>& rect) const;

    GAutoPtr<GAreaSelectionProvider> mAreaProvider;
    GAutoPtr<GPageBoxProvider> mPageBoxProvider;
    QToolButton* mGrabButton;
    QAction* mGrabAreaAction = nullptr;
    QAction* mMediaBoxAction = nullptr;
    QAction* mCropBoxAction = nullptr;
    QAction* mTrimBoxAction = nullptr;
    QAction* mBleedBoxAction = nullptr;
    QAction* mArtBoxAction = nullptr;
};
