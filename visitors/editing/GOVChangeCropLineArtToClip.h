#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "visitors/editing/GOVLineArtParts.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOContentObject;
class GOVisitorRegistration;
class GString;
class GpgCompound;
class GrRecordConfiguration;

// Replaces the geometry of selected paths by the part that can be seen: inside the path's clip,
// a page box and the boxes of the forms that hold it. The fill becomes a cropped filled path
// and the stroke a cropped filled outline in the stroke colour, painted in place of the source,
// in a knockout group when they would otherwise paint differently.
class GOVChangeCropLineArtToClip : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4877;
    enum : int32_t {
        kUseClipTag = 1,
        kUsePageBoxTag = 2,
        kPageBoxTag = 3,
        kUseFormsTag = 4,
        kKnockoutTag = 5,
        kCreateCopyTag = 6
    };
    // What a crop region was made of.
    enum : int32_t { kFromClip = 1, kClipText = 2, kFromPageBox = 4, kFromForms = 8, kEmpty = 16 };

    GOVChangeCropLineArtToClip();
    GOVChangeCropLineArtToClip(bool useClip, bool usePageBox, int32_t pageBox, bool useForms,
                               bool useKnockoutGroup, bool createCopy);
    GOVChangeCropLineArtToClip(const GOVChangeCropLineArtToClip& other);
    ~GOVChangeCropLineArtToClip() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ResetRunState() override;

    // Each content entered gets an insertion list; leaving it inserts what waits there.
    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterContent(GOContent* content) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeaveContent(GOContent* content) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void VisitPath(GOPath* path) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;

    bool mUseClip = true;
    bool mUsePageBox = true;
    int32_t mPageBox = 1;
    bool mUseForms = true;
    bool mUseKnockoutGroup = true;
    bool mCreateCopy = false;

private:
    struct FormKey {
        const GOFormContent* content = nullptr;
        uint32_t Hash() const;
        bool operator==(const FormKey& other) const { return content == other.content; }
    };

    // The region the path is cut to, in its content's coordinates, and what it was made of.
    GAutoPtr<GpgCompound> BuildCropRegion(GOPath& path, int32_t& flags) const;
    void ReportOnPath(GrRecordConfiguration* configuration, GOPath& path);

    GOVLineArtParts mParts;
    std::vector<GOFormContent*> mForms;
    GDict<FormKey, GMatrix> mFormMatrices;
    GTable<GOSubPath*> mCollected;
    std::vector<GOContentObject*> mEmptied;
    // Stroke and fill by clip, page box and forms; removed; clipping text.
    GrRecordConfiguration* mRecords[8] = {};
};

// Registers the prototype.
void CreateChangeCropLineArtToClip(GOVisitorRegistration&);
