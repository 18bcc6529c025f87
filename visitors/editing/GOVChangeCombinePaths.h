#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOContentObject;
class GOPathBase;
class GOVisitorRegistration;
class GString;

// Moves the sub-paths of the selected paths of each content into the first path of that
// content, mapped so that they keep their place on the page; the paths left empty are deleted
// once their content is left. Sub-paths never move from one content to another.
class GOVChangeCombinePaths : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1085;

    GOVChangeCombinePaths();
    // The copy starts without levels.
    GOVChangeCombinePaths(const GOVChangeCombinePaths& other);
    ~GOVChangeCombinePaths() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    // While a content has a target path, findings are about the target.
    GrObjectIDPtr CurrentObjectID() override;
    void ResetRunState() override;

    // Each content entered gets a level of its own; leaving it deletes its emptied paths.
    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterContent(GOContent* content) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveContent(GOContent* content) override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;

private:
    struct Level {
        GOPathBase* target = nullptr;
        GOPathBase* last = nullptr;
        std::vector<GOContentObject*> emptied;
    };

    void PushLevel();
    void PopLevel();

    std::vector<Level> mLevels;
};

// Registers the prototype: 0.
void CreateChangeCombinePaths(GOVisitorRegistration&);
