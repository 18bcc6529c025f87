#pragma once

#include "visitors/library/GOVDefaultRemove.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Strips the document's embedded files (the /EmbeddedFiles name tree and the JavaScript
// entries that only serve it) and the selected file attachment annotations. A portable
// collection keeps its files.
class GOVRemoveAttachments : public GOVDefaultRemove {
public:
    static constexpr int32_t kVisitorID = 4848;

    GOVRemoveAttachments();
    GOVRemoveAttachments(const GOVRemoveAttachments& other);
    ~GOVRemoveAttachments() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    // Duplicate the selection, select file attachment annotations, AND, itself, drop the top.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;

    void VisitDocument(GODocument* document) override;
    int32_t RemoveAnnotation(GOAnnotation* annotation) override;

    // Null until the report configuration is made.
    GrRecordConfiguration* GetRemovedFilesConfiguration() const { return mRemovedFiles; }
    GrRecordConfiguration* GetRemovedAnnotationConfiguration() const { return mRemovedAnnotation; }

private:
    GrRecordConfiguration* mRemovedFiles;
    GrRecordConfiguration* mRemovedAnnotation;
};

void CreateRemoveAttachments(GOVisitorRegistration& registration);
