#pragma once

#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GString;

// Selects every object whose kinds meet a set of object kinds: line art, text, images, forms,
// pages, layers and so on. One class serves fifteen visitor ids; the id, and with it the name,
// follows from the set, so a stored set always comes back under the id it belongs to.
class GOVSelectType : public GOVDefaultSelect {
public:
    enum : int32_t {
        kFormsID = 1223,
        kImagesID = 1222,
        kLineArtID = 1221,
        kPostScriptID = 1225,
        kTextID = 1220,
        kTextBaseID = 4234,
        kXObjectsID = 1224,
        kPagesID = 4209,
        kDocumentID = 4783,
        kClippingObjectsID = 4710,
        kRenderingObjectsID = 4233,
        kLayersID = 4827,
        kSubPathsID = 4310,
        kShadingObjectsID = 4311,
        kByTypeID = 4740,
    };
    // The stored list of kind codes (records of version 2, id 4740 only).
    enum : int32_t { kKindsTag = 1 };

    explicit GOVSelectType(const GOObjectKindSet& kinds);
    GOVSelectType(const GOVSelectType& other);
    ~GOVSelectType() override;

    // The id a kind set stands under; the first rule that applies wins, so a set that shares a
    // kind with the PostScript kinds is the PostScript selection whatever else it holds.
    static int32_t DeriveID(const GOObjectKindSet& kinds);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveDocument(GODocument* document) override;
    // By the kinds of the path that holds the sub-path: line art takes the sub-paths of paths
    // but not those of clip paths, and the clipping selection takes no sub-path at all.
    bool SelectSubPath(GOSubPath* subPath) override;

    const GOObjectKindSet& GetKinds() const { return mKinds; }
    void SetKinds(const GOObjectKindSet& kinds);

private:
    GOObjectKindSet mKinds;
};

// Registers the fifteen prototypes in the order of the visitor id table.
void CreateSelectTypes();
