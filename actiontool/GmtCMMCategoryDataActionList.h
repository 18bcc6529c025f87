#pragma once

#include "core/containers/GTable.h"
#include "visitors/services/GOCMMProfileChoice.h"
#include "visitors/services/GotColorManagementCategoryDatabase.h"

#include <cstdint>

// One set of an action list's colour-management settings as the colour-management pane edits
// them. Besides a named profile and "(None)", every choice may be "(Default)", which leaves the
// choice to the preferences; the popups offer it while the set's mode is 0 (use the
// preference). Kinds 0 to 7 are the source and target of Gray, RGB, CMYK and Lab; a colour's
// two kinds share one list of known profiles.
class GmtCMMCategoryDataActionList : public GotColorManagementCategoryDatabase {
public:
    static constexpr int32_t kKindCount = 8;

    explicit GmtCMMCategoryDataActionList(bool sameSourceAndTarget);
    GmtCMMCategoryDataActionList(const GmtCMMCategoryDataActionList& other);
    GmtCMMCategoryDataActionList& operator=(const GmtCMMCategoryDataActionList& other);
    ~GmtCMMCategoryDataActionList() override;

    // Mode 0 offers "(Default)" in the popups.
    void SetEnabledState(int32_t mode) override;
    bool IsActionListVariant() const override;
    // "(Default)" and, before a non-empty list, an empty separator entry while defaults are
    // offered; then the list's names.
    void GetChoiceNames(int32_t kind, GTable<GString>& out) const override;
    // The popup index of the kind's choice; -1 for "(None)" and for a choice the popup does
    // not offer. Asking changes nothing.
    int32_t GetChoiceIndex(int32_t kind) const override;
    void GetInfoText(GString& out) const override;
    void SetProfile(const GSharedObject<GCICCProfile>& profile, int32_t kind) override;
    // By popup index: -1, an index past the list or the separator choose "(None)"; index 0
    // chooses "(Default)" while defaults are offered.
    void SelectChoice(int32_t index, int32_t kind) override;
    // On: each target takes its source's choice and the target override the source's.
    void SetLinked(bool linked) override;

    bool OffersDefaults() const { return mOffersDefaults; }
    // A kind outside 0 to 7 leaves out as it was.
    void GetChoice(int32_t kind, GOCMMProfileChoice& out) const;
    void GetChoiceList(int32_t kind, GTable<GOCMMProfileChoice>& out) const;
    // Offers the choice's profile when it has one, and chooses it.
    void SetChoice(const GOCMMProfileChoice& choice, int32_t kind);

private:
    static bool IsKind(int32_t kind) { return kind >= 0 && kind < kKindCount; }
    void SetChoiceName(const char* name, int32_t kind);
    void FollowSource(int32_t kind);

    GOCMMProfileChoice mChoices[kKindCount];
    GTable<GOCMMProfileChoice> mLists[kKindCount / 2];
    bool mOffersDefaults;
};
