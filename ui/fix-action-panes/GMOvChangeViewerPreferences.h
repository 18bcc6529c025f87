#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The viewer-preference fix: for the view and print areas and clips, whether a preference a
// PDF/X file may not hold is kept, changed to the media or bleed box, or removed.
class GMOvChangeViewerPreferences : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeViewerPreferences(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeViewerPreferences() override;

    static constexpr int kRowCount = 4;

public slots:
    void WriteViewerPreferences();

private:
    QComboBox* mPreferences[kRowCount];
    // What was stored for a row whose popup shows no item, written back unchanged.
    int32_t mStored[kRowCount];
};
