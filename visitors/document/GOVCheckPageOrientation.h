#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <vector>

class GODocument;
class GOPage;
class GOVisitorRegistration;
class GString;

// Reports pages that are not portrait, or not landscape, judged by one of their boxes (the
// attached orientation select hands on exactly those), or a document whose pages are of both
// orientations. Square pages count for neither.
class GOVCheckPageOrientation : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3164;
    enum CheckAction : int32_t { kAllPortrait = 969, kAllLandscape = 970, kAllSame = 971 };
    enum : int32_t { kPurposeTag = 1, kReferenceBoxTag = 2 };

    GOVCheckPageOrientation(int32_t purpose, int32_t referenceBox);
    // The page list starts empty in a copy; the attached select is copied.
    GOVCheckPageOrientation(const GOVCheckPageOrientation& other);
    ~GOVCheckPageOrientation() override;

    int32_t GetPurpose() const { return mPurpose; }
    int32_t GetReferenceBox() const { return mReferenceBox; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Attaches the select of the purpose read, when it is one of the three.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Leaves the attached select as it is.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;
    void EndOfDocument(GODocument* document) override;

private:
    void AttachSelectOfPurpose();
    // Whether the listed pages include portrait and landscape ones; pages the document cannot
    // give are skipped.
    void ClassifyListedPages(GODocument& document, bool& portrait, bool& landscape) const;

    int32_t mPurpose;
    int32_t mReferenceBox;
    std::vector<int32_t> mPages;
};

QZV_VALUE_TYPE_CODE(int32_t(3371454798u), GOVCheckPageOrientation::CheckAction);

// Registers the prototype: every page of the same orientation, by the trim box.
void CreateCheckPageOrientation(GOVisitorRegistration&);
