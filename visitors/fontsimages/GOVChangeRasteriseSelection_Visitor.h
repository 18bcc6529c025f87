#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOColorSpaceResource;
class GOContent;
class GOContentObject;
class GOElement;
class GOForm;
class GOFormContent;
class GOOCGroupBase;
class GOPage;

// What the grouping knows of one content object, or of one form XObject (a form record),
// in drawing order.
struct GOVChangeRasteriseSelection::ObjectRecord {
    GOContentObject* object = nullptr;
    GOFormContent* formContent = nullptr;
    GOForm* form = nullptr;
    GSharedObject<GOColorSpaceResource> colourSpace;
    GSharedObject<GOColorSpaceResource> processSpace;
    // In the page's user space; all zero when empty.
    GRectBase<double> box = GRectBase<double>(0, 0, 0, 0);
    // Form records: from the form's space to the page's user space.
    GMatrix matrix;
    bool selected = false;
    bool rasterisable = false;
    bool image = false;
    bool fillOverprint = false;
    int32_t overprintMode = -1;
    bool blended = false;
    int32_t ocIndex = -1;
    int32_t reason = 0;
    // Outermost first.
    std::vector<ObjectRecord*> parents;
    std::vector<ObjectRecord*> children;

    bool IsForm() const { return object == nullptr; }
    // The box's clipped extent cut by the parents' boxes and the page's MediaBox.
    void ComputeBox(const GRectBase<double>& mediaBox);
    // The form's box from the four corners of its BBox; then its children decide.
    void CloseForm(bool blendSpace, bool relaxed);
};

// Objects that share one image, in drawing order.
struct GOVChangeRasteriseSelection::ObjectGroup {
    std::vector<GOContent*> contents;
    std::vector<GMatrix> matrices;
    GSharedObject<GOColorSpaceResource> colourSpace;
    GSharedObject<GOColorSpaceResource> processSpace;
    bool overprint = false;
    GTable<GOContentObject*> objects;
    GRectBase<double> box = GRectBase<double>(0, 0, 0, 0);
    std::vector<GRectBase<double>> obstacles;
    bool image = false;
    int32_t ocIndex = -1;
    bool failed = false;

    // Whether the record may be drawn at this group's place in the drawing order; placed are the
    // records drawn since that meet the record's box.
    bool CanJoin(const ObjectRecord& record, GOContent* content,
                 const std::vector<ObjectRecord*>& placed, bool relaxed, bool forceSingle) const;
    void Join(const ObjectRecord& record, const std::vector<GOContent*>& contentStack,
              const std::vector<GMatrix>& matrixStack, const std::vector<ObjectRecord*>& placed,
              bool forceSingle);
    // A refused record's box blocks the later ones it meets; no obstacle holds another.
    void AddObstacle(const GRectBase<double>& box);
    bool Contains(const GOContentObject* object) const;
};

// Walks a page's content and makes one record per content object and per form XObject, in
// drawing order: the page's objects and the objects of its forms, not those of glyph, pattern,
// soft-mask or appearance contents.
class GOVChangeRasteriseSelection_Visitor : public GOVDefault {
public:
    using Record = GOVChangeRasteriseSelection::ObjectRecord;
    using OCList = GTable<GOOCGroupBase*>;

    GOVChangeRasteriseSelection_Visitor(GOColorSpaceResource* blendSpace, GOPage* page,
                                        const GRectBase<double>& mediaBox, bool relaxed,
                                        bool ignoreOptionalContent, bool forceSingle);
    ~GOVChangeRasteriseSelection_Visitor() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitPath(GOPath* path) override;
    void VisitText(GOText* text) override;
    void VisitImage(GOImage* image) override;
    void VisitInlineImage(GOInlineImage* image) override;
    void VisitShading(GOShading* shading) override;
    void EnterFormContent(GOFormContent* content) override;
    void LeaveFormContent(GOFormContent* content) override;
    // Clips, marks, PostScript and annotations take no part.
    void VisitClipText(GOClipText*) override {}
    void VisitClipPath(GOClipPath*) override {}

    std::vector<std::unique_ptr<Record>>& GetRecords() { return mRecords; }
    const GTable<OCList>& GetOptionalContentLists() const { return mOCLists; }

    // The space of the object's paint that an image can carry: the process space of its
    // base; null for Lab, coloured tiling patterns and ICC spaces of other kinds.
    static GSharedObject<GOColorSpaceResource> ProcessColorSpaceOf(GOColorSpaceResource* space,
                                                                   GOPage* page);
    // Groups are equal as objects; membership dictionaries also by their dictionary.
    static bool SameOptionalContent(const GOOCGroupBase* a, const GOOCGroupBase* b);
    static bool SameOptionalContentList(const OCList& a, const OCList& b);

private:
    template <class Painted>
    void AddPaintedRecord(Painted& object, bool stroked, bool filled, bool colouredGlyphs);
    void AddObjectRecord(GOElement& object, GOColorSpaceResource* space, bool overprint,
                         int32_t mode, bool image);
    void AddBlockedRecord(GOElement& object, bool selected, int32_t reason);
    void AddImageRecord(GOElement& element, GOColorSpaceResource* imageSpace, bool imageMask);
    Record& Append(std::unique_ptr<Record> record);
    int32_t OptionalContentIndex(GOElement& object);

    GSharedObject<GOColorSpaceResource> mBlendSpace;
    GOPage* mPage;
    GRectBase<double> mMediaBox;
    bool mRelaxed;
    bool mIgnoreOptionalContent;
    bool mForceSingle;
    std::vector<std::unique_ptr<Record>> mRecords;
    GTable<OCList> mOCLists;
    std::vector<Record*> mOpenForms;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
