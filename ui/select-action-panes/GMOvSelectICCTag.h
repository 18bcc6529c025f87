#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvICCTagRows;

// The ICC-tagging select: fill or stroke tagged, untagged, or tagged with one chosen profile of
// one colour space.
class GMOvSelectICCTag : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectICCTag(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectICCTag() override;

private slots:
    void ColorSpacePopupMenuChanged();
    void ICCProfilePopupMenuChanged();

private:
    std::unique_ptr<GMOvICCTagRows> mRows;
};
