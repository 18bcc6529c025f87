#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects line art by its number of nodes (a rectangle counts four, every other segment but a
// closepath one): whole paths and clip paths, or each sub-path on its own.
class GOVSelectByPathLength : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4219;
    enum : int32_t { kSelectSubPathsTag = 1, kCompareOperatorTag = 2, kCompareValueTag = 3 };

    GOVSelectByPathLength(int32_t compareOperator, int32_t compareValue);
    GOVSelectByPathLength(const GOVSelectByPathLength& other);
    ~GOVSelectByPathLength() override;

    bool GetSelectSubPaths() const { return mSelectSubPaths; }
    void SetSelectSubPaths(bool subPaths) { mSelectSubPaths = subPaths; }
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

    bool SelectSubPath(GOSubPath* subPath) override;
    bool SelectPath(GOPath* path) override;
    bool SelectClipPath(GOClipPath* clipPath) override;

private:
    bool Compare(int32_t nodes) const;

    bool mSelectSubPaths;
    int32_t mCompareOperator;
    int32_t mCompareValue;
};

// Registers the prototype: paths of more than 10000 nodes.
void CreateSelectByPathLength(GOVisitorRegistration&);
