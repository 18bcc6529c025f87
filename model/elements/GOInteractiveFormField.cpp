/*
 * Presents a form field's dictionary as an object with a type, a partial name and a parent, either
 * read from an existing dictionary or written into a new one. The dictionary is held by mCache,
 * while type and partial name are copies taken at construction. GetFullName climbs the parents to
 * build the dotted name. Making a new field and cloning one both require the change permission on
 * the receiving document before anything is written to it.
 */
#include "model/elements/GOInteractiveFormField.h"

#include "core/containers/GSet.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategy.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/native/GOCachedFieldDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <vector>

namespace {

// The permission to change annotations and form fields.
constexpr uint32_t kFormFieldChangePermission = 8;

// Checked before the new field's dictionary is made, so that a refused field leaves nothing.
const GADoc& FormFieldPermitted(const GADoc& doc) {
    GODocument::RequireDocPermission(doc, kFormFieldChangePermission);
    return doc;
}

} // namespace

GOInteractiveFormField::GOInteractiveFormField(const GADict& fieldDict,
                                               GOInteractiveFormField* parent)
    : mCache(std::make_unique<GOCachedFieldDict>(fieldDict)), mParent(parent) {
    ReadEntries(fieldDict);
}

GOInteractiveFormField::GOInteractiveFormField(const GADoc& doc, GOInteractiveFormField* parent,
                                               const GBuffer& fieldType, const GString& partialName)
    : mCache(std::make_unique<GOCachedFieldDict>(FormFieldPermitted(doc),
                                                 GAObjectImp::kCreateIndirect)),
      mParent(parent), mFieldType(fieldType), mPartialName(partialName) {
    const GADict dict = mCache->GetDict();
    // A parent without a valid dictionary is treated like none here: no Parent entry is written,
    // though mParent still points to it.
    const GADict parentDict = parent != nullptr ? parent->GetDict() : GADict();
    if (parentDict.IsValid()) {
        dict.Put("Parent", parentDict);
        // An existing Kids array is kept, since a new one would cut off the parent's other
        // children.
        if (!parentDict.HasKey("Kids"))
            parentDict.Put("Kids", GAArray(doc, GAObjectImp::kCreateIndirect));
    }
    dict.Put("FT", GAName(doc, fieldType, GAObjectImp::kCreateDirect));
    dict.Put("T", GAString(doc, partialName, GAObjectImp::kCreateDirect));
}

GOInteractiveFormField::~GOInteractiveFormField() {
    // Name, type and parent are let go before the cache, whatever order the class declares them
    // in.
    mPartialName = GString();
    mFieldType = GBuffer();
    mParent = nullptr;
    mCache.reset();
}

void GOInteractiveFormField::ReadEntries(const GADict& fieldDict) {
    // An FT that is missing or not a name leaves mFieldType empty; the parent's type is not
    // consulted.
    const GAObject type = fieldDict.Get("FT");
    if (type.GetType() == GAObjectImp::kName)
        GAName(type).GetValue(mFieldType);
    fieldDict.TryGetText("T", mPartialName);
}

const GOObjectKindSet& GOInteractiveFormField::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet(1) | GOObjectKindSet(kKind);
    return kinds;
}

// The caller owns the result. It has no parent, so a clone of Address.City answers just City as
// its full name.
GOInteractiveFormField* GOInteractiveFormField::NewFieldOn(const GADict& fieldDict) const {
    return new GOInteractiveFormField(fieldDict, nullptr);
}

std::unique_ptr<GOObject> GOInteractiveFormField::Clone(GOCloneStrategy& strategy) const {
    const GADoc& target = strategy.GetTargetDoc();
    GODocument::RequireDocPermission(target, kFormFieldChangePermission);
    GAObject copy = GetDict();
    if (!copy.IsValid())
        return nullptr;
    if (strategy.GetLowLevelStrategy() != nullptr)
        copy.Clone(*strategy.GetLowLevelStrategy(), target);
    else
        copy.MoveToDoc(target, false);
    const GADict copied(copy);
    // The copied dictionary joins the target's fields before it is wrapped, so the caller need not
    // add it.
    GOCachedFieldDict::AddField(target, copied);
    return std::unique_ptr<GOObject>(NewFieldOn(copied));
}

void GOInteractiveFormField::Process(GOVisitor& visitor) {
    try {
        visitor.VisitObject(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

GADict GOInteractiveFormField::GetDict() const {
    return mCache->GetDict();
}

GString GOInteractiveFormField::GetFullName() const {
    // The parents come from the file's /Parent chains: a field met again (or a dictionary met
    // again under another field object) ends the walk instead of naming it without end.
    std::vector<const GOInteractiveFormField*> chain;
    GSet<const GOInteractiveFormField*> seenFields(5);
    GSet<GAObjectImp*> seenDicts(5);
    for (const GOInteractiveFormField* field = this; field != nullptr; field = field->GetParent()) {
        if (seenFields.Contains(field))
            break;
        seenFields.Add(field);
        const GADict dict = field->GetDict();
        // A field without a dictionary still adds its name; only seenFields can recognise it when
        // it comes round again.
        if (dict.IsValid()) {
            if (seenDicts.Contains(dict.GetImp()))
                break;
            seenDicts.Add(dict.GetImp());
        }
        chain.push_back(field);
    }
    GString name;
    // The chain was gathered from this field upwards, so it is read backwards to put the outermost
    // name first. An empty partial name keeps its dot: form, empty, city gives form..city.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            name += GString(".");
        name += (*it)->GetPartialName();
    }
    return name;
}

bool GOInteractiveFormField::IsWidgetField() const {
    const GADict dict = GetDict();
    if (!dict.IsValid())
        return false;
    // Kids can be child fields or the field's widgets, and the first one decides for all. If it
    // appears in the document's field list the answer is false; if it is null or not listed, the
    // answer is true.
    if (dict.HasKey("Kids")) {
        const GAObject first = dict.GetArray("Kids").Get(0);
        GAArray fields;
        if (!first.IsNull() && GOCachedFieldDict::GetFields(dict.GetDoc(), fields)) {
            const int32_t count = fields.GetCount();
            for (int32_t i = 0; i < count; ++i) {
                if (fields.Get(i) == first)
                    return false;
            }
        }
        return true;
    }
    // Without Kids, a field may share one dictionary with its only widget, which the Subtype
    // shows.
    const GAObject subtype = dict.Get("Subtype");
    return subtype.GetType() == GAObjectImp::kName && GAName(subtype).EqualsChars("Widget");
}

void GOInteractiveFormField::RefreshValue() {
    // Only the cached value is reloaded; mFieldType and mPartialName keep what they held.
    mCache->ReloadValue();
}
