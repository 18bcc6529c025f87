#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/ink/GOVSpotRenameReports.h"

#include <cstdint>
#include <map>
#include <set>

class GOSpecialColorSpace;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// "Normalize PANTONE library names": rewrites colorant names of Separation and DeviceN spaces
// that are faulty forms of a loaded colour library's colour names ("PMS" for "PANTONE", the
// wrong case, missing, doubled or surplus spaces, a missing suffix) into the library's exact
// text. A space is replaced by a copy bearing the new names only when they are library names;
// what became of each colorant is reported on every object that paints with the space.
class GOVChangeNormalizePantoneLibraryNames : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4867;
    enum : int32_t {
        kNormalizePMSTag = 1,
        kUppercaseTag = 2,
        kAddSuffixTag = 3,
        kSuffixTag = 4,
        kFixSpacesTag = 5,
        kAddSpacesTag = 6,
        kUpperAndLowerCaseTag = 7,
    };
    // The suffixes "C", "U", "CP", "UP".
    static constexpr int32_t kSuffixCount = 4;

    struct Options {
        bool normalizePMS = true;
        bool uppercase = false;
        bool addSuffix = true;
        int32_t suffix = 0;
        bool fixSpaces = true;
        bool addSpaces = true;
        bool upperAndLowerCase = true;
    };

    GOVChangeNormalizePantoneLibraryNames();
    explicit GOVChangeNormalizePantoneLibraryNames(const Options& options);
    // Settings and record configurations; the run state starts empty.
    GOVChangeNormalizePantoneLibraryNames(const GOVChangeNormalizePantoneLibraryNames& other);
    ~GOVChangeNormalizePantoneLibraryNames() override;

    const Options& GetOptions() const { return mOptions; }
    void SetOptions(const Options& options);
    // The suffix text of the index; a stored index outside the list takes the first suffix.
    static const char* SuffixText(int32_t index);

    // Rewrites the name in place by the options, with the suffix step in the second pass;
    // false when the result holds no "PANTONE" or nothing changed.
    bool NormalizeName(GBuffer& name, bool withSuffix);

    GrRecordConfiguration* GetNoReplacementConfiguration() const { return mNoReplacementRecord; }
    GrRecordConfiguration* GetNameExistsConfiguration() const { return mNameExistsRecord; }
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
    void PrepareRun() override {}
    void FinishRun() override;

    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeInlineImage(GOInlineImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    void Publish(bool declare);
    void LoadLibraryNames();
    bool IsLibraryName(const GBuffer& name);
    void AddSpaces(GBuffer& name) const;
    void MatchLibraryCase(GBuffer& name);
    int32_t RenameSeparation(GOColorSpaceResource& space);
    int32_t TrySeparationRename(const GBuffer& newName, const GBuffer& oldName,
                                GOColorSpaceResource& space);
    int32_t RenameDeviceN(GOColorSpaceResource& space);
    // A space handled before in this run takes the copy it got then.
    bool ReuseCopy(GOColorSpaceResource& space);
    // A deep copy in the current document that the space is translated into.
    GOSpecialColorSpace* CopyOf(GOColorSpaceResource& space);
    int32_t Report(GOColorSpaceResource* space, bool replaced);

    Options mOptions;
    GrRecordConfiguration* mNoReplacementRecord = nullptr;
    GrRecordConfiguration* mNameExistsRecord = nullptr;
    GrRecordConfiguration* mUnavailableRecord = nullptr;

    // Per run.
    bool mNamesLoaded = false;
    GTable<GBuffer> mLibraryNames;
    std::set<GBuffer> mLibraryNameSet;
    // The library names in lower case, side by side with them.
    GTable<GBuffer> mLowerLibraryNames;
    bool mFailure = false;
    GOVSpotRenameReports mReports;
    // The copies spaces were replaced by, by the old space's PDF object; both held.
    std::map<const void*,
             std::pair<GSharedObject<GOColorSpaceResource>, GSharedObject<GOColorSpaceResource>>>
        mCopies;
};

void CreateChangeNormalizePantoneLibraryNames(GOVisitorRegistration&);
