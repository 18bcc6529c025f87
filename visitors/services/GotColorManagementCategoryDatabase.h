#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GCICCProfile;
class GString;
template <typename T>
class GTable;

// One set of colour-management settings as the colour-management pane edits it (for text and
// line art, or for images): the switch, the rendering intent, whether the output intent
// overrides the source and the target profiles, and the eight profile choices (a source and a
// target per colour kind), which the profile and action-list data keep in their own ways. With
// linked set the target side follows the source side.
class GotColorManagementCategoryDatabase {
public:
    explicit GotColorManagementCategoryDatabase(bool linked);
    virtual ~GotColorManagementCategoryDatabase();

    // 1 colour management on, 2 off, 0 as the preference says.
    virtual void SetEnabledState(int32_t state);
    virtual int32_t GetEnabledState() const;
    // Whether the data belong to an action list rather than a profile.
    virtual bool IsActionListVariant() const;
    // The display names of the profiles offered for the slot (0 to 7: source and target of
    // Gray, RGB, CMYK and Lab).
    virtual void GetChoiceNames(int32_t slot, GTable<GString>& out) const = 0;
    // The slot's current choice in its offered list; -1 when it is not there.
    virtual int32_t GetChoiceIndex(int32_t slot) const = 0;
    virtual void GetInfoText(GString& out) const = 0;
    virtual void SetProfile(const GSharedObject<GCICCProfile>& profile, int32_t slot) = 0;
    // An index outside the offered list chooses no profile.
    virtual void SelectChoice(int32_t index, int32_t slot) = 0;
    virtual void SetRenderingIntent(int32_t intent);
    // With linked set the target override follows.
    virtual void SetSourceOverride(int32_t value);
    virtual void SetTargetOverride(int32_t value);
    virtual void SetLinked(bool linked);

    int32_t GetRenderingIntent() const { return mRenderingIntent; }
    int32_t GetSourceOverride() const { return mSourceOverride; }
    int32_t GetTargetOverride() const { return mTargetOverride; }
    bool IsLinked() const { return mLinked; }

protected:
    int32_t mEnabledState;
    int32_t mRenderingIntent;
    int32_t mSourceOverride;
    int32_t mTargetOverride;
    bool mLinked;
};
