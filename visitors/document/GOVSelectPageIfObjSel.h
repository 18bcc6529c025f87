#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the pages on which the number of objects an earlier step left selected compares with
// a reference as asked (by default: at least one), and, unless only the page is wanted,
// everything on such a page too. A selected sub-path counts when its path is not selected.
class GOVSelectPageIfObjSel : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2071;
    enum : int32_t { kPageObjectOnlyTag = 1, kCompareOperatorTag = 2, kNumberTag = 3 };

    explicit GOVSelectPageIfObjSel(bool pageObjectOnly);
    // The count starts again at 0.
    GOVSelectPageIfObjSel(const GOVSelectPageIfObjSel& other);
    ~GOVSelectPageIfObjSel() override;

    void SetComparison(int32_t compareOperator, int32_t number);
    bool GetPageObjectOnly() const { return mPageObjectOnly; }
    int32_t GetCompareOperator() const { return mCompareOperator; }
    int32_t GetNumber() const { return mNumber; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t OperandCount() const override;
    // 1 for the default comparison (at least one), else 2.
    int32_t StoredVersion() const;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectContentObject(GOContentObject* contentObject) override;
    bool SelectSubPath(GOSubPath* subPath) override;
    // Compares the count; a qualifying page, unless only the page is wanted, has the top of
    // its own and all its objects' stacks inverted, so that they all end selected.
    bool SelectOnLeavePage(GOPage* page) override;

private:
    bool mPageObjectOnly;
    int32_t mCompareOperator;
    int32_t mNumber;
    int32_t mCount;
};

void CreateSelectPageIfObjSel(GOVisitorRegistration&);
