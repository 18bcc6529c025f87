#pragma once

#include <QWidget>

#include <vector>

class GMOvMutatorColorLineEdit;

// Cyan, magenta, yellow and black as four percentage fields in a row, each labelled and followed
// by "%". A change confirmed in any field is announced once by ValueChanged.
class GMOvMutatorCMYKColorEntry : public QWidget {
    Q_OBJECT

public:
    explicit GMOvMutatorCMYKColorEntry(QWidget* parent);
    ~GMOvMutatorCMYKColorEntry() override;

    // Cyan, magenta, yellow, black; owned by the entry.
    std::vector<GMOvMutatorColorLineEdit*> GetLineEdits() const;

signals:
    void ValueChanged();

private:
    GMOvMutatorColorLineEdit* mFields[4] = {};
};
