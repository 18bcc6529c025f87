#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOClipText;
class GOText;
class GOTextBase;
class GOTextIterator;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Splits each selected text into words, one new text per word where its glyphs stood: a word
// ends before a space that follows a glyph that is no space, and before a positioning
// adjustment below -0.8 space widths. The new texts go before the source, which leaves its
// content once the walk has passed it. A clipping text becomes a text clipping group of one
// clipping text per word, in its place for the rest of the walk.
class GOVChangeSplitInWords : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1101;

    GOVChangeSplitInWords();
    GOVChangeSplitInWords(const GOVChangeSplitInWords& other);
    ~GOVChangeSplitInWords() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveContent(GOContent* content) override;
    void FinishRun() override;
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetSuccessRecord() const { return mSuccessRecord; }
    GrRecordConfiguration* GetFailureRecord() const { return mFailureRecord; }

    // The next word of the walk: the glyph the iterator stands at begins it when pending is
    // set, else the iterator moves on first; null at the end of the glyphs. The word is a text
    // of the source's parts, selection and user flags (and text-object number when the source
    // is a text).
    static std::unique_ptr<GOText> NextWord(GOTextIterator& glyphs, GOTextBase& source,
                                            bool& pending);

private:
    // Whether the text's composite font lost its CMap, reported on the failure record.
    bool ReportsMissingCMap(const GOTextBase& text);
    // Deletes the text split last from its content.
    void ReleasePending();

    GrRecordConfiguration* mSuccessRecord = nullptr;
    GrRecordConfiguration* mFailureRecord = nullptr;
    GOText* mPending = nullptr;
};

void CreateChangeSplitInWords(GOVisitorRegistration& registration);
