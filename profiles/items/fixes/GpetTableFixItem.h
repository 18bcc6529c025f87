#pragma once

#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetSettingTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A fix whose own settings are each stored under their own key, in the order of its table of
// settings: defaults, writing and reading come from the table. Every fix answers equivalent to
// another of its kind and covers nothing (the base's answers); the problem item decides whether
// fixes run at all, so fixes have no severity of their own to compare.
class GpetTableFixItem : public GpetPDFStandardsFixesItem {
public:
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;

protected:
    GpetTableFixItem(int32_t kind, int32_t versionCode, bool pdfx, const GpetSettingSpec* specs,
                     size_t count);

    // The X-4 family of PDF/X versions: 4, 5, 8 and 9; judged by the version code alone.
    bool IsX4Family() const;
    // The PDF/X version code the visitors of a PDF/A fix take: 7 for PDF/A-2 codes, else 6.
    int32_t PDFAPartCode() const;
    // Stores the colour engine's default profile of the colour kind (2 gray, 3 RGB, 4 CMYK)
    // with its name; unless replace is set, a profile already stored stays.
    void StoreDefaultProfile(int32_t key, int32_t colourKind, bool replace);
    // Raises the missing-visitors error: the fix's visitors are not part of the program yet.
    [[noreturn]] void ThrowFixVisitorsMissing() const { ThrowVisitorsNotAvailable(); }

private:
    std::vector<GpetSettingSpec> mSpecs;
};
