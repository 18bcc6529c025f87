#pragma once

#include <QObject>

// An event filter that swallows every key press, for widgets that must not react to the keyboard.
class KeyInputSuppressor : public QObject {
public:
    explicit KeyInputSuppressor(QObject* parent = nullptr);
    ~KeyInputSuppressor() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
};
