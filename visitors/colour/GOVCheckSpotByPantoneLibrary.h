#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <map>
#include <utility>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// "Check spot color by PANTONE library": looks each spot colorant of the Separation and DeviceN
// colours of paths, text, shadings and images up in one colour library and reports, per object,
// the colorants that are not in the library (or, the other way round, those that are), and for
// colorants found whether the document's alternate space and values agree with the library's.
class GOVCheckSpotByPantoneLibrary : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4866;
    enum : int32_t {
        kLibraryNameTag = 1,
        kModelTag = 2,
        kIgnoreNonPantoneTag = 3,
        kMustBeTag = 4,
        kCheckAlternateTag = 5,
    };
    enum Finding : int32_t {
        // Not in the library (must be), or in it (must not be).
        kPresence = 0,
        kAlternateValue = 1,
        kAlternateSpace = 2,
        kNoAlternate = 3,
        kFindingCount = 4,
    };

    // The empty definition; must be in the library; nothing ignored; values not compared.
    GOVCheckSpotByPantoneLibrary();
    GOVCheckSpotByPantoneLibrary(const GCLibraryColorName& definition, bool ignoreNonPantone,
                                 bool checkAlternateColors, bool mustBe);
    // Settings and record configurations; the run state starts empty.
    GOVCheckSpotByPantoneLibrary(const GOVCheckSpotByPantoneLibrary& other);
    ~GOVCheckSpotByPantoneLibrary() override;

    const GCLibraryColorName& GetDefinition() const { return mDefinition; }
    bool GetIgnoreNonPantoneColorNames() const { return mIgnoreNonPantone; }
    bool GetCheckAlternateColors() const { return mCheckAlternate; }
    bool GetCheckMustBe() const { return mMustBe; }

    // The configuration of the finding for one colorant or for several.
    GrRecordConfiguration* GetFindingConfiguration(int32_t finding, bool several) const;
    GrRecordConfiguration* GetUnavailableConfiguration() const { return mUnavailableRecord; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void PrepareRun() override;
    void FinishRun() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void Publish(bool declare);
    GString GetDisplayName() const;
    void CheckSpace(GOColorSpaceResource* space);
    void CheckAlternate(GOColorSpaceResource& base, const GBuffer& name,
                        const GCColorLibInfo& color);
    void AddFinding(int32_t finding, const GBuffer& name);
    void ReportFindings();

    GCLibraryColorName mDefinition;
    bool mIgnoreNonPantone = false;
    bool mCheckAlternate = false;
    bool mMustBe = true;
    // Per finding, for one colorant and for several; the first is the own configuration.
    GrRecordConfiguration* mFindingRecords[kFindingCount][2] = {};
    GrRecordConfiguration* mUnavailableRecord = nullptr;

    // Per run: the library's colours by the model; per colorant name whether it is not in the
    // library and the index of its colour (-1: none); the findings of the object being checked.
    GTable<GCColorLibInfo> mColors;
    std::map<GBuffer, std::pair<bool, int32_t>> mNameCache;
    GTable<GBuffer> mFindings[kFindingCount];
};

void CreateCheckSpotByPantoneLibrary(GOVisitorRegistration&);
