#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Selects the objects painted with the spot colours that the document's own XMP lists in the ink
// schema of Tolva normalised files, after the book, printing-method and ink-attribute filters;
// inks of the PANTONE books are matched by their full PANTONE names. Every colorant that causes a
// selection is recorded in its page's colorant selection.
class GOVSelectSpotColorFromTolvaNormalizedPDFXMP : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4846;
    enum tInkAttribute : int32_t { kNormal = 0, kOpaque = 1, kVarnish = 2, kTechnical = 3 };
    enum : int32_t {
        kFilterByBookTag = 1,
        kBookFilterValueTag = 2,
        kFilterByMethodTag = 3,
        kMethodFilterValueTag = 4,
        kFilterByAttributeTag = 5,
        kAttributeFilterValueTag = 6,
    };
    // The namespaces of the ink schema.
    static const char* const kGraphicsNamespace;
    static const char* const kInkNamespace;

    GOVSelectSpotColorFromTolvaNormalizedPDFXMP();
    GOVSelectSpotColorFromTolvaNormalizedPDFXMP(
        const GOVSelectSpotColorFromTolvaNormalizedPDFXMP& other);
    ~GOVSelectSpotColorFromTolvaNormalizedPDFXMP() override;

    bool GetFilterByBook() const { return mFilterByBook; }
    bool GetFilterByMethod() const { return mFilterByMethod; }
    bool GetFilterByAttribute() const { return mFilterByAttribute; }
    const GBuffer& GetBookFilterValue() const { return mBookFilterValue; }
    const GBuffer& GetMethodFilterValue() const { return mMethodFilterValue; }
    tInkAttribute GetAttributeFilterValue() const { return mAttributeFilterValue; }
    void SetFilterByBook(bool on, const GBuffer& book);
    void SetFilterByMethod(bool on, const GBuffer& method);
    void SetFilterByAttribute(bool on, tInkAttribute attribute);
    // The ink names gathered from the current document.
    const GTable<GBuffer>& GetSpotNames() const { return mSpotNames; }

    GOVisitorBase* Clone() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    // Gathers the inks of the document's XMP; never selects the document.
    bool SelectDocument(GODocument* document) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    // "PANTONE <name> C", "U" or "M" for the three PANTONE books, else the name.
    static GBuffer NormalizeInkName(const GBuffer& name, const GBuffer& book);
    // Whether the space, resolved through its wrappers, has a colorant of a gathered ink; each
    // such colorant is added to the current page's colorant selection.
    bool MatchSpotSpace(GOColorSpaceResource* space);

private:
    void Publish(bool declare);

    GTable<GBuffer> mSpotNames;
    bool mFilterByBook = false;
    bool mFilterByMethod = false;
    bool mFilterByAttribute = true;
    GBuffer mBookFilterValue;
    GBuffer mMethodFilterValue;
    tInkAttribute mAttributeFilterValue = kTechnical;
};

void CreateSelectSpotColorFromTolvaNormalizedPDFXMP(GOVisitorRegistration&);
