#pragma once

#include "core/containers/GTable.h"
#include "visitors/editing/GOVLineArtParts.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOContentObject;
class GOVisitorRegistration;
class GString;

// Splits each selected path that is both filled and stroked into a path that only fills and,
// above it, a path that only strokes, both holding the selected sub-paths; the two go into a
// knockout group when painting them apart would look otherwise than the one path. The new
// objects carry the last-added mark; a path left without sub-paths is deleted.
class GOVChangeSeparateStrokeAndFill : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4927;

    GOVChangeSeparateStrokeAndFill();
    // The copy starts with empty lists.
    GOVChangeSeparateStrokeAndFill(const GOVChangeSeparateStrokeAndFill& other);
    ~GOVChangeSeparateStrokeAndFill() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ResetRunState() override;

    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterContent(GOContent* content) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeaveContent(GOContent* content) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void VisitPath(GOPath* path) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;

private:
    void LogArea();

    GOVLineArtParts mParts;
    GTable<GOSubPath*> mCollected;
    std::vector<GOContentObject*> mEmptied;
};

// Registers the prototype.
void CreateChangeSeparateStrokeAndFill(GOVisitorRegistration&);
