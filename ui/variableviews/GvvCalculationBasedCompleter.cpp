#include "ui/variableviews/GvvCalculationBasedCompleter.h"

#include "core/containers/GTable.h"
#include "ui/GQUIStringConversion.h"
#include "variables/GvCalculationText.h"
#include "variables/GvVariableSet.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringListModel>

namespace {

constexpr int kCompleterPopupWidth = 200;

} // namespace

GvvCalculationBasedCompleter::GvvCalculationBasedCompleter(GvVariableSet& set,
                                                           const GString& ownName,
                                                           QLineEdit* lineEdit)
    : QObject(lineEdit), mLineEdit(lineEdit), mNames(new QStringListModel(this)),
      mFilter(new QSortFilterProxyModel(this)), mPopup(new QListView(lineEdit)), mSet(set),
      mOwnName(ownName), mAnchor(-1) {
    mFilter->setSourceModel(mNames);
    mFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    ApplyPattern();
    mPopup->setWindowFlags(Qt::Popup);
    mPopup->setFocusPolicy(Qt::NoFocus);
    mPopup->setFocusProxy(lineEdit);
    mPopup->setMouseTracking(true);
    mPopup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mPopup->setSelectionBehavior(QAbstractItemView::SelectRows);
    mPopup->setSelectionMode(QAbstractItemView::SingleSelection);
    mPopup->setFrameStyle(QFrame::Box | QFrame::Plain);
    mPopup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mPopup->setUniformItemSizes(true);
    mPopup->setFixedWidth(kCompleterPopupWidth);
    mPopup->setModel(mFilter);
    mPopup->installEventFilter(this);
    connect(mPopup, &QListView::clicked, this, [this](const QModelIndex&) { Accept(); });
    connect(lineEdit, &QLineEdit::textEdited, this, [this](const QString&) { TextEdited(); });
}

GvvCalculationBasedCompleter::~GvvCalculationBasedCompleter() = default;

void GvvCalculationBasedCompleter::ApplyPattern() {
    // Typed characters are matched as they are: a name holding "(" or "." is found too.
    mFilter->setFilterRegularExpression(
        QRegularExpression("^" + QRegularExpression::escape(mTyped) + ".*",
                           QRegularExpression::CaseInsensitiveOption));
}

void GvvCalculationBasedCompleter::SelectFirstRow() {
    mPopup->setCurrentIndex(mFilter->index(0, 0));
}

void GvvCalculationBasedCompleter::TextEdited() {
    const int cursor = mLineEdit->cursorPosition();
    const QString text = mLineEdit->text();
    if (cursor > 0 && cursor <= text.size() && text.at(cursor - 1) == QLatin1Char('[')) {
        mAnchor = cursor - 1;
        ShowPopup();
    }
}

void GvvCalculationBasedCompleter::ShowPopup() {
    GTable<GString> names;
    mSet.GetVariableNames(-1, names);
    QStringList list;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (!(names[i] == mOwnName))
            list.append(QStringFromGString(names[i]));
    }
    if (list.isEmpty())
        return;
    mNames->setStringList(list);
    mTyped.clear();
    ApplyPattern();
    SelectFirstRow();
    const QFontMetrics metrics(mLineEdit->font());
    int x = metrics.horizontalAdvance(mLineEdit->text().left(mLineEdit->cursorPosition()));
    const int width = mPopup->width();
    if (width < 300 && x + width >= mLineEdit->width())
        x = mLineEdit->width() - width;
    mPopup->move(mLineEdit->mapToGlobal(QPoint(x, mLineEdit->height())));
    mPopup->setFocus();
    mPopup->show();
}

void GvvCalculationBasedCompleter::Accept() {
    const QModelIndex current = mPopup->currentIndex();
    mPopup->hide();
    mLineEdit->setFocus();
    if (!current.isValid() || mAnchor < 0)
        return;
    const int cursor = mLineEdit->cursorPosition();
    if (cursor > mAnchor)
        mLineEdit->setSelection(mAnchor, cursor - mAnchor);
    GString reference;
    MakeVariableReference(GStringFromQString(current.data().toString(), false), reference);
    mLineEdit->insert(QStringFromGString(reference));
}

bool GvvCalculationBasedCompleter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mPopup)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        mPopup->hide();
        mLineEdit->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    case Qt::Key_Escape:
        mLineEdit->setFocus();
        mPopup->hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Accept();
        return true;
    case Qt::Key_Backspace:
        mLineEdit->setFocus();
        QCoreApplication::sendEvent(mLineEdit, event);
        if (mTyped.isEmpty()) {
            mPopup->hide();
            TextEdited();
        } else {
            mTyped.chop(1);
            ApplyPattern();
            SelectFirstRow();
        }
        return true;
    default:
        break;
    }
    if (key->text() == QLatin1String("]")) {
        mLineEdit->setFocus();
        QCoreApplication::sendEvent(mLineEdit, event);
        mPopup->hide();
        return true;
    }
    mTyped += key->text();
    ApplyPattern();
    mLineEdit->setFocus();
    QCoreApplication::sendEvent(mLineEdit, event);
    SelectFirstRow();
    return true;
}
