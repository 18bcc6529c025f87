#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/services/SelectedLayerSet.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GOContentObject;
class GOMarkedContentProperty;
class GOOCGroup;
class GOOCGroupBase;
class GOResource;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Takes the selected objects out of layers: out of every layer, or out of the layers that the
// entry below the top of the selection stack selects. It rewrites what makes an object optional:
// an annotation's /OC, the "OC" marked-content sequences around content objects, "OC" marks and
// the /OC of image and form XObjects. A membership dictionary that still names other layers is
// replaced by a new one whose /VE holds what is left; the old one stays for its other users. An
// unselected form in a removed layer with selected content hands its layer down to its children
// first, so that only the selected ones leave it.
class GOVChangeRemoveFromOC : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4516;
    enum : int32_t {
        kAllLayersTag = 1,
    };

    GOVChangeRemoveFromOC();
    explicit GOVChangeRemoveFromOC(bool removeFromAllLayers);
    GOVChangeRemoveFromOC(const GOVChangeRemoveFromOC& other);
    ~GOVChangeRemoveFromOC() override;

    bool GetRemoveFromAllLayers() const { return mAllLayers; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Objects on top; with "RemoveFromAllLayers" off the layers in the entry below.
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The all-layers record, then the per-layer record.
    void ConfigurationCreated() override;
    void FinishRun() override;

    // Remembers the layers the layer operand selects.
    void VisitOCGroup(GOOCGroup* group) override;
    void EnterForm(GOForm* form) override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeXObjectResource(GOXObjectResource* xObjectResource) override;
    int32_t ChangeMark(GOMark* mark) override;
    int32_t ChangeImage(GOImage* image) override;
    // A placed form is handled as it is left.
    int32_t ChangeForm(GOForm* form) override;
    int32_t EndOfForm(GOForm* form) override;
    int32_t ChangeContentObject(GOContentObject* contentObject) override;

    GrRecordConfiguration* GetAllLayersConfiguration() const { return mAllLayersRecord; }
    GrRecordConfiguration* GetLayerConfiguration() const { return mLayerRecord; }

private:
    using Layers = GTable<GOOCGroup*>;
    struct Reduced {
        GOOCGroupBase* result;
        Layers removed;
    };

    void Init();
    void Publish(bool declare);
    // The membership left once the removal layers are taken out of it (null for none); the
    // layers taken out are appended to removed. True when it differs from the membership.
    bool Reduce(GOOCGroupBase* membership, GOOCGroupBase*& result, Layers& removed);
    // Reduces every "OC" level of the object's marked content; true when one changed.
    bool ReduceMarkedContent(GOContentObject* object, Layers& removed);
    void ReportRemoved(const Layers& removed, bool forceUnique);
    GSharedObject<GOMarkedContentProperty> LayerProperty(GOOCGroup* group);
    int32_t ReportResourceAndObject(GOResource* resource, GOContentObject* object);

    bool mAllLayers;
    // The removal layers, in the order the run met them.
    SelectedLayerSet mRemovalSet;
    Layers mRemovalOrder;
    std::unordered_map<GOOCGroupBase*, Reduced> mMemo;
    // A replacement XObject resource (held) and the layers taken out of it.
    std::unordered_map<GOResource*, std::pair<GSharedObject<GOResource>, Layers>> mResourceMap;
    std::unordered_map<GOOCGroup*, GSharedObject<GOMarkedContentProperty>> mPropertyCache;
    // The marks taken out of the contents during the walk, kept until the run ends.
    std::vector<std::unique_ptr<GOContentObject>> mRemovedMarks;
    // Owned by the report database.
    GrRecordConfiguration* mAllLayersRecord;
    GrRecordConfiguration* mLayerRecord;
};

void CreateChangeRemoveFromOC(GOVisitorRegistration& registration);
