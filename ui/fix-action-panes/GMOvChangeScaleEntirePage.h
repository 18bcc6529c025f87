#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QComboBox;

// Scaling whole pages until a page box fits a target width and height, each given as a length,
// a percentage or kept proportional to the other, with or without the content.
class GMOvChangeScaleEntirePage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeScaleEntirePage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeScaleEntirePage() override;

private:
    // Keeping a mode disables both non-proportional boxes; otherwise the content's follows the
    // boxes' (or its variable) while the content is scaled.
    void UpdateEnabling();

    QComboBox* mWidthMode = nullptr;
    QComboBox* mHeightMode = nullptr;
    GvvCheckBoxWithVariable* mBoxesNonProportional = nullptr;
    GvvCheckBoxWithVariable* mScaleContent = nullptr;
    GvvCheckBoxWithVariable* mContentNonProportional = nullptr;
};
