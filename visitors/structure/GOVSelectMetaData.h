#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

// Selects what carries one kind of non-printing document feature: the document with form
// fields, bookmarks or article threads, the pages with thumbnails, the content objects and
// marks in marked content other than optional content. The select of the meta-data checks; not
// registered on its own.
class GOVSelectMetaData : public GOVDocumentSelect {
public:
    enum tCheckWhat : int32_t {
        kFormFields = 0,
        kThumbnails = 1,
        kBookmarks = 2,
        kArticleThreads = 3,
        kMarkedContent = 4,
    };

    explicit GOVSelectMetaData(int32_t kind);
    GOVSelectMetaData(const GOVSelectMetaData& other);
    ~GOVSelectMetaData() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool DecideDocument(GODocument* document) override;
    bool SelectPage(GOPage* page) override;
    bool SelectContentObject(GOContentObject* object) override;
    bool SelectMark(GOMark* mark) override;

    // What is checked; GetKind stays the visitor kind.
    int32_t GetCheckWhat() const { return mKind; }

private:
    // Whether the document carries the feature, for the document-wide kinds.
    bool SelectsDocument(GODocument* document) const;

    int32_t mKind;
    bool mDocumentSelected = false;
};

// The kind of feature a meta-data check looks for, as a settings value.
QZV_VALUE_TYPE_CODE(1059, GOVSelectMetaData::tCheckWhat);
