#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <unordered_map>

class GOAnnotation;
class GOContentObject;
class GOMarkedContentProperty;
class GOOCGroup;
class GOOCGroupBase;
class GOVisitorRegistration;

// Puts the selected content objects and annotations into layers: into the layer of a name,
// made when the document lacks it, or into the layers the entry below the objects selects.
// The objects are added to their layers, or with "RemoveFromOtherLayers" taken out of every
// other layer first; clipping objects of selected objects go with them. An object already in a
// layer (itself, through a form or the annotation drawn) is left alone there.
class GOVChangeOC : public GOVDefaultChange {
public:
    static constexpr int32_t kLayerWithNameID = 4361;
    static constexpr int32_t kSelectedLayersID = 4828;
    enum : int32_t { kLayerNameTag = 1, kRemoveFromOtherLayersTag = 2 };

    GOVChangeOC(int32_t id, const GString& layerName, bool removeFromOtherLayers);
    // Targets and cached properties belong to the original's run.
    GOVChangeOC(const GOVChangeOC& other);
    ~GOVChangeOC() override;

    const GString& GetLayerName() const { return mLayerName; }
    bool GetRemoveFromOtherLayers() const { return mRemoveFromOtherLayers; }

    GOVisitorBase* Clone() const override;
    // The layer of a name needs a name, or a variable for it.
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void FinishRun() override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The objects; for the selected layers also the layers below them.
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    // Collects the target layers.
    void VisitOCGroup(GOOCGroup* group) override;
    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeContentObject(GOContentObject* contentObject) override;

private:
    using Layers = GTable<GOOCGroup*>;

    void Publish(bool declare);
    // The targets no membership of the list refers to, in target order.
    void MissingTargets(const GTable<GOOCGroupBase*>& memberships, Layers& missing) const;
    GSharedObject<GOMarkedContentProperty> LayerProperty(GOOCGroup* layer);
    void ReportAdded(const Layers& added);

    GString mLayerName;
    bool mRemoveFromOtherLayers;
    Layers mTargets;
    std::unordered_map<GOOCGroup*, GSharedObject<GOMarkedContentProperty>> mProperties;
};

// Registers the two prototypes: the layer of a name, then the selected layers.
void CreateChangeOC(GOVisitorRegistration&);
