#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "model/GOPage.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;

// The page boxes of every page brought into a press, screen-viewing or PDF/X layout: one options
// page per purpose; the press and screen pages share one order of the boxes the missing box is
// derived from, reordered with Up and Down in either list.
class GMOvChangePageLayout : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePageLayout(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePageLayout() override;

private:
    // Shows the purpose's page and, for PDF/X, the rules of the chosen version.
    void UpdatePurposePage();
    void UpdateOrderButtons();
    void MoveEntry(QListWidget* list, int32_t step);
    // Exchanges two entries in both lists and in the order, and stores the order.
    void SwapOrderEntries(int32_t a, int32_t b);

    QComboBox* mPurpose;
    QLabel* mPDFXRule;
    QStackedLayout* mPages;
    QComboBox* mPDFXVersion;
    QListWidget* mPressOrder;
    QPushButton* mPressUp;
    QPushButton* mPressDown;
    QListWidget* mScreenOrder;
    QPushButton* mScreenUp;
    QPushButton* mScreenDown;
    GTable<GOPage::PageBoxType> mBoxOrder;
    GDict<int32_t, int32_t> mPDFXCodes;
};
