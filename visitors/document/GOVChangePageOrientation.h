#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GODocument;
class GOPage;
class GOVisitorRegistration;
class GString;

// Turns pages to portrait or landscape by setting their /Rotate, judged by one of their boxes:
// once the document has been walked, every listed page of the other orientation is turned.
// Square pages are never turned.
class GOVChangePageOrientation : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3165;
    enum : int32_t { kPortrait = 567, kLandscape = 568, kMostFound = 569 };
    enum : int32_t { kWantedOrientationTag = 1, kOnlyIfPagesDifferTag = 2, kReferenceBoxTag = 3 };

    GOVChangePageOrientation(int32_t wantedOrientation, int32_t referenceBox);
    // The page list starts empty in a copy.
    GOVChangePageOrientation(const GOVChangePageOrientation& other);
    ~GOVChangePageOrientation() override;

    int32_t GetWantedOrientation() const { return mWantedOrientation; }
    bool GetOnlyIfPagesDiffer() const { return mOnlyIfPagesDiffer; }
    // Leaves the pages alone unless their orientations differ.
    void SetOnlyIfPagesDiffer(bool on) {
        mOnlyIfPagesDiffer = on;
        PublishValues();
    }
    int32_t GetReferenceBox() const { return mReferenceBox; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    // Whole pages change.
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    // Empties the page list.
    int32_t ChangeDocument(GODocument* document) override;
    // Lists the page; changes nothing yet.
    int32_t ChangePage(GOPage* page) override;
    // Turns the listed pages.
    int32_t EndOfDocument(GODocument* document) override;

private:
    int32_t mWantedOrientation;
    bool mOnlyIfPagesDiffer;
    int32_t mReferenceBox;
    std::vector<int32_t> mPages;
};

// Registers the prototype: portrait by the trim box.
void CreateChangePageOrientation(GOVisitorRegistration&);
