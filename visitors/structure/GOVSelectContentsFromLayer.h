#pragma once

#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/services/SelectedLayerSet.h"

#include <cstdint>

class GOVisitorRegistration;

// Carries a layer selection over to content: remembers the layers that an earlier select of
// the run chose and then selects the annotations and content objects governed by a membership
// that names one of them. The run visits the layers before any content.
class GOVSelectContentsFromLayer : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4818;

    GOVSelectContentsFromLayer();
    GOVSelectContentsFromLayer(const GOVSelectContentsFromLayer& other);
    ~GOVSelectContentsFromLayer() override;

    const SelectedLayerSet& GetSelectedLayers() const { return mSelectedLayers; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Forgets the remembered layers.
    void FinishRun() override;

    bool SelectOCGroup(GOOCGroup* group) override;
    bool SelectAnnotation(GOAnnotation* annotation) override;
    bool SelectContentObject(GOContentObject* contentObject) override;

private:
    SelectedLayerSet mSelectedLayers;
};

void CreateSelectContentsFromLayer(GOVisitorRegistration& registration);
