#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every page whose total number of path nodes does not meet the condition (by default:
// less than 10000). Its candidate selection, a node-count page selection with the negated
// comparison, is rebuilt whenever the settings change, so it always matches them.
class GOVCheckNumberOfNodesOnPage : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4843;
    enum : int32_t { kCompareOperatorTag = 1, kCompareValueTag = 2 };

    GOVCheckNumberOfNodesOnPage(int32_t compareOperator, int32_t compareValue);
    GOVCheckNumberOfNodesOnPage(const GOVCheckNumberOfNodesOnPage& other);
    ~GOVCheckNumberOfNodesOnPage() override;

    int32_t GetCompareOperator() const { return mCompareOperator; }
    int32_t GetCompareValue() const { return mCompareValue; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    void BuildCandidate();

    int32_t mCompareOperator;
    int32_t mCompareValue;
};

// Registers the prototype: fewer than 10000 nodes on a page.
void CreateCheckNumberOfNodesOnPage(GOVisitorRegistration&);
