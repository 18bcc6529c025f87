/*
 * Declares a layer select whose match is set by a text pattern and four independent switches,
 * which can be given at construction, read from a record or loaded from named settings.
 */
#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the layers whose /Name matches a pattern by the text match's four options (ignore
// case, substring, negation, regular expression). "MatchCase" is kept and stored inverted, as
// the ignore-case flag.
class GOVSelectLayersByName : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4817;
    // These numbers are the keys of the stored record; renumbering them would make existing
    // records load into the wrong members.
    enum : int32_t {
        kNameTag = 1,
        kIgnoreCaseTag = 2,
        kSubstringTag = 3,
        kNegationTag = 4,
        kRegexTag = 5,
    };

    // Starts with an empty pattern, ignores case and leaves the other three options off.
    GOVSelectLayersByName();
    GOVSelectLayersByName(const GString& pattern, bool ignoreCase, bool substring, bool negation,
                          bool regex);
    GOVSelectLayersByName(const GOVSelectLayersByName& other);
    ~GOVSelectLayersByName() override;

    const GString& GetPattern() const { return mPattern; }
    bool GetIgnoreCase() const { return mIgnoreCase; }
    bool GetSubstring() const { return mSubstring; }
    bool GetNegation() const { return mNegation; }
    bool GetRegex() const { return mRegex; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectOCGroup(GOOCGroup* group) override;

private:
    void Init();
    // Passing true declares the settings with the current member values, false updates settings
    // already declared.
    void Publish(bool declare);

    GString mPattern;
    // Holds the opposite of the "MatchCase" setting, so copy between the two only with a negation.
    bool mIgnoreCase;
    bool mSubstring;
    bool mNegation;
    bool mRegex;
};

void CreateSelectLayersByName(GOVisitorRegistration& registration);
