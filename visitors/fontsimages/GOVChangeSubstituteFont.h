#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Font names to the names of their substitutes.
using GOVFontRemapTable = GDict<GBuffer, GBuffer>;
QZV_VALUE_TYPE_CODE(1002, GOVFontRemapTable);

// Replaces fonts by name, entirely through its expansion: for each pair of its table the run
// list selects the texts in the first font out of a working copy of the selection and changes
// them to the second font (the font change, made through the registry), so that a text changes
// at most once. It reports nothing itself.
class GOVChangeSubstituteFont : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1040;
    static constexpr int32_t kFontChangeID = 1019;
    enum : int32_t { kCountTag = 1, kFirstPairTag = 2 };

    explicit GOVChangeSubstituteFont(const GOVFontRemapTable& table = GOVFontRemapTable());
    GOVChangeSubstituteFont(const GOVChangeSubstituteFont& other);
    ~GOVChangeSubstituteFont() override;

    const GOVFontRemapTable& GetTable() const { return mTable; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    // The entries the expansion hands on, before they expand themselves. The list owns them.
    void BuildExpansion(GTable<GOVisitorBase*>& runList) const;

private:
    GOVFontRemapTable mTable;
};

void CreateChangeSubstituteFont(GOVisitorRegistration&);
