#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports what carries one kind of non-printing document feature (form fields, thumbnails,
// bookmarks, article threads or marked content), found by its select.
class GOVCheckMetaData : public GOVDefaultCheck {
public:
    enum : int32_t { kKindTag = 1 };

    // A kind outside 0 to 4 sets no id.
    explicit GOVCheckMetaData(int32_t kind);
    GOVCheckMetaData(const GOVCheckMetaData& other);
    ~GOVCheckMetaData() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // The kind from the record, with a new select of that kind.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the kind alone; the select and the id stay.
    void LoadSettings() override;

    void CheckPage(GOPage* page) override;
    void CheckDocument(GODocument* document) override;
    void CheckContentObject(GOContentObject* object) override;
    void ConfigurationCreated() override;

    // What is checked; GetKind stays the visitor kind.
    int32_t GetCheckWhat() const { return mKind; }

    // The id of the check of the kind, 0 for none.
    static int32_t IdOfKind(int32_t kind);

private:
    int32_t mKind;
};

void CreateCheckMetaData(GOVisitorRegistration& registration);
