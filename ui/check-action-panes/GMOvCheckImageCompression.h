#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The image-compression check: the compressed size of the images of one filter, in percent of
// their original size, compared with a limit. The action publishes the comparison the images
// must keep; it reports the images that break it.
class GMOvCheckImageCompression : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckImageCompression(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckImageCompression() override;
};
