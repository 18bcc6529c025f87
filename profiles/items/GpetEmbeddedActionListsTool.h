#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>

class GPathName;
class GmProfile;

// The editing model of one of a profile's three embedded action lists (kind 0 the changes,
// 1 the checks, 2 the restricting lists): lists, adds, replaces, removes, reorders, enables and
// exports its entries, binds their enabling to a variable and validates the active ones together
// as one run. Observers hear of every change.
class GpetEmbeddedActionListsTool : public GSubjectT<> {
public:
    // Validation states.
    enum : int32_t { kInvalid = 0, kNotValidated = 1, kValid = 2 };
    // The read-only form: only the reading operations may be used.
    enum ReadOnly { kReadOnly };

    // The profile is borrowed and outlives the tool.
    GpetEmbeddedActionListsTool(int32_t kind, GmProfile& profile);
    GpetEmbeddedActionListsTool(int32_t kind, GmProfile& profile, ReadOnly);
    ~GpetEmbeddedActionListsTool() override;

    int32_t GetKind() const { return mKind; }

    // The entry's name comes from the list in the file; -1 leaves it unrestricted.
    void Append(const GPathName& path, int32_t restrictionID);
    // 0 when the file may be embedded in this kind, 1 when it holds no valid action list, else
    // the reason of the use rule.
    int32_t CheckUse(const GPathName& path) const;
    // Puts the file in the entry's place, keeping its enabled flag, enabling variable and (except
    // for restricting lists) restriction; answers CheckUse's code and changes nothing unless 0.
    // An index outside the entries changes nothing.
    int32_t Replace(int32_t index, const GPathName& path);
    // An index outside the entries does nothing.
    void Remove(int32_t index);
    // Copies the entry's file over the destination, as an action-list file; an index outside the
    // entries does nothing.
    void Export(int32_t index, const GPathName& destination);
    // Swap the entry with the previous or next entry of the same restriction; the first (last)
    // of its restriction stays.
    void MoveUp(int32_t index);
    void MoveDown(int32_t index);
    void SetEnabled(int32_t index, bool enabled);
    // Binds the entry's enabling to the variable; an empty name removes all its bindings.
    void SetEnablingVariable(int32_t index, const GString& variableName);
    // Gives every entry of the old restriction the new one (-1: unrestricted). A restriction that
    // only changes its id keeps the validation.
    void ReplaceRestriction(int32_t oldID, int32_t newID);

    const GTable<GString>& GetNames();
    const GTable<bool>& GetEnabledFlags();
    // Empty when the entry has none.
    void GetEnablingVariable(int32_t index, GString& out) const;
    bool HasEnablingVariables() const;
    GTable<int32_t> GetRestrictionIDs() const;
    // Ascending.
    GTable<int32_t> IndicesOfRestriction(int32_t restrictionID) const;

    // Whether the enabled entries and those with an enabling variable form a valid run together;
    // otherwise the message names the list at fault. The answer is kept until the next change.
    bool Validate(GString& message);
    int32_t GetValidationState() const { return mValidationState; }

private:
    int32_t Count() const;
    // The writing profile, or null for the read-only form.
    GmProfile* Writer() const { return mWritingProfile; }
    // After every change: the caches go, the validation is due and the observers hear of it.
    void AfterChange();
    void Move(int32_t index, int32_t step);
    void WriteEnablingVariable(int32_t index, const GString& variableName);
    void RunValidation();

    GmProfile* mReadingProfile;
    GmProfile* mWritingProfile;
    int32_t mKind;
    int32_t mList;
    GTable<GString> mNames;
    GTable<bool> mEnabledFlags;
    int32_t mValidationState = kNotValidated;
    GString mValidationMessage;
};
