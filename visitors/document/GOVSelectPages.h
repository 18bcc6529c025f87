#pragma once

#include "core/localization/GRange.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects pages, and through them everything on them. Id 1231 chooses by a kind of selection:
// the first or the last page, even or odd pages, a page range filtered by parity, every page
// when the page count satisfies a comparison, or every Nth page of a range. Id 2043 selects a
// page range, optionally only its even or its odd pages. Page numbers count from 1 in the order
// the document shows its pages; range bounds counted from the back ("R1" the last page) are
// resolved against each document as it is entered.
class GOVSelectPages : public GOVDefaultSelect {
public:
    enum : int32_t { kByKindID = 1231, kRangeID = 2043 };
    // "SpecialPageType".
    enum : int32_t {
        kFirstPage = 1,
        kLastPage = 2,
        kEvenOrOddPages = 3,
        kPageRange = 4,
        kByNumberOfPages = 5,
        kEveryNthPage = 6,
    };
    // "PageType" of id 2043.
    enum : int32_t { kAllPagesOfRange = 1, kEvenPagesOfRange = 2, kOddPagesOfRange = 3 };
    // "Compare": 1 <, 2 <=, 3 =, 4 !=, 5 >, 6 >=, 7 odd, 8 even, 9 not a multiple.
    enum : int32_t { kNotAMultiple = 9 };
    enum : int32_t {
        kOldKindTag = 1,
        kRangePageTypeTag = 1,
        kRangeTag = 2,
        kSpecialPageTypeTag = 10,
        kEvenTag = 11,
        kOddTag = 12,
        kPageRangeTag = 13,
        kCompareTag = 14,
        kNumberTag = 15,
        kNthValueTag = 16,
        kNthFirstTag = 17,
        kNthLastTag = 18,
    };

    // The registered prototype of either id.
    explicit GOVSelectPages(int32_t id);
    // Id 1231 by number of pages: the page count compared with the number by the code; for code
    // 9 the number is the divisor.
    GOVSelectPages(int32_t compare, int32_t number);
    // Settings and the working members.
    GOVSelectPages(const GOVSelectPages& other);
    ~GOVSelectPages() override;

    // Whether the page count satisfies the comparison code against the number (the divisor
    // for code 9); unknown codes never do.
    static bool ComparePageCount(int32_t compare, int32_t count, int32_t number, int32_t divisor);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    // Builds the effective range for the document, then asks SelectDocument as the base does.
    void VisitDocument(GODocument* document) override;
    bool SelectPage(GOPage* page) override;
    bool SelectDocument(GODocument* document) override;
    // The answer of the page being visited.
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    int32_t GetSpecialPageType() const { return mSpecialPageType; }
    const GRange& GetPageRange() const { return mPageRange; }
    const GRange& GetEffectiveRange() const { return mEffectiveRange; }

private:
    // The range text of kind 6 from "Nth_First" and "Nth_Last".
    GString NthRangeText() const;
    bool ParityQualifies(int32_t number) const;
    int32_t WrittenVersion() const;

    int32_t mPageType;
    GRange mPageRange;
    int32_t mSpecialPageType;
    bool mEven;
    bool mOdd;
    int32_t mCompare;
    int32_t mNumOfPages;
    int32_t mNumOfPagesMultiple;
    int32_t mNthValue;
    GString mNthFirst;
    GString mNthLast;

    GRange mEffectiveRange;
    int32_t mLastPageNumber;
    bool mCurrentPageAnswer;
};

void CreateSelectPages(GOVisitorRegistration& registration);
