#pragma once

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "report/values/GrValue.h"

#include <cstdint>

// A message id of the string tables, carried with the texts the writing program knew, so that
// a report read by a program without the id can still show it. It hashes and compares by its id
// alone; the texts are only shown.
class GrValueStringID : public GrValue {
public:
    explicit GrValueStringID(int32_t id = 0) : mId(id) {}
    ~GrValueStringID() override;

    // Takes the id from "StringID" (a number). The texts of the running program's tables win
    // over the stored ones; a stored translation is kept only under a language code that the
    // language list knows, since the codes come from outside files and a code names the
    // language files to read.
    void Read(const GAObject& stored) override;
    // "Type", "StringID", the "enUS" text and the text of the current language when that is not
    // English, all from the running program's tables.
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override { return static_cast<uint32_t>(mId); }
    bool Equals(const GrValue& other) const override;
    // By the texts shown.
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kStringID; }
    void Accept(GrValueVisitor& visitor) const override;

    int32_t GetID() const { return mId; }
    // Sets the id and forgets the texts and the stored language.
    void SetID(int32_t id);

    // The text in the current language: the stored translation when it is in that language,
    // else that language's table, else the English text (taken from the table when none was
    // stored).
    GString GetText() const;

    const GString& GetEnglishText() const { return mEnglish; }
    const GName& GetStoredLanguage() const { return mStoredLanguage; }
    const GString& GetTranslation() const { return mTranslation; }

private:
    int32_t mId;
    // Filled while the text is shown, which does not change what the value is.
    mutable GString mEnglish;
    GName mStoredLanguage;
    mutable GString mTranslation;
};
