#pragma once

#include "model/native/GODocumentImp.h"

#include <cstdint>

class GADict;
class GODocument;

// Edits the page tree of a document's PDF file: Kids, Count and Parent kept consistent, and
// the tree kept balanced: a node that grows beyond kMaxKids kids hands its last kSplitKids to a
// new sibling. Every walk keeps the nodes it passed, so a tree whose Parent or Kids entries
// loop ends with GAExWrongObjectType instead of running forever.
class GONativeDocumentImp : public GODocumentImp {
public:
    static constexpr int32_t kMaxKids = 10;
    static constexpr int32_t kSplitKids = 5;

    explicit GONativeDocumentImp(GODocument* document) : mDocument(document) {}

    bool RemovePage(GOPage& page) override;
    void InsertPage(int32_t index, GOPage& page) override;
    void InsertNewPage(int32_t index, const GRectBase<double>& mediaBox) override;
    // Nothing happens (false) when either index leads to no page.
    bool MovePage(int32_t destination, int32_t source) override;
    // New blank pages come first, each registered as the copy of its source page; then every
    // entry of the source pages but /Parent and /DPart is deep-copied (so links between the
    // imported pages lead to the new pages), with /Resources, /CropBox and /Rotate taken from
    // the source's tree when the page only inherits them. Labels follow the pages; the layers
    // a page uses are merged (GONativeOCMerge).
    void InsertPages(int32_t index, GODocument& source, int32_t first, int32_t count,
                     bool mergeForms, GADeepCloneStrategy& strategy) override;
    GOBookmark* GetOutlineRoot(bool create) override;
    // A missing /PageLabels is no error.
    void RemovePageLabels() override;
    // A document without labels first gets a tree with the default range (decimal from 1) at
    // page 0. A range starts at the page; the next page starts a range continuing the old
    // numbering; ranges the neighbours continue are merged away again.
    void SetPageLabel(int32_t pageIndex, const GOPageLabel& label) override;
    void Save(const GADocSaveParams& params) override;
    // The field (by full name among the top-level Sig fields) gets a signature value sized for
    // the request's credentials, /SigFlags AppendOnly, and is signed right after the save.
    // Every core failure goes to the request's sink in words; 745 tells of a signed save, 746
    // of a failure after the credentials were loaded. The document is saved exactly once.
    void SaveSigned(const GADocSaveParams& params, GOSigningRequest& request) override;

private:
    GADict Root() const;

    GODocument* mDocument;
};
