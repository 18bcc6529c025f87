#pragma once

#include "ui/profileitempanes/GpevSentenceFixPane.h"

// Line art without fill or stroke, and the fix that removes it.
class GpevLineArtInvisible : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 23008 };

    GpevLineArtInvisible(GpetProfileItem& item, QWidget* parent);
    ~GpevLineArtInvisible() override;
};
