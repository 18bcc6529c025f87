#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QComboBox;
class QTableWidget;

// Logs a message of the user's wording, one text per language, when objects are selected or
// when none are. The mode and the table are written by the pane itself.
class GMOvCheckLogSelection : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckLogSelection(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckLogSelection() override;

    QComboBox* GetMode() const { return mMode; }
    GvvCheckBoxWithVariable* GetObjectTypes() const { return mObjectTypes; }
    GvvCheckBoxWithVariable* GetAnnotations() const { return mAnnotations; }
    QTableWidget* GetMessages() const { return mMessages; }

    // Every "%" doubled, as the messages are stored.
    static QString EscapePercentSigns(const QString& text);
    // Each "%%" back to one "%"; any other "%" as it is.
    static QString UnescapePercentSigns(const QString& text);

private slots:
    void LogMenuSelectionChanged(int index);
    void LogTextDataEntryTextChanged(int row, int column);

private:
    // Captions, mode and messages in step with the visitor; writes nothing.
    void UpdateFromVisitor();

    QComboBox* mMode;
    GvvCheckBoxWithVariable* mObjectTypes;
    GvvCheckBoxWithVariable* mAnnotations;
    QTableWidget* mMessages;
};
