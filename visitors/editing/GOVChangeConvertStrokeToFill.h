#pragma once

#include "core/containers/GTable.h"
#include "visitors/editing/GOVLineArtParts.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOContentObject;
class GOVisitorRegistration;
class GString;

// Replaces the stroke of selected stroked paths by a filled path covering exactly what the
// stroke painted, in the stroke colour. A path that is also filled becomes its fill and then
// the filled outline, kept together in a knockout group when they would otherwise paint
// differently.
class GOVChangeConvertStrokeToFill : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4880;
    enum : int32_t { kKnockoutTag = 1, kCreateCopyTag = 2 };

    GOVChangeConvertStrokeToFill();
    GOVChangeConvertStrokeToFill(const GOVChangeConvertStrokeToFill& other);
    ~GOVChangeConvertStrokeToFill() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ResetRunState() override;

    // Each content entered gets an insertion list; leaving it inserts what waits there.
    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterContent(GOContent* content) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeaveContent(GOContent* content) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void VisitPath(GOPath* path) override;
    // Texts are never changed here: they are passed over without the changed-area bookkeeping,
    // which would outline every glyph for its box.
    void VisitText(GOText* text) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;

    bool mUseKnockoutGroup = true;
    bool mCreateCopy = false;

private:
    GOVLineArtParts mParts;
    GTable<GOSubPath*> mCollected;
    std::vector<GOContentObject*> mEmptied;
};

// Registers the prototype.
void CreateChangeConvertStrokeToFill(GOVisitorRegistration&);
