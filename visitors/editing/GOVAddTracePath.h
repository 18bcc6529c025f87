#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <map>

class GOVisitorRegistration;
class GrRecordConfiguration;

// "Add trace path": renders a region of every selected page, has the computer-vision engine
// trace the outlines of what is printed there (or, inverted, of what is not) and adds them as one
// stroked path at the end of the page content, for instance as a cutting contour. The engine is
// reached through the computer-vision hooks; without it the document reports once that the
// action cannot run and nothing is added.
class GOVAddTracePath : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4896;
    enum : int32_t {
        kResolutionTag = 1,
        kWhiteToleranceTag = 2,
        kCurveToleranceTag = 3,
        kExternalOnlyTag = 4,
        kInvertTag = 5,
        kInvertPageBoxTag = 6,
        kOnlyLargerThanTag = 7,
        kMinSizeTag = 8,
        kOnlyLargestTag = 9,
        kUseColorantSelectionTag = 10,
    };
    // User flags of the added path: the last-added mark among them.
    static constexpr uint32_t kAddedPathFlags = 3;

    GOVAddTracePath();
    // Copies the settings and both record configurations.
    GOVAddTracePath(const GOVAddTracePath& other);
    ~GOVAddTracePath() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t OperandCount() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void VisitDocument(GODocument* document) override;
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The outlines, in the page's displayed coordinates, that the settings keep: index 0 is the
    // traced page box with invert. containedIn maps an outline to the one that contains it.
    void FilterOutlines(GTable<GOPathSegments>& outlines,
                        const std::map<int32_t, int32_t>& containedIn) const;

    // The record that the engine is missing; null before the record configuration is made.
    GrRecordConfiguration* GetNotAvailableRecord() const { return mNotAvailableRecord; }

    // The settings, public as the panes and tests read them.
    int32_t mResolution = 300;
    double mWhiteTolerance = 0.1;
    double mCurveTolerance = 0.2;
    bool mExternalOnly = false;
    bool mInvert = false;
    GOPage::PageBoxType mInvertPageBox = GOPage::kMediaBox;
    bool mOnlyLargerThan = false;
    double mMinSize = 72;
    bool mOnlyLargest = false;
    bool mUseColorantSelection = false;

private:
    void ResetSettings();

    GrRecordConfiguration* mNotAvailableRecord = nullptr;
};

// Registers the prototype.
void CreateAddTracePath(GOVisitorRegistration&);
