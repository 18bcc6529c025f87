#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCompressionOptionsWidget;

// Shadings turned into images: the resolution in its sentence and the image compression, which
// the pane reads and writes itself.
class GMOvChangeShadingToImage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeShadingToImage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeShadingToImage() override;

    // Stores the compression widget's method and quality, then commits.
    void WriteCompression();

private:
    GMOvCompressionOptionsWidget* mCompression;
};
