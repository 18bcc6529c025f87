#pragma once

#include "core/localization/GRange.h"
#include "report/values/GrValueGroup.h"

// How often a finding occurred and on which pages: the page set holds each page index plus one,
// so 0 stands for occurrences on no page.
class GrGroupInstances : public GrValueGroup {
public:
    // Page lists of more ranges than this show only their first and last page.
    static constexpr int32_t kMaxRangesShown = 10;

    GrGroupInstances() : mOccurrences(0) {}
    ~GrGroupInstances() override;

    GrValueGroupPtr CreateEmpty() const override;
    GrValueGroupPtr Clone() const override;
    bool Accepts(const GrValue&) const override { return true; }
    // A table counts each element as one occurrence.
    void Add(GrValue* value, int32_t pageIndex) override;
    // "(3x)", "(1x on page 7)", "(4x on pages 1-3,5)".
    void GetText(GString& out) const override;
    // "Occurrences" and "Range", the page set in its full text form.
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    int32_t GetType() const override { return kInstances; }

    int32_t GetOccurrences() const { return mOccurrences; }
    const GRange& GetPages() const { return mPages; }

private:
    int32_t mOccurrences;
    GRange mPages;
};
