#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Brings the pages' /Rotate entries into a normal form by one of three methods: bake every
// page's rotation into its content and boxes (0), store landscape pages as portrait geometry
// with /Rotate 90 and portrait pages with /Rotate 0 (1), or set /Rotate to 0 (2). It changes
// nothing itself: it expands into the page selections, selection-stack operators and page
// rotation fixes that do the work, and any other method expands into nothing.
class GOVChangeNormalizePageRotateKey : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4701;
    enum : int32_t { kBakeIn = 0, kLandscapeAsPortrait = 1, kReset = 2 };
    enum : int32_t { kMethodTag = 1, kReferenceBoxTag = 2 };

    GOVChangeNormalizePageRotateKey(int32_t method, int32_t referenceBox);
    GOVChangeNormalizePageRotateKey(const GOVChangeNormalizePageRotateKey& other);
    ~GOVChangeNormalizePageRotateKey() override;

    int32_t GetMethod() const { return mMethod; }
    int32_t GetReferenceBox() const { return mReferenceBox; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t ModificationFlags() const override;
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

private:
    int32_t mMethod;
    int32_t mReferenceBox;
};

void CreateChangeNormalizePageRotateKey(GOVisitorRegistration&);
