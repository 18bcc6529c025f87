#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/text/GString.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Hover help: a help text per widget, and on every core notification 100 the widgets the cursor
// is over, in the order it entered them. A widget's text would be shown in the help area of the
// first container above it that has one; no container in this program has a help area, so
// hovering shows nothing on the screen.
class GQUIHelpHandlerListener : public GReceiver<GEmptyMessage> {
public:
    GQUIHelpHandlerListener();
    ~GQUIHelpHandlerListener() override;

    void Receive(int32_t id, const GEmptyMessage& message) override;

    // A widget that has a text keeps it.
    GString SetHelpText(QWidget* widget, const GString& text);
    void RemoveHelpText(QWidget* widget);
    // The hovered widgets, the first entered first.
    QList<QWidget*> GetHoveredWidgets() const;
    int GetHelpTextCount() const { return mTexts.size(); }

private:
    struct Entry {
        QPointer<QWidget> mWidget;
        GString mText;
    };

    void UpdateHovered();
    int FindEntry(const QWidget* widget) const;

    // A widget destroyed without RemoveHelpText leaves a null pointer here, which is dropped.
    QList<Entry> mTexts;
    QList<QPointer<QWidget>> mHovered;
};

// The widget library's one listener, from its start to its end.
void CreateHelpHandler();
void DeleteHelpHandler();
GQUIHelpHandlerListener* GetHelpHandler();

// Both do nothing without a listener. SetHelpText answers the text the widget has now.
GString SetHelpText(QWidget* widget, const GString& text);
void RemoveHelpText(QWidget* widget);
