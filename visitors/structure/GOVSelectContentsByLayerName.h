#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the layers whose names match a pattern together with the objects in those layers,
// purely by its run entries: the layers by name, the contents of the selected layers, then an
// OR of the two entries. "MatchCase" is kept and stored inverted, as the ignore-case flag.
class GOVSelectContentsByLayerName : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4363;
    enum : int32_t {
        kFixedTag1 = 1,
        kFixedTag2 = 2,
        kNameTag = 3,
        kIgnoreCaseTag = 4,
        kSubstringTag = 5,
        kNegationTag = 6,
        kRegexTag = 7,
    };

    GOVSelectContentsByLayerName();
    GOVSelectContentsByLayerName(const GOVSelectContentsByLayerName& other);
    ~GOVSelectContentsByLayerName() override;

    const GString& GetPattern() const { return mPattern; }
    bool GetIgnoreCase() const { return mIgnoreCase; }
    bool GetRegex() const { return mRegex; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Appends the three entries, not itself.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

private:
    void Publish(bool declare);

    GString mPattern;
    bool mIgnoreCase;
    bool mSubstring;
    bool mNegation;
    bool mRegex;
};

void CreateSelectContentsByLayerName(GOVisitorRegistration& registration);
