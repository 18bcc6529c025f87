#pragma once

#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectCache.h"

#include <cstdint>

class GAArray;

// Holds one form-field dictionary across saves of its document. While a save runs, object
// handles may be replaced, so the cache lets go of its handle when the save begins, remembering
// where the field sits in the catalog's /AcroForm /Fields, and fetches it again from there once
// it is asked after the save. A field that is no top-level entry of /Fields is not found again.
//
// The document's interactive-form operations live here too: adding a field, listing the
// top-level fields, a field's top-level ancestor and /SigFlags.
class GOCachedFieldDict : public GAObjectCache {
public:
    // Keeps the dictionary; registered under its document.
    explicit GOCachedFieldDict(const GADict& fieldDict);
    // A new dictionary (creation kind as for GADict) added to the document's fields.
    GOCachedFieldDict(const GADoc& doc, uint32_t creationKind);
    ~GOCachedFieldDict() override;

    // The field dictionary: while the document saves, the element of /Fields at the remembered
    // position (read at every call); otherwise the held one, fetched again once after a save.
    // Empty when the field is not found again.
    GADict GetDict();
    // The element of /Fields at the remembered position; empty without a position, without a
    // fields array or when the element is no dictionary.
    GADict GetDictAtPosition() const;
    // The catalog's /AcroForm /Fields; empty when /AcroForm is missing or no dictionary.
    // GAExWrongObjectType when an /AcroForm dictionary has no array under /Fields.
    GAArray GetFieldsArray() const;
    // Reads the field's /V dictionary again from the file, so that a value patched in the file
    // during a signed save is seen.
    void ReloadValue();
    int32_t GetPosition() const { return mPosition; }

    // Appends the field dictionary to /AcroForm /Fields, making both (indirect) when missing,
    // and makes the document read its permissions again. Needs the permission to change
    // annotations; an /AcroForm of another kind than a dictionary, or /Fields of another kind
    // than an array, raises GAExWrongObjectType.
    static void AddField(const GADoc& doc, const GADict& fieldDict);
    // The catalog's /AcroForm /Fields: false when either is missing, GAExWrongObjectType when
    // either is of the wrong kind.
    static bool GetFields(const GADoc& doc, GAArray& fields);
    // Whether the dictionary is itself an element of /Fields.
    static bool IsTopLevelField(const GADict& fieldDict);
    // The dictionary itself when it is listed in /Fields or the document has no fields; else
    // its /Parent (one level up only) when that is a dictionary, else itself.
    static GADict GetTopField(const GADict& fieldDict);
    // /AcroForm /SigFlags; 0 when either is missing.
    static int32_t GetSigFlags(const GADoc& doc);
    // Writes /SigFlags (making /AcroForm when missing) and makes the document read its
    // permissions again. Needs the permission to change annotations.
    static void SetSigFlags(const GADoc& doc, int32_t flags);

protected:
    // Leaving the live state, the position of the dictionary in /Fields is remembered and the
    // handle let go; entering it, nothing happens until the dictionary is asked for.
    void ValidityChanged(bool valid) override;

private:
    void Detach();

    GADict mDict;
    int32_t mPosition;
    GADoc mDocument;
};
