#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCompressionOptionsWidget;
class GvvCheckBoxWithVariable;
class QComboBox;
class QGroupBox;

// The pane of the fix that turns the selected objects into bitmaps: resolution, compression,
// the colour space to blend into with its fallback, how blending, overprint and layers are
// treated, one or several images, and whether the originals stay. The check boxes that exclude
// or imply one another are kept consistent by the pane; every change it makes to a box goes
// through that box's own handler, so the action sees it.
class GMOvChangeRasteriseSelection : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRasteriseSelection(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRasteriseSelection() override;

    // Stores the compression widget's method and quality, then commits.
    void WriteCompression();

private:
    void ReadCompression();
    void ShowFallbackForCombo();
    void BlendToChanged(int state);
    void IgnoreChanged(int state);
    void SingleImageChanged(int state);
    void SeparateImagesChanged(int state);

    GMOvCompressionOptionsWidget* mCompression;
    GvvCheckBoxWithVariable* mBlendTo;
    QComboBox* mBlendSpace;
    QGroupBox* mFallback;
    GvvCheckBoxWithVariable* mIgnoreBlend;
    GvvCheckBoxWithVariable* mIgnoreLayers;
    GvvCheckBoxWithVariable* mSingleImage;
    GvvCheckBoxWithVariable* mSeparateImages;
};
