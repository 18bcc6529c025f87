#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOTextBase;
class GString;
class GrRecordConfiguration;

// The key of a split map: a split text by its address.
struct GOVSplitTextKey {
    const GOTextBase* text = nullptr;

    // The address's upper and lower 32-bit halves XORed.
    uint32_t Hash() const;
    bool operator==(const GOVSplitTextKey& other) const { return text == other.text; }
};

// For each split text, the text parts of the objects that replace it, in character order.
using GOVSplitMap = GDict<GOVSplitTextKey, GTable<GOTextBase*>>;

// Replaces each selected text of more than one character by one text per character, each where
// its character stood, and each selected clip text of more than one character by a text clipping
// group of one clip text per character. A split text goes only once the walk has moved on: when
// the next text is split or when its content is left, so that the content does not change under
// the walk's position. Texts in a composite font whose CMap could not be found are reported as a
// failure and left as they are.
class GOVChangeSplitInCharacters : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1100;
    // The category of the failure record.
    static constexpr int32_t kFailureCategory = 15;

    GOVChangeSplitInCharacters();
    // Takes the split map; nothing waits for deletion and the records are the copy's own.
    GOVChangeSplitInCharacters(const GOVChangeSplitInCharacters& other);
    ~GOVChangeSplitInCharacters() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void ResetRunState() override;

    // The map is the caller's and must outlive the runs; null for none.
    void SetSplitMap(GOVSplitMap* map) { mSplitMap = map; }
    GOVSplitMap* GetSplitMap() const { return mSplitMap; }
    // The record of the texts left unsplit; null before the run.
    GrRecordConfiguration* GetFailureConfiguration() const { return mFailure; }

    int32_t ChangeText(GOText* text) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    void LeaveContent(GOContent* content) override;
    void LeavePage(GOPage* page) override;

    // Deletes the text waiting for deletion from its content, if one waits.
    void DeletePending();

private:
    // The waiting text, when different, is deleted first.
    void SetPending(GOText* text);
    // False, with the failure reported, when the text's font is composite and its CMap is the
    // empty stand-in for one that was not found.
    bool CanSplit(GOTextBase& text);

    GOText* mPending = nullptr;
    bool mHasPending = false;
    GOVSplitMap* mSplitMap = nullptr;
    GrRecordConfiguration* mFailure = nullptr;
};

// Registers the prototype.
void CreateChangeSplitInCharacters();
