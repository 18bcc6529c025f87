#pragma once

#include "profiles/items/GpetProfileItemManager.h"

#include <cstdint>

// What a window tells the item panes it holds: which of the two windows that edit profile items
// it is, and the profile it edits. The profile editor window and the window of a standard's
// fixes derive from it; in any other window an item pane gets no severity control and treats
// fixing as forbidden.
class GpevItemPaneWindow {
public:
    enum : int32_t { kProfileEditorWindow = 0, kStandardsFixesWindow = 1 };

    virtual ~GpevItemPaneWindow();
    virtual int32_t GetItemPaneWindowKind() const = 0;
    // The items the edited profile files under the category (its profile-editor tool's
    // FindItems); null while the window edits no profile.
    virtual const GpetItemList* FindCategoryItems(int32_t category) const = 0;
    // A pane of the window wrote a change of the user's into the profile (not what filling a pane
    // writes, nor how a section is folded); the profile editor window asks before such a change
    // is discarded.
    virtual void NoteUserEdit() {}
};
