#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose font's name (subset tags removed) is the given one
// or, with the regular-expression flag, is matched whole by the given pattern.
class GOVSelectByFontName : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1230;
    enum : int32_t { kFontNameTag = 1, kRegularExpressionTag = 2 };

    GOVSelectByFontName(const GString& fontName, bool regularExpression);
    GOVSelectByFontName(const GOVSelectByFontName& other);
    ~GOVSelectByFontName() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectText(GOText* text) override;
    bool SelectClipText(GOClipText* clipText) override;

    const GString& GetFontName() const { return mFontName; }
    bool GetRegularExpression() const { return mRegularExpression; }

    // Plain names compare equal (case-sensitive); a pattern must match the whole name, and an
    // invalid one matches nothing.
    static bool MatchFontName(const GString& configured, const GString& fontName,
                              bool regularExpression);
    // The stored form the by-name check shares.
    static void WriteNameSettings(const GOTaggedRecord& record, const GString& fontName,
                                  bool regularExpression);
    // The version is the record's, as ReadVersions answers it.
    static void ReadNameSettings(int32_t version, const GOTaggedRecord& record, GString& fontName,
                                 bool& regularExpression);

private:
    bool SelectTextPart(GOTextBase* textBase) const;

    GString mFontName;
    bool mRegularExpression;
};

void CreateSelectByFontName(GOVisitorRegistration& registration);
