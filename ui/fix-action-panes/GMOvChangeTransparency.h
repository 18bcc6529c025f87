#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <QStringList>

class GQUIListBuilder;
class GQUISliderGrid;
class GvvCheckBoxWithVariable;
class QRadioButton;

// The transparency fix: stroke and fill alpha in percent, the blend-mode list, alpha-is-shape and
// text knockout, each behind a switch of its own. The alphas and the blend-mode list are written
// by the pane itself (as fractions and as blend-mode names); nothing is written while the pane is
// built.
class GMOvChangeTransparency : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeTransparency(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeTransparency() override;

private slots:
    void StrokeSliderGridChanged(int inValue);
    void FillSliderGridChanged(int inValue);
    void BlendingModesCheckClicked(int inState);

private:
    void WriteBlendingModes(QStringList& outDestinationItems);
    void WriteAlpha(const char* key, const GQUISliderGrid* grid);

    GvvCheckBoxWithVariable* mStrokeSwitch;
    GvvCheckBoxWithVariable* mFillSwitch;
    GvvCheckBoxWithVariable* mBlendingSwitch;
    GvvCheckBoxWithVariable* mAISSwitch;
    GvvCheckBoxWithVariable* mKnockoutSwitch;
    GQUISliderGrid* mStrokeGrid;
    GQUISliderGrid* mFillGrid;
    GQUIListBuilder* mBlendModes;
    QRadioButton* mAISOn;
    QRadioButton* mAISOff;
    QRadioButton* mKnockoutOn;
    QRadioButton* mKnockoutOff;
};
