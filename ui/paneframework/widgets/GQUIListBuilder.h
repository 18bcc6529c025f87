#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;
class QString;

// Composes an ordered list from a set of available texts: entries move between the source list
// and the destination list, never copied, and the destination can be reordered when the builder
// is orderable (buttons and dragging within it). Every change by the user reports the
// destination's texts, top to bottom.
class GQUIListBuilder : public QWidget {
    Q_OBJECT

public:
    GQUIListBuilder(QWidget* parent, const QString& sourceTitle, const QString& destinationTitle,
                    bool orderable);
    ~GQUIListBuilder() override;

    // Neither announces anything. The destination's texts leave the source.
    void SetSourceItems(const QStringList& items);
    void SetDestinationItems(const QStringList& items);

    // Delete without modifiers in the destination moves its current entry back to the source.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged(QStringList& outDestinationItems);

private:
    void UpdateButtons();
    void AddItem();
    void RemoveItem();
    void SwapItems();
    void MoveItem(int offset);
    void ReportDestination();

    QListWidget* mSourceList = nullptr;
    QListWidget* mDestinationList = nullptr;
    QPushButton* mAddButton = nullptr;
    QPushButton* mSwapButton = nullptr;
    QPushButton* mRemoveButton = nullptr;
    QPushButton* mUpButton = nullptr;
    QPushButton* mDownButton = nullptr;
};
