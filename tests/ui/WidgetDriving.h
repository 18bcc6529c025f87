#pragma once

// Driving whole windows as a user does: the visible window of a type, typing, double-clicks as
// the window system sends them, and rows found by their text or by the action they stand for.

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QTreeWidget>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace uitest {

// The visible top-level window of that type, or null.
template <class T>
T* FindTopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget)) {
            if (found->isVisible())
                return found;
        }
    }
    return nullptr;
}

// Key presses and releases of each character, as typing sends them.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// A press, release, double-click and release on the point, as the window system sends them.
inline void DoubleClickAt(QWidget* viewport, const QPoint& at) {
    const QEvent::Type steps[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    for (const QEvent::Type type : steps) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

// A double-click on the row's text, scrolled into view first.
inline void DoubleClickRow(QTreeWidget* tree, QTreeWidgetItem* row) {
    tree->scrollToItem(row);
    DoubleClickAt(tree->viewport(), tree->visualItemRect(row).topLeft() + QPoint(20, 4));
}

// The row shown with that text, searched through every level.
inline QModelIndex FindRow(const QAbstractItemModel& model, const QString& text,
                           const QModelIndex& parent = QModelIndex()) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data(Qt::DisplayRole).toString() == text)
            return index;
        const QModelIndex inner = FindRow(model, text, index);
        if (inner.isValid())
            return inner;
    }
    return QModelIndex();
}

// The action library's row of the action id, as the view shows it (the library's source rows
// carry the id times 100 and the row).
inline QModelIndex FindLibraryAction(QAbstractItemView* view, int32_t id) {
    QAbstractItemModel* model = view->model();
    auto* filter = qobject_cast<QSortFilterProxyModel*>(model);
    std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QModelIndex source = filter ? filter->mapToSource(index) : index;
            if (int32_t(source.internalId() / 100) == id)
                return index;
            const QModelIndex inner = find(index);
            if (inner.isValid())
                return inner;
        }
        return QModelIndex();
    };
    return find(QModelIndex());
}

} // namespace uitest
