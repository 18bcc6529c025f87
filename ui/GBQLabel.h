#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// A label that shortens its text with an ellipsis to fit its width; long variable names stay
// readable at both ends of a narrow column.
class GBQLabel : public QFrame {
    Q_OBJECT

public:
    explicit GBQLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~GBQLabel() override;

    void SetText(const QString& text);
    QString GetText() const { return mText; }
    void SetElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode GetElideMode() const { return mElideMode; }
    // What is shown now.
    QString GetShownText() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The inner label follows the frame's size policy.
    virtual void UpdateInnerSizePolicy();

private:
    void ShowText();

    QLabel* mLabel;
    QString mText;
    Qt::TextElideMode mElideMode = Qt::ElideNone;
};
