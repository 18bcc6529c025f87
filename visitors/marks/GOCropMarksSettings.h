#pragma once

#include <cstdint>

class GOCropMarksSupport;
class GOTaggedRecord;
class GOVisitorBase;
class GString;

// The settings the three crop-mark visitors share: two box flags (the trim marks or box, the
// bleed marks or box), the mark colours, the extra colour and the deviation of their support,
// as keyed settings and as the numbered record.
class GOCropMarksSettings {
public:
    enum : int32_t {
        kDetectCMYK400Tag = 1,
        kDetectSeparationAllTag = 2,
        kDetectExtraColorTag = 3,
        kDeviationTag = 4,
        kDetect100PercentBlackTag = 5,
        kFirstBoxTag = 6,
        kSecondBoxTag = 7,
    };

    GOCropMarksSettings(const char* firstBoxKey, const char* secondBoxKey)
        : mFirstBoxKey(firstBoxKey), mSecondBoxKey(secondBoxKey) {}

    const char* GetFirstBoxKey() const { return mFirstBoxKey; }
    const char* GetSecondBoxKey() const { return mSecondBoxKey; }

    // Declares (publish false) or publishes the settings in their order.
    void Put(GOVisitorBase& visitor, bool publish, bool first, bool second,
             const GOCropMarksSupport& support) const;
    void Load(const GOVisitorBase& visitor, bool& first, bool& second,
              GOCropMarksSupport& support) const;
    // 3 when a box flag is off, else 2 when the deviation or pure black needs it, else 1.
    static int32_t StoredVersion(bool first, bool second, const GOCropMarksSupport& support);
    // The colour entry is named with the visitor id.
    static void Write(const GOTaggedRecord& record, int32_t visitorID, bool first, bool second,
                      const GOCropMarksSupport& support);
    static void Read(GOVisitorBase& visitor, const GOTaggedRecord& record, bool& first,
                     bool& second, GOCropMarksSupport& support);
    // Some colour and some box to act on, unless variables are bound to their keys.
    bool ValidateWithBindings(const GOVisitorBase& visitor, bool first, bool second,
                              const GOCropMarksSupport& support) const;
    static bool AnyColor(const GOCropMarksSupport& support);

private:
    const char* mFirstBoxKey;
    const char* mSecondBoxKey;
};
