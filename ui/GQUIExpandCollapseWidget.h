#pragma once

#include <QWidget>

class GQUIExpandCollapseButton;
class QGridLayout;
class QLabel;

// A foldable section: a plus/minus button and a header (a title label, a widget of the caller's,
// or nothing) above a content widget that the button shows and hides.
class GQUIExpandCollapseWidget : public QWidget {
    Q_OBJECT

public:
    // Where the section draws a sunken line.
    enum SeparatorKind {
        kNoSeparator = 0,
        kSeparatorAbove = 1,    // above the header row, across the section
        kSeparatorInHeader = 2, // after the header, taking the rest of its row
        kSeparatorBelow = 3,    // under the content, across the section
    };

    // indent puts the content under the header, to the right of the button.
    GQUIExpandCollapseWidget(QWidget* content, bool indent, int separatorKind, bool expanded,
                             QWidget* header, QWidget* parent = nullptr);
    // An empty title gives a section without header.
    GQUIExpandCollapseWidget(QWidget* content, bool indent, int separatorKind, bool expanded,
                             const QString& title, QWidget* parent = nullptr);
    ~GQUIExpandCollapseWidget() override;

    bool IsExpanded() const;
    // Emits StateChanged also when the state stays.
    void SetExpanded(bool expanded);
    // Both change a title label only.
    void SetTitle(const QString& title);
    void SetTitleBold(bool bold);

    GQUIExpandCollapseButton* GetButton() const { return mButton; }
    QWidget* GetHeader() const { return mHeader; }

signals:
    void StateChanged();

public slots:
    void ExpandCollapseButtonClicked();

private:
    void Build(bool indent, int separatorKind, bool expanded);

    QWidget* mContent;
    QWidget* mHeader;
    GQUIExpandCollapseButton* mButton = nullptr;
};
