#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

class GODocument;
class GOOCGroup;

// Makes sure the document has a layer of the name: when none has it, a layer of that name is
// added to the layers and to the end of the default configuration's order, and it is the one
// object selected. A layer the document had already is not selected. Built by the action that
// puts content into a named layer; never registered.
class GOVEnsureLayerExistsAndIsSelected : public GOVDefaultSelect {
public:
    explicit GOVEnsureLayerExistsAndIsSelected(const GString& layerName);
    // Nothing created yet in the copy.
    GOVEnsureLayerExistsAndIsSelected(const GOVEnsureLayerExistsAndIsSelected& other);
    ~GOVEnsureLayerExistsAndIsSelected() override;

    bool HasCreated() const { return mCreated; }

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void FinishRun() override;

    void VisitDocument(GODocument* document) override;
    bool SelectOCGroup(GOOCGroup* group) override;

private:
    GString mLayerName;
    bool mCreated;
};

// Whether the layer's name is the text; a layer without a readable name has none.
bool GOVLayerHasName(const GOOCGroup& group, const GString& name);
