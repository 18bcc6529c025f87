#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOContentObject;
class GOVisitorRegistration;
class GString;

// Removes the ".notdef" characters of texts that draw nothing (an empty outline used as a
// space) and puts a displacement of their advance, character spacing included, in their place,
// so that nothing else of the text moves. A text left without characters is deleted when its
// content ends.
class GOVChangeInvalidCharacters : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4766;

    // One character to go: the displacement that replaces it (thousandths of text space, with
    // the sign of a TJ number), its entry in the glyph run, its byte offset there and the length
    // of its code.
    struct InvalidCharacter {
        double amount;
        int32_t entry;
        int32_t offset;
        uint8_t length;
    };

    GOVChangeInvalidCharacters();
    GOVChangeInvalidCharacters(const GOVChangeInvalidCharacters& other);
    ~GOVChangeInvalidCharacters() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeTextBase(GOTextBase* textBase) override;
    int32_t EndOfContent(GOContent* content) override;
    int32_t EndOfPageContent(GOPageContent* pageContent) override;
    int32_t EndOfDocument(GODocument* document) override;

    // The empty ".notdef" characters of the text, first to last.
    static void CollectInvalidCharacters(const GOTextBase& text,
                                         GTable<InvalidCharacter>& characters);
    // Takes the characters out of the text, last first, each replaced by its displacement.
    static void RemoveInvalidCharacters(GOTextBase& text,
                                        const GTable<InvalidCharacter>& characters);

private:
    // Deletes the queued texts that the content owns; every queued text without one.
    void DeleteQueued(const GOContent* content);

    // Texts left without characters, waiting for the end of their content.
    GTable<GOContentObject*> mPendingDeletions;
};

void CreateChangeInvalidCharacters(GOVisitorRegistration&);
