#pragma once

#include "core/containers/GObserverT.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvSpotNamePages;

// The spot-colour name check: every spot colour, one by name, by an expression or from a list,
// chosen by a popup over stacked pages.
class GMOvCheckSpotByName : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    GMOvCheckSpotByName(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckSpotByName() override;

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
    std::unique_ptr<GMOvSpotNamePages> mPages;
};
