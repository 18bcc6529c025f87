#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GADict;
class GBuffer;
class GOColorSpaceResource;
class GOFontResource;
class GOVisitorRegistration;

// Reports names that are not valid UTF-8: the font names of texts (type 0), the colorant names of
// the Separation and DeviceN spaces objects paint in (1), the structure type names of the
// structure tree (2) or any name or dictionary key reachable from the catalog (3).
class GOVCheckNameEncoding : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4395;
    enum : int32_t { kNameTypeTag = 1 };
    enum : int32_t {
        kFontNames = 0,
        kSeparationNames = 1,
        kStructureTypeNames = 2,
        kAllNames = 3,
    };

    explicit GOVCheckNameEncoding(int32_t nameType);
    GOVCheckNameEncoding(const GOVCheckNameEncoding& other);
    ~GOVCheckNameEncoding() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The highest version the settings are written in, so that every stored name type reads
    // back.
    int32_t GetVersion() const override;
    // Version 1 for name types 0 and 1, 2 for type 2, 3 for the others.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckText(GOText* text) override;
    void CheckClipText(GOClipText* clipText) override;
    void CheckPath(GOPath* path) override;
    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckDocument(GODocument* document) override;

    int32_t GetNameType() const { return mNameType; }

private:
    void Report();
    void TestFontName(GOFontResource* font);
    void TestColorants(GOColorSpaceResource* space);
    // False when the element's or a kid's type name is not valid UTF-8 (reported).
    bool WalkStructureElement(const GADict& element, int32_t depth);

    int32_t mNameType;
};

void CreateCheckNameEncoding(GOVisitorRegistration& registration);
