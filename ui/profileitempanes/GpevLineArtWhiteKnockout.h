#pragma once

#include "ui/profileitempanes/GpevSentenceFixPane.h"

// White line art that does not knock out, and the fix that makes it knock out.
class GpevLineArtWhiteKnockout : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 23010 };

    GpevLineArtWhiteKnockout(GpetProfileItem& item, QWidget* parent);
    ~GpevLineArtWhiteKnockout() override;
};
