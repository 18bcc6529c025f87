#include "model/content/GONamedClipboard.h"

#include "model/GOCloneStrategy.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"

namespace {
constexpr uint32_t kClipboardSlots = 1024;

bool ClipboardObjectHasKind(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}
} // namespace

GONamedClipboard::GONamedClipboard(bool untitledNames)
    : GONamesRegistry(untitledNames), mEntries(5), mXObjectCache(5) {
    for (uint32_t id = 1; id <= kClipboardSlots; ++id)
        AddFreeId(id);
}

GONamedClipboard::~GONamedClipboard() {
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1))
        delete mEntries.ValueAt(i);
}

void GONamedClipboard::Store(ObjectList& objects, uint32_t id) {
    const int32_t key = static_cast<int32_t>(id);
    auto taken = std::make_unique<ObjectList>(std::move(objects));
    objects.clear();
    // Id 0 is no id (a copy that found every id in use): nothing is kept under it.
    if (id == 0)
        return;
    if (ObjectList** stored = mEntries.Find(key)) {
        delete *stored;
        *stored = taken.release();
    } else {
        mEntries.Set(key, taken.get());
        taken.release();
    }
    mXObjectCache.Remove(key);
}

void GONamedClipboard::GetObjects(ObjectList& out, uint32_t id, GOCloneStrategy& strategy) const {
    out.clear();
    ObjectList* const* stored = mEntries.Find(static_cast<int32_t>(id));
    if (!stored)
        return;
    for (const std::unique_ptr<GOContentObject>& object : **stored) {
        std::unique_ptr<GOObject> clone = object->Clone(strategy);
        auto* contentObject = dynamic_cast<GOContentObject*>(clone.get());
        if (contentObject == nullptr)
            continue;
        clone.release();
        out.emplace_back(contentObject);
    }
}

void GONamedClipboard::CacheResourceOf(uint32_t id, const GOXObject& element) {
    if (GOResource* resource = element.GetResource())
        mXObjectCache.Set(static_cast<int32_t>(id), GSharedObject<GOResource>(resource));
}

void GONamedClipboard::GetAsXObject(std::unique_ptr<GOXObject>& out, uint32_t id,
                                    GOCloneStrategy& strategy) {
    out.reset();
    const int32_t key = static_cast<int32_t>(id);
    ObjectList* const* entry = mEntries.Find(key);
    const bool singleXObject = entry && (*entry)->size() == 1 &&
                               (ClipboardObjectHasKind(*(**entry)[0], GOForm::kKind) ||
                                ClipboardObjectHasKind(*(**entry)[0], GOImage::kKind));
    // A single stored XObject is placed where it was: every paste is a copy of the element,
    // its matrix included, referring to the resource the strategy keeps for it. A bare element
    // made from the cached resource would lose that placement after the first paste.
    if (singleXObject && mXObjectCache.Find(key)) {
        std::unique_ptr<GOObject> clone = (**entry)[0]->Clone(strategy);
        if (auto* element = dynamic_cast<GOXObject*>(clone.get())) {
            clone.release();
            out.reset(element);
        }
        return;
    }
    if (const GSharedObject<GOResource>* cached = mXObjectCache.Find(key)) {
        GOResource* clone = strategy.CloneResource(cached->Get());
        if (auto* image = dynamic_cast<GOImageResource*>(clone);
            image && ClipboardObjectHasKind(*clone, GOImageResource::kKind)) {
            out = std::make_unique<GOImage>(image);
        } else if (auto* form = dynamic_cast<GOFormResource*>(clone)) {
            out = std::make_unique<GOForm>(form);
        } else if (clone != nullptr) {
            // Nothing took the clone: hand it to a counted holder so that it is freed.
            GSharedObject<GOResource> drop(clone);
        }
        return;
    }
    ObjectList* const* stored = mEntries.Find(key);
    if (!stored || (*stored)->empty())
        return;
    const ObjectList& objects = **stored;
    if (objects.size() == 1 && (ClipboardObjectHasKind(*objects[0], GOForm::kKind) ||
                                ClipboardObjectHasKind(*objects[0], GOImage::kKind))) {
        std::unique_ptr<GOObject> clone = objects[0]->Clone(strategy);
        if (auto* element = dynamic_cast<GOXObject*>(clone.get())) {
            clone.release();
            out.reset(element);
        }
    } else {
        GODocument* document = GOContextStack::CurrentDocument();
        if (document == nullptr)
            return;
        std::vector<GOContentObject*> sources;
        sources.reserve(objects.size());
        for (const std::unique_ptr<GOContentObject>& object : objects)
            sources.push_back(object.get());
        auto form = std::make_unique<GOForm>(*document, sources, strategy);
        // Written at once, so that every paste refers to one stream with its own resources.
        form->MakeUnique(true, true);
        out = std::move(form);
    }
    if (out)
        CacheResourceOf(id, *out);
}
