#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the pages whose total number of path nodes (one per moveto, lineto and curveto, four
// per rectangle, none per closepath; objects inside forms included) compares with a value as
// asked; the objects on a selected page join the selection.
class GOVSelectPageByNumberOfNodes : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4842;
    enum : int32_t { kCompareOperatorTag = 1, kCompareValueTag = 2 };

    GOVSelectPageByNumberOfNodes(int32_t compareOperator, int32_t compareValue);
    GOVSelectPageByNumberOfNodes(const GOVSelectPageByNumberOfNodes& other);
    ~GOVSelectPageByNumberOfNodes() override;

    int32_t GetCompareOperator() const { return mCompareOperator; }
    int32_t GetCompareValue() const { return mCompareValue; }
    // The nodes counted on the page walked last.
    uint64_t GetTotal() const { return mTotal; }
    // The running total after adding a sub-path of the given nodes: it stops at the largest
    // 64-bit value instead of wrapping.
    static uint64_t AddNodes(uint64_t total, uint64_t nodes);
    // The total as the comparison takes it: 2147483647 for 2^31 nodes or more.
    static int32_t ComparedTotal(uint64_t total);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The selection itself, then the objects of the selected pages ORed in.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    bool SelectPage(GOPage* page) override;
    bool SelectSubPath(GOSubPath* subPath) override;
    bool SelectOnLeavePage(GOPage* page) override;

private:
    int32_t mCompareOperator;
    int32_t mCompareValue;
    uint64_t mTotal;
};

// Registers the prototype: "more than" 10000 nodes.
void CreateSelectPageByNumberOfNodes(GOVisitorRegistration&);
