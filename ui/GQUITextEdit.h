#pragma once

#include <QString>
#include <QTextEdit>

// A multi-line text edit that shows a grey placeholder while it is empty and has no focus.
class GQUITextEdit : public QTextEdit {
public:
    explicit GQUITextEdit(QWidget* parent = nullptr);
    ~GQUITextEdit() override;

    void SetPlaceholderText(const QString& text);
    QString GetPlaceholderText() const { return mPlaceholder; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString mPlaceholder;
};
