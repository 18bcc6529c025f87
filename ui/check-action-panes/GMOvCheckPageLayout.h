#pragma once

#include "core/containers/GDict.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QStackedLayout;

// The check that the page boxes of every page follow the press, screen-viewing or PDF/X layout;
// a sentence under the purpose explains the chosen layout, for PDF/X that of the chosen version.
class GMOvCheckPageLayout : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageLayout(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageLayout() override;

private:
    void UpdatePurposePage();

    QComboBox* mPurpose;
    QLabel* mExplanation;
    QStackedLayout* mPages;
    QComboBox* mPDFXVersion;
    GDict<int32_t, int32_t> mPDFXCodes;
};
