#pragma once

#include "core/containers/GObserverT.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvSpotNamePages;
class GalvPaneHandler;
class QWidget;

// The spot-colour select: every spot colour, one by name, by an expression, from a list, or the
// colours of a colour library with the test of their alternate values, chosen by a popup over
// stacked pages.
class GMOvSelectSpotColor : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    GMOvSelectSpotColor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectSpotColor() override;

    // The current colours changed: the grab entries follow them.
    void Changed(GSubjectT<>* subject) override;

private slots:
    void SelectionMethodChanged(int inSelected);
    void PickButtonClicked();
    void PickButtonToListClicked();
    void NameGrabFill();
    void NameGrabStroke();
    void NameGrabFillToList();
    void NameGrabStrokeToList();

private:
    QWidget* BuildLibraryPage();

    std::unique_ptr<GMOvSpotNamePages> mPages;
    GalvPaneHandler* mLibraryHandler = nullptr;
};
