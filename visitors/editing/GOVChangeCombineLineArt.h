#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOContentObject;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Combines the selected paths (or selected sub-paths) of each page by a boolean operation on
// their areas once the page content is left: unite, intersect, exclude, the back shape less
// the others, the front shape less the others, or the separate pieces of their overlay. The
// result takes the place of the reference path (the front one, the back one for "minus
// front"), in the innermost form all operands share.
class GOVChangeCombineLineArt : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4878;
    enum Operation : int32_t {
        kUnite = 0,
        kIntersect = 1,
        kExclude = 2,
        kMinusFront = 3,
        kMinusBack = 4,
        kDivide = 5
    };
    enum : int32_t { kOperationTag = 1, kCreateCopyTag = 2 };

    GOVChangeCombineLineArt(int32_t operation, bool createCopy);
    GOVChangeCombineLineArt(const GOVChangeCombineLineArt& other);
    ~GOVChangeCombineLineArt() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ResetRunState() override;

    void EnterFormContent(GOFormContent* formContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void VisitPath(GOPath* path) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;

    int32_t mOperation = kUnite;
    bool mCreateCopy = false;

private:
    struct Item {
        GOPath* path = nullptr;
        GMatrix matrix;
        std::vector<GOFormContent*> forms;
        std::vector<GOSubPath*> subPaths;
    };
    struct FormKey {
        const GOFormContent* content = nullptr;
        uint32_t Hash() const;
        bool operator==(const FormKey& other) const { return content == other.content; }
    };

    void Combine();
    bool IsValidOperation() const { return mOperation >= kUnite && mOperation <= kDivide; }

    GTable<GOSubPath*> mCollected;
    std::vector<Item> mItems;
    std::vector<GOFormContent*> mForms;
    GDict<FormKey, GMatrix> mFormMatrices;
    // Done, done with a copy and empty, by operation.
    GrRecordConfiguration* mRecords[3][6] = {};
};

QZV_VALUE_TYPE_CODE(1044, GOVChangeCombineLineArt::Operation);

// Registers the prototype: unite, without copies.
void CreateChangeCombineLineArt(GOVisitorRegistration&);
