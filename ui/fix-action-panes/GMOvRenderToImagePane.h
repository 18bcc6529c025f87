#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

class GMOvCompressionOptionsWidget;
class QComboBox;
class QGroupBox;
class QRadioButton;

// The pane of an action that turns a page, or the content under its line art, into one bitmap:
// the resolution, the image compression, the action's own check boxes, anti-aliasing and the
// colour space to blend into, with the fallback for the page blending space. The compression,
// the blend target and the output space are read and written by the pane itself.
class GMOvRenderToImagePane : public GMOvVisitorPane {
    Q_OBJECT

public:
    // The check boxes of the action, as (text id, setting key) pairs in row order.
    GMOvRenderToImagePane(GOVisitorBase* visitor, QWidget* parent,
                          std::initializer_list<std::pair<int32_t, const char*>> checkBoxes);
    ~GMOvRenderToImagePane() override;

public slots:
    // Shows the fallback group only for the page blending space, then writes.
    void BlendingChanged(int inIndex);
    // Writes the compression, the page-blend flag and the output space, then commits.
    void WriteVisitor();

private:
    void ReadPaneSettings();

    GMOvCompressionOptionsWidget* mCompression;
    QGroupBox* mFallback;
    QComboBox* mBlend;
    QRadioButton* mGray;
    QRadioButton* mRGB;
    QRadioButton* mCMYK;
};
