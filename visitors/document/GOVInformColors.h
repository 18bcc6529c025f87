#pragma once

#include "core/containers/GDict.h"
#include "core/localization/GRange.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GACachingHashingStrategy.h"
#include "visitors/document/GOVInformLogWhenRun.h"

#include <cstdint>
#include <vector>

class GOVisitorRegistration;

// Lists the distinct colour spaces the content paints with (fill and stroke colours of paths
// and text, images, shadings) and the pages on which each is used: a record at the object where
// spaces first appear, and at the end of the document one record per space with its pages.
// Spaces standing on another (Indexed, uncoloured tiling and shading patterns) bring their base
// along; an ICC-based space without a usable profile is reported as an anticipated failure.
// Soft masks are not looked into.
class GOVInformColors : public GOVInformLogWhenRun {
public:
    static constexpr int32_t kVisitorID = 1207;

    GOVInformColors();
    // Copies the spaces with their pages; the configurations are made again for the copy.
    GOVInformColors(const GOVInformColors& other);
    ~GOVInformColors() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformShading(GOShading* shading) override;
    void InformImageInterface(GOImageInterface* image) override;
    void InformText(GOText* text) override;
    void InformPath(GOPath* path) override;
    void EndOfDocument(GODocument* document) override;
    int32_t NothingFoundMessageID() const override;
    bool CanReportFailure() const override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;
    int32_t GetCategory() const override;

    // The distinct spaces found so far, in storage order, with the pages (1-based) of each.
    int32_t GetSpaceCount() const { return int32_t(mPages.size()); }
    void GetSpaces(std::vector<GOColorSpaceResource*>& spaces, std::vector<GRange>& pages) const;

    // Null until the logging made them.
    GrRecordConfiguration* GetObjectConfiguration() const { return mObject; }
    GrRecordConfiguration* GetPageRangeConfiguration() const { return mPageRange; }
    GrRecordConfiguration* GetFailureConfiguration() const { return mFailure; }

private:
    // A space as a key: the hash of its PDF object, and equal to the same object or to an
    // equivalent definition compared without numeric tolerance.
    struct SpaceKey {
        GSharedObject<GOColorSpaceResource> mSpace;
        uint32_t mHash;

        uint32_t Hash() const { return mHash; }
        bool operator==(const SpaceKey& other) const;
    };

    void Inventory(GOColorSpaceResource* first, GOColorSpaceResource* second);
    // True when the space was not known; it is then appended to the new spaces.
    bool AddSpace(GOColorSpaceResource* space, std::vector<GOColorSpaceResource*>& added);
    void FollowChain(GOColorSpaceResource* space, std::vector<GOColorSpaceResource*>& added);
    void ReportUnusableProfile();
    int32_t CurrentPageNumber() const;

    // Owned by the report database.
    GrRecordConfiguration* mObject;
    GrRecordConfiguration* mPageRange;
    GrRecordConfiguration* mFailure;
    bool mInFinalReport;
    int32_t mSerial;
    GACachingHashingStrategy mHashing;
    // Each space's index into mPages.
    GDict<SpaceKey, int32_t> mSpaces;
    std::vector<GRange> mPages;
};

void CreateInformColors(GOVisitorRegistration& registration);
