#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;
class GOColorSpec;
class GODocument;
class GOElement;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Overprint on all separations: objects set to overprint whose colour would still knock out
// separations it does not ink are rewritten to paint only the separations they use, keeping the
// overprint. Unused DeviceN colorants become "None", gray (and neutral RGB) becomes a tint of
// the Black separation, and DeviceCMYK gets overprint mode 1. It finds its objects itself: the
// paths of selected sub-paths join the incoming selection, of which it treats what fills or
// strokes with overprint on.
class GOVChangeOptOnAllSeps : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4321;
    enum : int32_t { kChangeFillColorTag = 1, kChangeStrokeColorTag = 2 };

    GOVChangeOptOnAllSeps(bool changeFillColor, bool changeStrokeColor);
    GOVChangeOptOnAllSeps(const GOVChangeOptOnAllSeps& other);
    ~GOVChangeOptOnAllSeps() override;

    bool GetChangeFillColor() const { return mChangeFillColor; }
    bool GetChangeStrokeColor() const { return mChangeStrokeColor; }
    GrRecordConfiguration* GetRemapRecord() const { return mRemapRecord; }
    GrRecordConfiguration* GetOPMRecord() const { return mOPMRecord; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    // Lets go of the spaces made for the run: they belong to the document being left.
    void LeaveDocument(GODocument* document) override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeShadingResource(GOShadingResource* shading) override;

    // The spaces made for the document being run, shared by the copies of a run: the Separation
    // "Black" over DeviceCMYK (0 0 0 1 at full tint), made once, and the copies of spaces with
    // unused colorants named "None", made once per space and set of names.
    struct RunSpaces;

private:
    template <class Painted>
    bool TreatPaint(Painted& element, bool fill);
    template <class Painted>
    bool PaintToBlack(Painted& element, bool fill, GOColorSpaceResource* former);
    bool TreatImage(GOImageInterface& image);
    // Forgets the spaces of another document than the current one; false without a document.
    bool FollowDocument();
    GSharedObject<GOColorSpaceResource> Black();
    // Null space: the process DeviceN of Cyan, Magenta, Yellow and Black over DeviceCMYK.
    GSharedObject<GOColorSpaceResource> NoneCopy(GOColorSpaceResource* space,
                                                 const GTable<GBuffer>& unused);
    void ReportSpace(const char* key, GOColorSpaceResource* space);
    void ReportRemap(GOColorSpaceResource* former, GOColorSpaceResource* now);
    void ReportOverprintAction();
    void ReportOPMChange();

    bool mChangeFillColor;
    bool mChangeStrokeColor;
    GrRecordConfiguration* mRemapRecord;
    GrRecordConfiguration* mOPMRecord;
    std::shared_ptr<RunSpaces> mSpaces;
};

// Registers the prototype: fills and strokes.
void CreateChangeOptOnAllSeps(GOVisitorRegistration&);
