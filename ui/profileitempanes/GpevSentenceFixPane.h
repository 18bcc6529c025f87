#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

// A pane whose check part is one sentence and whose fix part is one check box.
class GpevSentenceFixPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevSentenceFixPane() override;

protected:
    // Texts and tips are string ids; fixKey names the check box's value in the item.
    struct Texts {
        int32_t check;
        int32_t fix;
        int32_t checkTip;
        int32_t fixTip;
    };
    GpevSentenceFixPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                        bool wrapCheckText, int32_t fixKey);
};
