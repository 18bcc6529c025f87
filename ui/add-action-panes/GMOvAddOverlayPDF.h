#pragma once

#include "model/GOPage.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvSelectAreaWidget;
class GQUIEditPositionGrid;
class GQUISliderGrid;
class GvvLineEditWithVariable;

// The pages of another PDF file laid over or under the document's pages: which file and which of
// its page boxes, what happens when it runs out of pages; the target area, entered or a page box,
// with the scaling and alignment; the opacity and whether the source goes behind. The source's
// password has no control here.
class GMOvAddOverlayPDF : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvAddOverlayPDF(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddOverlayPDF() override;

    // Lets the user choose the source file; one the host has open is refused with a message.
    void BrowseButtonClicked();
    void AlphaChanged();
    void OverlayAreaEdited();
    void AreaGrabbed();
    void PageBoxGrabbed(GOPage::PageBoxType box);
    // Shows the stored path, overlay region and opacity, announcing nothing.
    void UpdateFromVisitor();

private:
    QWidget* BuildSourceTab();
    QWidget* BuildTargetTab();
    QWidget* BuildMiscTab();
    void StoreRegion(const GRectBase<double>& region);

    GvvLineEditWithVariable* mSourcePath = nullptr;
    GQUIEditPositionGrid* mPositionGrid = nullptr;
    GMOvSelectAreaWidget* mAreaWidget = nullptr;
    GQUISliderGrid* mAlpha = nullptr;
};
