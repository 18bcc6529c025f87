#pragma once

#include <QLineEdit>

// A line edit that carries a small widget inside each end of its frame (a variable button, a
// clear button) and pads its text so that it never runs under them. The widgets become children
// of the line edit and stay hidden until the caller shows them.
class GQUILineEditWithWidgets : public QLineEdit {
    Q_OBJECT

public:
    GQUILineEditWithWidgets(QWidget* leftWidget = nullptr, QWidget* rightWidget = nullptr,
                            QWidget* parent = nullptr);
    ~GQUILineEditWithWidgets() override;

    // The widget held before on that side is deleted.
    void SetLeftWidget(QWidget* widget);
    void SetRightWidget(QWidget* widget);
    void SetLeftWidgetVisible(bool visible);
    void SetRightWidgetVisible(bool visible);
    bool IsLeftWidgetHidden() const;

    QWidget* GetLeftWidget() const { return mLeftWidget; }
    QWidget* GetRightWidget() const { return mRightWidget; }

    bool event(QEvent* event) override;

    // The style sheet that pads the text; %1 left, %2 right, in pixels.
    static constexpr const char* kPaddingStyleSheet =
        "QLineEdit { padding-left: %1px; padding-right: %2px; } ";
    // However narrow the line edit, the left widget keeps this width.
    static constexpr int kMinimumLeftWidth = 20;

public slots:
    void PositionWidgets();

private:
    void ReplaceWidget(QWidget*& side, QWidget* widget);

    QWidget* mLeftWidget = nullptr;
    QWidget* mRightWidget = nullptr;
};
