#include "ui/GQUIHelpers.h"

#include "ui/GQUIWidgetUtilities.h"

#include "core/files/GPathName.h"
#include "ui/GQUIStringConversion.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr int32_t kArtworkFolder = 54;

QIcon ArtworkIcon(const QString& artworkPath) {
    return GetArtworkIcon(artworkPath);
}

void ApplyArtworkIcon(QAbstractButton* button, const QString& artworkPath) {
    const QIcon icon = ArtworkIcon(artworkPath);
    button->setIcon(icon);
    const QList<QSize> sizes = icon.availableSizes();
    if (!sizes.isEmpty())
        button->setIconSize(sizes.first());
}

bool IsPlaceholderDigit(QChar c) {
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

} // namespace

QWidget* GetDialogParent() {
    return QApplication::activeWindow();
}

// Pictures are named with or without their ".png": a name without a suffix that is not a file of
// its own is the PNG picture of that name.
QString ResolveArtworkPath(const QString& path) {
    if (QDir::isAbsolutePath(path))
        return path;
    const QString resolved = QDir(QStringFromGPathName(GPathName(kArtworkFolder))).filePath(path);
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(resolved)) {
        const QString png = resolved + QStringLiteral(".png");
        if (QFileInfo::exists(png))
            return png;
    }
    return resolved;
}

QToolButton* CreateIconToolButton(const QString& artworkPath, QWidget* parent) {
    auto* button = new QToolButton(parent);
    ApplyArtworkIcon(button, artworkPath);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

void SetButtonArtworkIcon(QAbstractButton* button, const QString& artworkPath) {
    ApplyArtworkIcon(button, artworkPath);
}

void SetLabelArtworkPixmap(QLabel* label, const QString& artworkPath) {
    label->setPixmap(QPixmap(ResolveArtworkPath(artworkPath)));
}

void CenterOnCursorScreen(QWidget* widget) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect frame = widget->frameGeometry();
    widget->move(area.x() + area.width() / 2 - frame.width() / 2,
                 area.y() + area.height() / 2 - frame.height() / 2);
}

void KeepOnScreen(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The decorations stay as they are: only the client part can shrink.
    const QSize decorations = frame.size() - window->size();
    const QSize fitting = (area.size() - decorations).boundedTo(window->size());
    if (fitting != window->size())
        window->resize(fitting.expandedTo(window->minimumSize()));
    const QSize outer = window->size() + decorations;
    const int x =
        qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - outer.width()));
    const int y =
        qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() + 1 - outer.height()));
    if (x != frame.left() || y != frame.top())
        window->move(x, y);
}

void BuildSentenceWidgets(const QString& sentence, const QList<QWidget*>& widgets,
                          QList<QWidget*>& out) {
    const QChar blank(QLatin1Char(' '));
    int start = 0;
    int percent = sentence.indexOf(QLatin1Char('%'));
    while (percent >= 0) {
        if (percent + 1 >= sentence.size() || !IsPlaceholderDigit(sentence[percent + 1])) {
            percent = sentence.indexOf(QLatin1Char('%'), percent + 1);
            continue;
        }
        int end = percent;
        if (end > start && sentence[end - 1] == blank)
            --end;
        if (end > start)
            out.append(new QLabel(sentence.mid(start, end - start)));
        const int n = sentence[percent + 1].digitValue();
        if (n <= widgets.size())
            out.append(widgets[n - 1]);
        start = percent + 2;
        if (start < sentence.size() && sentence[start] == blank)
            ++start;
        percent = sentence.indexOf(QLatin1Char('%'), start);
    }
    if (start < sentence.size())
        out.append(new QLabel(sentence.mid(start)));
}

void ClearFocusOfEditor(QWidget* widget) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !widget)
        return;
    if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QAbstractSpinBox*>(focus))
        return;
    if (focus == widget || widget->isAncestorOf(focus))
        focus->clearFocus();
}

void SetUniformComboItemSizes(QComboBox* combo) {
    if (auto* list = qobject_cast<QListView*>(combo->view()))
        list->setUniformItemSizes(true);
}
