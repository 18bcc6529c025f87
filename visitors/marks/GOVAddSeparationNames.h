#pragma once

#include "core/geometry/GPositionSupport.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVDefaultAdd.h"
#include "visitors/marks/GOVSeparationNames.h"

#include <cstdint>
#include <memory>
#include <utility>

class GOVReferenceBoxPlacement;
class GOVTextCreator;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Writes the names of the inks a page's selected objects use onto the page, in a chosen font and
// size, black or each in its ink's colour, optionally after a small patch of the ink; the labels
// are stacked, reflowed in rows or put on one spot, turned, and placed with an anchor against an
// anchor of a page box plus an offset. The inks are collected as the page's content is visited
// and the labels drawn as the page is left, by a text creator made for each document.
class GOVAddSeparationNames : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4808;
    static constexpr int32_t kVersion = 2;
    enum Layout : int32_t { kStack = 0, kReflow = 1, kSameLocation = 2 };
    enum : int32_t {
        kStackTag = 0,
        kPlacementTag = 1,
        kFontNameTag = 2,
        kFontSizeTag = 3,
        kExcludeProcessTag = 4,
        kExcludeZeroTag = 5,
        kPatchesTag = 6,
        kColouredTag = 7,
        kRotationTag = 8,
        kLayoutTag = 9,
        kAddStrokeTag = 10,
    };

    GOVAddSeparationNames();
    // The settings; no text creator, no record configurations, no names.
    GOVAddSeparationNames(const GOVAddSeparationNames& other);
    ~GOVAddSeparationNames() override;

    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitPath(GOPath* path) override;
    void VisitDocument(GODocument* document) override;
    void LeavePage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t AddOnLeavePage(GOPage* page, AddedObjects& added) override;

    // The version a record of the current settings is written as: 1 unless the stroke is off,
    // the labels share one spot or both patches and coloured labels are on.
    int32_t StoredVersion() const;
    GOVReferenceBoxPlacement GetPlacement() const;
    void SetPlacement(const GOVReferenceBoxPlacement& placement);

    GrRecordConfiguration* GetAddedRecord() const { return mAdded; }
    GrRecordConfiguration* GetFailedRecord() const { return mFailed; }
    GOVTextCreator* GetTextCreator() const { return mCreator.get(); }

    // The settings, public as the panes and tests read them.
    int32_t mLayout = kReflow;
    // Patches before the labels; labels in the ink's colour.
    std::pair<bool, bool> mColorVisualization{false, true};
    GString mFontName;
    double mFontSize = 12.0;
    int32_t mRotation = 0;
    GPositionSupport::Position mObjectsAnchor = GPositionSupport::kTopLeft;
    GPositionSupport::Position mReferenceBoxAnchor = GPositionSupport::kBottomLeft;
    GOPage::PageBoxType mReferenceBox = GOPage::kTrimBox;
    double mXOffset = 10.0;
    double mYOffset = -10.0;
    bool mExcludeProcess = false;
    bool mExcludeZero = true;
    bool mAddStroke = true;

private:
    std::unique_ptr<GOVTextCreator> mCreator;
    GrRecordConfiguration* mAdded = nullptr;
    GrRecordConfiguration* mFailed = nullptr;
    GOVSeparationNameList mNames;
};

void CreateAddSeparationNames(GOVisitorRegistration& registration);
