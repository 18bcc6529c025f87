#pragma once

#include <QAbstractButton>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QTimer;

// A rounded search box. A typed text is committed half a second after the last key (at once when
// set by the program, cleared or picked from the history); each commit records the text in a short
// history, newest first, that the magnifier button's menu offers together with the owner's
// commands.
class GBQSearchField : public QWidget {
    Q_OBJECT

public:
    class ClearButton;
    class MenuButton;

    explicit GBQSearchField(QWidget* parent = nullptr);
    GBQSearchField(QWidget* parent, int width);
    ~GBQSearchField() override;

    QString GetText() const;
    // Commits at once.
    void SetText(const QString& text);

    // Entries beyond the capacity are dropped from the end.
    void SetHistory(const QStringList& history);
    QStringList GetHistory() const;
    void SetHistoryEnabled(bool enabled);
    // A negative width keeps the widget's own.
    void SetSizeHintWidth(int width);
    // An owner command at the end of the menu, after a separator when history entries precede it.
    QAction* AddMenuAction(const QString& text);

    QSize sizeHint() const override;

    // For tests and owners that look inside.
    QLineEdit* GetLineEdit() const { return mLineEdit; }
    QMenu* GetMenu() const { return mMenu; }
    QAbstractButton* GetClearButton() const;

    static constexpr int kHistoryCapacity = 10;
    static constexpr int kCommitDelayMs = 500;
    static constexpr const char* kHistoryMarker = "com.ostrivo.GBQSearchField.history.action";

signals:
    void searchTextChanged();

private slots:
    void searchTextChangedInternal();
    void searchTextCommit();
    void clearSearchText();
    void historyActionTriggered();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void SetTextNow(const QString& text);
    void RecordHistory(const QString& text);
    void RebuildMenu();
    void PlaceButtons();
    void UpdateStyleSheet();
    bool MenuHasActions() const;
    void EnsureMenu();

    QLineEdit* mLineEdit = nullptr;
    QMenu* mMenu = nullptr;
    QStringList mHistory;
    int mHistoryCapacity = kHistoryCapacity;
    bool mHistoryEnabled = true;
    bool mCommitDelay = true;
    QTimer* mCommitTimer = nullptr;
    ClearButton* mClearButton = nullptr;
    MenuButton* mMenuButton = nullptr;
    QSize mSizeHintOverride{-1, -1};
};

// The round clear button at the right end.
class GBQSearchField::ClearButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit ClearButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The magnifier at the left end; a press opens the menu when it has entries.
class GBQSearchField::MenuButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit MenuButton(QWidget* parent);
    void SetMenu(QMenu* menu) { mMenu = menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QMenu* mMenu = nullptr;
};
