#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GADict;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Repairs the XML metadata streams that are not well formed, wherever they sit: a packet the
// XMP toolkit cannot read becomes an empty packet (fixed); with "RemoveIfUnfixable" a packet
// that stays not well formed is removed (removed). Annotations, images, forms, pages and the
// catalog are handled as they are visited; at the end of the document a walk over everything
// reachable from the catalog handles the rest (fonts, colour profiles, ...), each finding under
// an object id of its own.
class GOVChangeRemoveNonWellFormedMetadata : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4798;
    enum : int32_t { kRemoveIfUnfixableTag = 1 };

    explicit GOVChangeRemoveNonWellFormedMetadata(bool removeIfUnfixable);
    GOVChangeRemoveNonWellFormedMetadata(const GOVChangeRemoveNonWellFormedMetadata& other);
    ~GOVChangeRemoveNonWellFormedMetadata() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // The default lists version 1 and writes nothing; false keeps version 2 and writes tag 1.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangeForm(GOForm* form) override;
    int32_t EndOfDocument(GODocument* document) override;

    bool GetRemoveIfUnfixable() const { return mRemoveIfUnfixable; }
    GrRecordConfiguration* GetFixedConfiguration() const { return mFixed; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }

private:
    // Steps 1 and 2 for one dictionary, reported under the visited object.
    int32_t ChangeDictionary(const GADict& dict);
    int32_t ChangeResourceOf(GOObject* object);

    bool mRemoveIfUnfixable;
    // Owned by the report database.
    GrRecordConfiguration* mFixed;
    GrRecordConfiguration* mRemoved;
};

void CreateChangeRemoveNonWellFormedMetadata(GOVisitorRegistration& registration);
