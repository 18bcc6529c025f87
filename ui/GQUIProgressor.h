#pragma once

#include "ui/GQUIWindow.h"

#include "core/localization/GProgressor.h"

#include <cstdint>

class QLabel;
class QProgressBar;

// The progress display of long work on the user-interface thread: a small window with a text line
// and a bar, placed near the bottom right of the screen that holds the cursor. It offers no way
// to cancel; its owner deletes it when the work is done. A busy display cycles its bar without a
// known end.
class GQUIProgressor : public GQUIWindow, public GProgressor {
    Q_OBJECT

public:
    GQUIProgressor(bool busy, const GString& title);
    ~GQUIProgressor() override;

    void ShowValue(int64_t value) override;
    void ShowMaximum(int64_t maximum) override;
    void ShowText() override;

    QProgressBar* GetBar() const { return mBar; }
    QLabel* GetLabel() const { return mLabel; }

    static constexpr int kWidth = 250;
    static constexpr int kHeight = 70;

private:
    void ComputeNextUpdate();

    bool mBusy;
    int32_t mBusyCounter = 0;
    QProgressBar* mBar;
    QLabel* mLabel;
    int32_t mNextUpdate = 0;
};
