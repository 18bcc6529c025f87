#pragma once

#include "core/containers/GObserverT.h"

#include <cstdint>
#include <vector>

class GCurrentColorProvider;
class GMOvVisitorPane;
class GQUITextEdit;
class GalvPaneHandler;
class GvvLineEditWithVariable;
class QAction;
class QComboBox;
class QStackedLayout;
class QToolButton;
class QWidget;

// The pages that the spot-colour name check and the spot-colour select share: the way popup over
// a stack of pages (every spot colour, one name, an expression, a list of names), the fields
// bound to "ColorName", "IgnoreCase" and "ColorNamesList", and the pick and grab buttons that
// fill the name and the list from a host's colour picker and current colours. The pick buttons
// exist only with a colour-lookup callback, the grab buttons only with a current-colour hook.
// The owning pane adds further pages, binds "SelectAll" and relays its slots here.
class GMOvSpotNamePages {
public:
    // The texts of the popup items, one page each from 0; the first four are the shared pages.
    GMOvSpotNamePages(GMOvVisitorPane* pane, const std::vector<int32_t>& wayTexts,
                      int32_t ignoreCaseText);
    ~GMOvSpotNamePages();
    GMOvSpotNamePages(const GMOvSpotNamePages&) = delete;
    GMOvSpotNamePages& operator=(const GMOvSpotNamePages&) = delete;

    QComboBox* GetWays() const { return mWays; }
    QStackedLayout* GetStack() const { return mStack; }
    // Adds the handlers of pages 1 to 3, in page order.
    void AddPageHandlers();
    // Page 1's grab actions, then page 3's.
    QAction* GetGrabAction(bool list, bool stroke) const;
    QToolButton* GetPickButton(bool list) const { return list ? mListPick : mNamePick; }
    QToolButton* GetGrabButton(bool list) const { return list ? mListGrab : mNameGrab; }

    // Reads "SelectAll" (2450 unless a long) and shows its page without signals.
    void ShowStoredPage();
    // Shows the page, then lets the handlers of the pages read the settings again.
    void SwitchPage(int index, const std::vector<GalvPaneHandler*>& moreHandlers);
    // The observer that watches the current colours.
    void Attach(GObserverT<>* observer);
    void Detach(GObserverT<>* observer);
    bool IsProvider(const void* subject) const;
    void UpdateGrabActions();

    void GrabToName(bool stroke);
    void GrabToList(bool stroke);
    void PickToName();
    void PickToList();

private:
    QWidget* BuildNamePage();
    QWidget* BuildExpressionPage();
    QWidget* BuildListPage();
    void AddGrabMenu(QToolButton* button, bool list);
    void AppendToList(const std::vector<QString>& names);

    GMOvVisitorPane* mPane;
    int32_t mIgnoreCaseText;
    GCurrentColorProvider* mProvider = nullptr;
    bool mOwnsProvider = false;
    QComboBox* mWays = nullptr;
    QStackedLayout* mStack = nullptr;
    GvvLineEditWithVariable* mNameField = nullptr;
    GvvLineEditWithVariable* mExpressionField = nullptr;
    GQUITextEdit* mListField = nullptr;
    QWidget* mNameIgnoreCase = nullptr;
    QWidget* mListIgnoreCase = nullptr;
    QToolButton* mNamePick = nullptr;
    QToolButton* mListPick = nullptr;
    QToolButton* mNameGrab = nullptr;
    QToolButton* mListGrab = nullptr;
    QAction* mGrab[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<GalvPaneHandler*> mPageHandlers;
};
