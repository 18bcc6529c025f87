#pragma once

#include <QWidget>

#include <cstdint>

class GQUIIntValidator;
class QLabel;
class QLineEdit;
class QToolButton;

// A pager over the positions minimum to maximum: first, previous, a number field, "of" and the
// last number, next, last. Return in the field goes to the typed number; reading the position
// keeps it inside the range.
class GQUIArrowButtonView : public QWidget {
    Q_OBJECT

public:
    GQUIArrowButtonView(QWidget* parent, int32_t minimum, int32_t maximum);
    ~GQUIArrowButtonView() override;

    // A maximum below the current position moves there (announced); one below the minimum
    // leaves no position to show.
    void SetMaximum(int32_t maximum);
    // Announced.
    void SetPosition(int32_t position);
    int32_t GetPosition() const;
    int32_t GetMinimum() const { return mMinimum; }
    int32_t GetMaximum() const { return mMaximum; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged();

private slots:
    void FirstButtonClicked();
    void LastButtonClicked();
    void NextButtonClicked();
    void PrevButtonClicked();
    void PositionChanged();

private:
    // The field's number as typed, 0 when it is none.
    int32_t FieldNumber() const;
    void UpdateButtons(int32_t position);
    void ShowPosition(int32_t position);
    void FitFieldWidth();

    int32_t mMinimum;
    int32_t mMaximum;
    QToolButton* mFirstButton = nullptr;
    QToolButton* mPrevButton = nullptr;
    QToolButton* mNextButton = nullptr;
    QToolButton* mLastButton = nullptr;
    QLineEdit* mPositionField = nullptr;
    GQUIIntValidator* mValidator = nullptr;
    QLabel* mOfLabel = nullptr;
    QLabel* mMaximumLabel = nullptr;
};
