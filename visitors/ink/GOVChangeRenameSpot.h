#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/content/GOHalftone.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <utility>

class GOElement;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// "Rename spot color": renames the colorants of Separation and DeviceN spaces by a table of old
// and new names (or of whole-name expressions and replacements, "$1" and the like), keeping
// alternates and tint transforms; every use of a renamed space takes its copy, and the colorant
// entries of type 5 halftones of the objects met are renamed alike. Renames that would put All
// into a DeviceN space, None into an NChannel space, or one name twice into a space are refused
// and reported per object.
class GOVChangeRenameSpot : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3161;
    using NameMapping = GDict<GBuffer, GBuffer>;
    enum : int32_t { kCountTag = 1, kRegularExpressionTag = 2, kFirstEntryTag = 100 };

    GOVChangeRenameSpot();
    // The run tables are not copied.
    GOVChangeRenameSpot(const GOVChangeRenameSpot& other);
    ~GOVChangeRenameSpot() override;

    const NameMapping& GetNameMapping() const { return mNameMapping; }
    bool GetRegularExpression() const { return mRegularExpression; }
    void SetNameMapping(const NameMapping& mapping, bool regularExpression);
    // The new name of the colorant; false when no entry maps it.
    bool MapName(const GBuffer& name, GBuffer& out) const;

    GrRecordConfiguration* GetAllConfiguration() const { return mAllRecord; }
    GrRecordConfiguration* GetNoneConfiguration() const { return mNoneRecord; }
    GrRecordConfiguration* GetDuplicateConfiguration() const { return mDuplicateRecord; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void PrepareRun() override {}
    void FinishRun() override;

    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeInlineImage(GOInlineImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    int32_t RenameSeparation(GOColorSpaceResource& space);
    int32_t RenameDeviceN(GOColorSpaceResource& space);
    void ReportRefusals(GOColorSpaceResource* space);
    // Whether the element now has a halftone with renamed entries.
    bool RenameHalftone(GOElement& element);
    int32_t Finish(GOElement& element);

    NameMapping mNameMapping;
    bool mRegularExpression = false;
    // Per run: Separation spaces and their renamed copies, halftones and their replacements,
    // and the spaces whose renames were refused.
    // The keys' objects are held beside their entries, so that no key outlives its object.
    using HeldSpace = GSharedObject<GOColorSpaceResource>;
    using HeldHalftone = GSharedObject<GOHalftone>;
    std::map<const void*, std::pair<HeldSpace, HeldSpace>> mRenamedSeparations;
    std::map<const void*, std::pair<HeldHalftone, HeldHalftone>> mHalftones;
    std::map<const void*, HeldSpace> mAllRefused;
    std::map<const void*, HeldSpace> mNoneRefused;
    std::map<const void*, HeldSpace> mDuplicates;
    GrRecordConfiguration* mAllRecord = nullptr;
    GrRecordConfiguration* mNoneRecord = nullptr;
    GrRecordConfiguration* mDuplicateRecord = nullptr;
};

void CreateChangeRenameSpot(GOVisitorRegistration&);
