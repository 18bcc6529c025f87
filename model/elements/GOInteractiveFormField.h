#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "pdf/objects/GADict.h"

#include <memory>

class GADoc;
class GOCachedFieldDict;

// A field of the document's interactive form: its dictionary (held so that it is found again
// after a save), its parent field, its type (/FT) and partial name (/T). Shared through
// GSharedObject; a field keeps its parent alive.
//
// Writers need the permission to change annotations and form fields.
class GOInteractiveFormField : public GOObject, public GRefCount, public GNonCopyable {
public:
    static constexpr int32_t kKind = 76;

    // Wraps an existing field dictionary; parent null for a top-level field.
    GOInteractiveFormField(const GADict& fieldDict, GOInteractiveFormField* parent);
    // A new indirect field dictionary in the document, appended to /AcroForm /Fields. With a
    // parent, /Parent names the parent's dictionary, which gets an empty /Kids when it has none
    // (the new field is not put into it here).
    GOInteractiveFormField(const GADoc& doc, GOInteractiveFormField* parent,
                           const GBuffer& fieldType, const GString& partialName);
    ~GOInteractiveFormField() override;

    // Kinds 1 and 76.
    const GOObjectKindSet& GetKindSet() const override;
    // Copies the dictionary into the strategy's target document with its low-level strategy
    // and adds the copy to that document's fields; the answer is a new top-level field of the
    // same class over the copy, owned by the caller.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // VisitObject; a failure goes to the visitor's handler.
    void Process(GOVisitor& visitor) override;

    // The dictionary as the cache finds it now; empty when it is not found again after a save.
    GADict GetDict() const;
    GOInteractiveFormField* GetParent() const { return mParent.Get(); }
    // The bytes of the /FT name; empty when there is none.
    const GBuffer& GetFieldType() const { return mFieldType; }
    const GString& GetPartialName() const { return mPartialName; }
    // The partial names from the top-level field down, joined by "."; a chain of parents that
    // comes back to a field already named stops there.
    GString GetFullName() const;
    // Whether the field has a widget: with /Kids, unless its first kid is itself a top-level
    // field; without, when the dictionary is also the widget's (/Subtype /Widget).
    bool IsWidgetField() const;
    // Reads the /V dictionary again from the file (after a signed save patched it).
    void RefreshValue();

protected:
    // The field of this class over a copied dictionary, without parent.
    virtual GOInteractiveFormField* NewFieldOn(const GADict& fieldDict) const;
    GOCachedFieldDict& GetCache() const { return *mCache; }

private:
    void ReadEntries(const GADict& fieldDict);

    std::unique_ptr<GOCachedFieldDict> mCache;
    GSharedObject<GOInteractiveFormField> mParent;
    GBuffer mFieldType;
    GString mPartialName;
};
