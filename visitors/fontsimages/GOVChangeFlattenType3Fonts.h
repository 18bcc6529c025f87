#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class GOForm;
class GOFormResource;
class GOGraphicsState;
class GOType3FontResource;
class GOVisitorRegistration;

// Replaces each selected text in a Type 3 font by one form XObject per glyph whose content is the
// glyph procedure, so that no Type 3 text remains. The form of a coloured glyph is made once and
// shared by every later use of that glyph.
class GOVChangeFlattenType3Fonts : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4922;

    GOVChangeFlattenType3Fonts();
    // The change base copied; the glyph-form cache starts empty.
    GOVChangeFlattenType3Fonts(const GOVChangeFlattenType3Fonts& other);
    ~GOVChangeFlattenType3Fonts() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;
    void VisitText(GOText* text) override;
    void EnterPageContent(GOPageContent* content) override;
    void LeavePageContent(GOPageContent* content) override;
    void EnterFormContent(GOFormContent* content) override;
    void LeaveFormContent(GOFormContent* content) override;

    // Replaces the text by its glyph forms; the change bits.
    int32_t Flatten(GOText& text);
    // The form of the code's glyph in the state; null without glyph procedure.
    std::unique_ptr<GOForm> MakeGlyphForm(GOType3FontResource& font, uint8_t code,
                                          const GOGraphicsState& state);
    int32_t GetCachedFormCount() const { return int32_t(mGlyphForms.size()); }

private:
    void DeleteFlattened(GOContent* content);

    std::map<std::pair<GOType3FontResource*, uint8_t>,
             std::pair<GSharedObject<GOType3FontResource>, GSharedObject<GOFormResource>>>
        mGlyphForms;
    // Flattened texts, removed when their content is left.
    std::vector<GOText*> mFlattened;
};

void CreateChangeFlattenType3Fonts(GOVisitorRegistration&);
