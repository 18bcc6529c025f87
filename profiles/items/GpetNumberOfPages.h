#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>
#include <memory>

class GOVisitorBase;

// Makes the page visitors of the page-count fix. The profile items' start installs the one of
// the document visitors (GpetDocumentPageCountFixMaker); until then the fix cannot be made.
class GpetPageCountFixMaker {
public:
    virtual ~GpetPageCountFixMaker();
    // Selects the pages of a document whose page count meets the comparison code (1 to 6 the
    // comparator codes, 7 odd, 8 even, 9 not a multiple of the count).
    virtual std::unique_ptr<GOVisitorBase> CreateSelectPages(int32_t code, int32_t count) const = 0;
    // Adds pages up to the count (mode 1) or up to a multiple of it (mode 2).
    virtual std::unique_ptr<GOVisitorBase> CreateAddPages(int32_t mode, int32_t count) const = 0;
};

// "Number of pages": reports a document whose page count stands in a chosen relation to a
// reference count, or is odd, even or not a multiple of it; its fix adds pages up to a count or
// a multiple of it.
class GpetNumberOfPages : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 43;
    enum : int32_t {
        kOperatorKey = 6041,
        kCountKey = 6042,
        kFixKey = 6053,
        kPadModeKey = 6054,
        kPadCountKey = 6055,
    };
    // The operators: the condition under which a document of c pages is reported.
    enum : int32_t {
        kLess = 0,
        kLessOrEqual = 1,
        kEqual = 2,
        kNotEqual = 3,
        kGreater = 4,
        kGreaterOrEqual = 5,
        kOdd = 6,
        kEven = 7,
        kNotMultiple = 8,
    };

    GpetNumberOfPages();

    // Installs the maker of the fix's page visitors (none removes it).
    static void SetFixMaker(std::unique_ptr<GpetPageCountFixMaker> maker);

    int32_t GetClassCode() const override;
    int32_t GetClassFlag() const override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    // Throws while no fix maker is installed and the fix is on, rather than leave it unmade.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // The requirement code of the page-count check visitor for an operator: the negation of
    // the operator's condition; 3 (equal) for an unknown operator.
    static int32_t CheckCode(int32_t op);
    // The page-selection code of the fix: the operator's own condition.
    static int32_t SelectCode(int32_t op);
};
