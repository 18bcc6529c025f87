#include "ui/GQUIHelpHandler.h"

#include "core/localization/GAllocatorIdler.h"

#include <QCursor>

namespace {

GQUIHelpHandlerListener* gListener = nullptr;

bool ContainsCursor(const QWidget* widget, const QPoint& cursor) {
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return global.contains(cursor);
}

} // namespace

GQUIHelpHandlerListener::GQUIHelpHandlerListener() {
    Connect(GAllocatorIdler::kTrimMessageId);
}

GQUIHelpHandlerListener::~GQUIHelpHandlerListener() = default;

void GQUIHelpHandlerListener::Receive(int32_t, const GEmptyMessage&) {
    UpdateHovered();
}

int GQUIHelpHandlerListener::FindEntry(const QWidget* widget) const {
    for (int i = 0; i < mTexts.size(); ++i) {
        if (mTexts[i].mWidget == widget)
            return i;
    }
    return -1;
}

GString GQUIHelpHandlerListener::SetHelpText(QWidget* widget, const GString& text) {
    if (!widget)
        return GString();
    const int index = FindEntry(widget);
    if (index >= 0)
        return mTexts[index].mText;
    mTexts.append(Entry{widget, text});
    return text;
}

void GQUIHelpHandlerListener::RemoveHelpText(QWidget* widget) {
    const int index = FindEntry(widget);
    if (index >= 0)
        mTexts.removeAt(index);
    mHovered.removeAll(widget);
}

QList<QWidget*> GQUIHelpHandlerListener::GetHoveredWidgets() const {
    QList<QWidget*> widgets;
    for (const QPointer<QWidget>& widget : mHovered)
        widgets.append(widget.data());
    return widgets;
}

void GQUIHelpHandlerListener::UpdateHovered() {
    const QPoint cursor = QCursor::pos();
    // Leaving widgets first, so that a text pushed below is the newest.
    for (int i = mHovered.size() - 1; i >= 0; --i) {
        if (!mHovered[i] || !ContainsCursor(mHovered[i], cursor))
            mHovered.removeAt(i);
    }
    for (int i = mTexts.size() - 1; i >= 0; --i) {
        if (!mTexts[i].mWidget)
            mTexts.removeAt(i);
    }
    for (const Entry& entry : mTexts) {
        QWidget* widget = entry.mWidget;
        if (widget->isVisible() && ContainsCursor(widget, cursor) && !mHovered.contains(widget))
            mHovered.append(widget);
    }
}

void CreateHelpHandler() {
    if (!gListener)
        gListener = new GQUIHelpHandlerListener;
}

void DeleteHelpHandler() {
    delete gListener;
    gListener = nullptr;
}

GQUIHelpHandlerListener* GetHelpHandler() {
    return gListener;
}

GString SetHelpText(QWidget* widget, const GString& text) {
    return gListener ? gListener->SetHelpText(widget, text) : GString();
}

void RemoveHelpText(QWidget* widget) {
    if (gListener)
        gListener->RemoveHelpText(widget);
}
