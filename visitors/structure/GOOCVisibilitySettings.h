#pragma once

#include "core/text/GString.h"

#include <cstdint>

class GOTaggedRecord;
class GOVisitorBase;

// The settings that the layer-visibility check and change share: whether the layers' default
// visibility is judged (or set) and to what, whether their presence in the default
// configuration's /Order is, and which layers count (all, or by name pattern; with
// "OnlySelectedLayers" only those a select before chose).
//
// Both actions keep the settings in the same order under their own keys and record tags: tag
// firstTag + i is setting i, key keys[i] its setting key. "MatchCase" and "RestrictToName" (keys
// 5 and 8) are kept and stored inverted, as the ignore-case and all-layers flags.
class GOOCVisibilitySettings {
public:
    static constexpr int32_t kSettingCount = 11;
    using Keys = const char* const (&)[kSettingCount];

    // Visibility judged, visible wanted; the order's flags both as given.
    explicit GOOCVisibilitySettings(bool judgeOrder);

    // Regex only from version 2 on, and only-selected only in version 3; the versions written.
    void Write(const GOTaggedRecord& record, int32_t firstTag) const;
    // Before the record's versions are read: the flags that older versions do not store.
    void ResetUnversioned();
    // Versions 1 to 3; other versions leave every setting alone.
    void Read(const GOTaggedRecord& record, int32_t version, int32_t firstTag);
    // Declares (or sets) every setting of the visitor under its key.
    void Publish(GOVisitorBase& visitor, Keys keys, bool declare) const;
    // Takes every setting of the expected type from the visitor.
    void Load(const GOVisitorBase& visitor, Keys keys);

    // Whether a layer of this name counts.
    bool Chooses(const GString& name) const;

    bool mJudgeVisible;
    bool mVisible;
    bool mJudgeOrder;
    bool mInOrder;
    GString mPattern;
    bool mIgnoreCase;
    bool mSubstring;
    bool mNegation;
    bool mAllLayers;
    bool mRegex;
    bool mOnlySelected;
};
