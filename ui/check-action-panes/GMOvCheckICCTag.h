#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvICCTagRows;

// The ICC-tagging check: fill or stroke tagged, untagged, or tagged with one chosen profile of
// one colour space.
class GMOvCheckICCTag : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckICCTag(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckICCTag() override;

private slots:
    void ICCProfilePopupMenuChanged();
    void ColorSpacePopupMenuChanged();

private:
    std::unique_ptr<GMOvICCTagRows> mRows;
};
