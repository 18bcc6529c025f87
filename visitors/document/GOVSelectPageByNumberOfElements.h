#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the pages whose number of sub-paths (variant 0) or of images (variant 1: image
// XObject uses and inline images) compares with a value as asked, objects inside forms
// included; the objects on a selected page join the selection.
class GOVSelectPageByNumberOfElements : public GOVDefaultSelect {
public:
    enum : int32_t { kPaths = 0, kImages = 1 };
    static constexpr int32_t kPathsVisitorID = 4742;
    static constexpr int32_t kImagesVisitorID = 4907;
    enum : int32_t { kCompareOperatorTag = 1, kCompareValueTag = 2 };

    // A variant other than 0 or 1 sets no id and counts nothing.
    GOVSelectPageByNumberOfElements(int32_t variant, int32_t compareOperator, int32_t compareValue);
    GOVSelectPageByNumberOfElements(const GOVSelectPageByNumberOfElements& other);
    ~GOVSelectPageByNumberOfElements() override;

    int32_t GetVariant() const { return mVariant; }
    int32_t GetCompareOperator() const { return mCompareOperator; }
    int32_t GetCompareValue() const { return mCompareValue; }
    // The sub-paths or images counted on the page walked last.
    int32_t GetCount() const { return mCount; }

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
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectOnLeavePage(GOPage* page) override;

private:
    int32_t mVariant;
    int32_t mCompareOperator;
    int32_t mCompareValue;
    int32_t mCount;
};

// Registers the paths and the images prototype, both "more than" 0.
void CreateSelectPageByNumberOfElements(GOVisitorRegistration&);
