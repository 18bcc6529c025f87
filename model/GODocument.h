#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSignal.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "model/GOObject.h"
#include "model/GOPageBoxFallbacks.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/native/GADocPageMessages.h"
#include "pdf/native/GADocWillSaveMessage.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GAArray;
class GADeepCloneStrategy;
class GADict;
class GADocSaveParams;
class GBuffer;
class GName;
class GOPageTreeIndex;
class GOXMPMetadata;
class GString;

class GODPartTree;
class GODocumentImp;
class GONumberTree;
class GOOCProperties;
class GOOutputIntent;
class GOPageLabel;
class GOSigningRequest;
template <typename T>
class GTable;
class GOPage;
class GOPageOrderMap;

// The model document: wraps one low-level document and hands out its pages, built once and
// kept in a cache that the low-level document's signals keep coherent. Page indices come in two
// spaces: file indices count pages in page-tree order; visible indices are what callers use and
// equal the file indices unless a page-order map is installed.
//
// Signals sent: 301 to 306 (GODocumentPageMessage), 307, 308 and 316 (the document), 317
// (GODocumentSaveMessage), 318 and 319 (GODocumentMoveMessage).
//
// Descriptive metadata lives twice, in /Info and in the catalog's XMP packet. Writes go to the
// object factory's XMP object of the document, which the document observes (priority 0) so that
// both places agree whenever that object is serialised; reads of XMP values use a packet parsed
// from the catalog's /Metadata and parsed again only when /Metadata changes. Which place wins
// when they disagree is the metadata priority: 1 undetermined, 0 /Info, 2 XMP.
class GODocument : public GOObject,
                   public GReceiver<GADoc>,
                   public GReceiver<GADocWillSaveMessage>,
                   public GReceiver<GADocDidSaveMessage>,
                   public GReceiver<GADocInsertPagesMessage>,
                   public GReceiver<GADocDeletePagesMessage>,
                   public GReceiver<GADocDidChangePagesMessage>,
                   public GReceiver<GADocReplacePagesMessage>,
                   public GReceiver<GADocMovePagesMessage>,
                   public GObserverT<> {
public:
    // The reading direction of the pages, as /ViewerPreferences /Direction gives it.
    enum Binding : int32_t {
        kLeftToRight = 1,
        kRightToLeft = 2,
    };

    // Wraps the document; with `open` it holds one more use of it, ended at destruction.
    GODocument(const GADoc& doc, bool open);
    // Opens the file (empty password).
    explicit GODocument(const GPathName& path);
    GODocument(const GPathName& path, const GBuffer& password);
    // With `open`, a new document (file-backed, temporary) with a complete catalog and file
    // type 1; without, no low-level document at all.
    explicit GODocument(bool open);
    GODocument(const GODocument&) = delete;
    GODocument& operator=(const GODocument&) = delete;
    ~GODocument() override;

    // Kind 2.
    const GOObjectKindSet& GetKindSet() const override;
    // Documents are not copied: null.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;

    const GADoc& GetPDFDoc() const { return mDoc; }
    GPathName GetPathName() const;
    FileTypeEntry* GetFileType() const;
    void SetFileType(FileTypeEntry* fileType);
    void GetPDFVersion(int32_t& major, int32_t& minor) const;
    // Sets the version numbers as they are.
    void SetPDFVersion(int32_t major, int32_t minor);
    // The version fixes' change: the catalog's Extensions go in any case; the version is set
    // when it differs, and with strict also when the file header's or the catalog's major
    // version disagrees with the major asked for, in which case the header is rewritten at the
    // next save. Every outcome is reported to the version hook. True when anything changed.
    bool SetPDFVersion(int32_t major, int32_t minor, bool strict);
    void GetFileIDs(GBuffer& first, GBuffer& second) const;
    // Asks the next save for new file identifiers (both parts); kept until that save.
    void RequestNewFileIDs();
    bool IsNewFileIDRequested() const;
    bool IsLinearized() const;
    bool WasRepaired() const;

    // Passes with permission bit 0x100 or every bit of the mask; else GOSimpleException
    // 1122100 + ((mask >> 3) & 1).
    void RequirePermission(uint32_t mask) const;
    // The same test on the permissions of a low-level document.
    static void RequireDocPermission(const GADoc& doc, uint32_t mask);

    // Empties the caches; with `forget` the object factory drops the document's resources too.
    void ClearCaches(bool forget);
    void SetSavePath(const GPathName& path);
    // Saves to the save path (cleared whatever happens) or in place; with a signing request
    // pending, signed (the request is dropped whatever happens).
    void Save(const GADocSaveParams* params);
    // Held until the next save, replacing one still pending; null drops it.
    void SetSigningRequest(std::unique_ptr<GOSigningRequest> request);
    bool HasSigningRequest() const { return mSigningRequest != nullptr; }

    // The document-part tree of /DPartRoot, read on first use and kept until ClearCaches;
    // null when the catalog has none. A malformed tree raises GAExWrongObjectType and is not
    // kept.
    GSharedObject<GODPartTree> GetDPartTree();

    // Releases the tree, taking /DPart out of the pages of the root's range and /DPartRoot out
    // of the catalog. Needs permission 4.
    void RemoveDPartTree();
    // The XMP GTS_PDFVTVersion is exactly "PDF/VT-1" or "PDF/VT-2".
    bool IsPDFVT();
    // Managed metadata (/DPM /GTS_Managed) of every part whose flag is clear becomes suspect
    // (/DPM /GTS_Suspect).
    void MarkDPartsSuspect();

    // Output intents of the catalog. Objects handed out are owned by the document and kept,
    // one per dictionary, until ClearCaches or the entry is replaced or removed. Every change
    // needs permission 4; before one, /OutputIntents becomes a direct array of the catalog's
    // own (an indirect array is copied, never changed).
    uint32_t GetOutputIntentCount() const;
    // Null for anything but a dictionary and on a failure of the object layer.
    GOOutputIntent* GetOutputIntent(const GAObject& dict);
    // One entry per element, null for elements that are no dictionary; appended.
    void GetOutputIntents(GTable<GOOutputIntent*>& intents);
    // A new indirect /Type /OutputIntent dictionary appended to the array.
    GOOutputIntent* CreateOutputIntent();
    // Ownership of the intent passes to the document.
    void AddOutputIntent(GOOutputIntent* intent);
    // Past the end the array is padded with nulls; the replaced element's object is dropped.
    void SetOutputIntent(uint32_t index, GOOutputIntent* intent);
    // Both send 316 when something was removed.
    void RemoveOutputIntent(uint32_t index);
    // True when the catalog had /OutputIntents; the cache is emptied in any case.
    bool RemoveAllOutputIntents();

    // ---- Catalog and viewer properties. Setters need permission 4 (GOSimpleException
    // 1122100). Codes:
    // page layout 0 none, 1 SinglePage, 2 OneColumn, 3 TwoPageLeft, 4 TwoColumnLeft,
    // 5 TwoPageRight, 6 TwoColumnRight; page mode 0 UseNone, 1 UseOutlines, 2 UseThumbs,
    // 3 UseAttachments, 4 UseOC; viewer flags 0 HideToolbar, 1 HideMenubar, 2 HideWindowUI,
    // 3 FitWindow, 4 CenterWindow, 5 DisplayDocTitle; open-action fit kinds 0 XYZ without zoom,
    // 1 XYZ with zoom, 2 Fit, 3 FitH, 4 FitV, 5 FitR, 6 FitB, 7 FitBH, 8 FitBV (-32768 stands
    // for an unchanged operand).
    int32_t GetPageLayout() const;
    void SetPageLayout(int32_t code);
    // In full-screen mode the mode to leave it for (/NonFullScreenPageMode).
    int32_t GetPageMode() const;
    void SetPageMode(int32_t code);
    bool IsFullScreen() const;
    void SetFullScreen(bool on);
    bool GetViewerPreference(int32_t flag) const;
    void SetViewerPreference(int32_t flag, bool on);
    Binding GetPageDirection() const;
    // True when something was written.
    bool SetPageDirection(Binding binding);
    // The page's label text, fit kind and zoom (percent) of a /GoTo open action; false for an
    // action that cannot be understood or is no /GoTo. Without /OpenAction: true, page 0, kind
    // 0, zoom 100.
    bool GetOpenAction(GString& labelText, int32_t& fitKind, double& zoom);
    // The page is found by its label text, else by its number (from 1). Kind 0 on the first
    // page removes /OpenAction (true when there was one). A page not found writes the first
    // page and answers false; without pages nothing is written and the answer is false.
    bool SetOpenAction(const GString& labelText, int32_t fitKind, double zoom);
    bool HasPageLabels() const;
    // The label of the page from the range that governs it; left unchanged when none does.
    void ReadPageLabels(int32_t pageIndex, GOPageLabel& label) const;
    // The range of the tree's keys holding the index; the last range ends at 2147483647.
    static bool FindPageLabelRange(const GONumberTree& tree, int32_t pageIndex, int32_t& first,
                                   int32_t& last);
    // Both need permission 4. The page carries the label afterwards and the pages after it
    // keep theirs; a document without labels first gets the default range (decimal from 1).
    void SetPageLabel(int32_t pageIndex, const GOPageLabel& label);
    void RemovePageLabels();
    // Requirement handler names 0 "OCInteract" to 24 "Encryption"; other codes leave the
    // name as it was.
    static void GetRequirementName(int32_t code, GBuffer& name);
    bool HasRequirement(int32_t code) const;
    void SetRequirement(int32_t code, bool on);
    void RemoveOutlines();
    // The document's optional content, kept until ClearCaches; with create made (and written
    // into the catalog) when there is none. Borrowed.
    GOOCProperties* LoadOptionalContent(bool create);
    GOOCProperties* GetOptionalContent();

    // ---- Document information and XMP. Keys are the /Info key names (GOInfoKeys.h).

    // The factory's XMP object of the document, read when not cached (then the priority is
    // determined); with create an empty one when the document has none. Borrowed.
    GOXMPMetadata* GetXMPMetadata(bool create);
    // The catalog's packet as last parsed, parsed again when /Metadata changed; null without a
    // readable /Metadata stream. Owned by the document.
    GOXMPMetadata* LoadXMPMetadata();
    // Writes the factory's XMP object (when there is one) into the catalog; GOSimpleException
    // 1119500 when the packet could not be written.
    void SaveXMPMetadata();
    // XMP MetadataDate (else ModifyDate) against /Info ModDate, both from 1 January 1980
    // 12:00:00 on: /Info wins only when its date is later.
    void DetermineMetadataPriority();
    int32_t GetMetadataPriority() const { return mMetadataPriority; }
    // Set when a caller sets ModDate.
    bool IsModDateSet() const { return mModDateSet; }

    // /Info string values as text; false (empty) when there is none.
    bool ReadInfoValues(const GName& key, GString& text);
    GString GetInfoValues(const GName& key);
    // XMP values of the parsed packet; lists joined. Results 0, 1 or 2.
    int32_t ReadXMPValues(const GName& key, GString& text);
    GString GetXMPValues(const GName& key);
    int32_t GetXMPValueList(const GName& key, GTable<GString>& list);
    // The value from the authoritative place, the other filling in.
    GString GetDocumentInfo(const GName& key);
    void WriteInfoValue(const GName& key, const GString& text);
    void SetXMPValue(const GName& key, const GString& text);
    // Both places, then the XMP object is saved; GOSimpleException 1122100 without permission
    // to change the document.
    void SetDocumentInfo(const GName& key, const GString& text);
    // Both places; true when /Info had the key (else the last XMP deletion's answer).
    bool RemoveXMPValue(const GName& key);

    // Trapped codes: 1 not set (absent or any other value), 2 True, 3 False.
    bool ReadInfoTrappedText(GBuffer& bytes);
    bool ReadInfoTrapped(int32_t& code);
    int32_t GetInfoTrapped();
    int32_t ReadXMPTrapped(int32_t& code);
    int32_t GetXMPTrapped();
    int32_t GetTrapped();
    void SetTrapped(int32_t code);

    // Brings /Info and XMP into agreement key by key; tolerant mode skips a failed write. Unless
    // the author list is kept, only its first author stays. True when something was written.
    bool SyncInfoAndXMP(bool tolerant, bool keepAuthorList);
    // SyncInfoAndXMP (strict), saving the XMP object when something changed.
    bool SynchronizeMetadata(bool keepAuthorList);
    // Before the factory's XMP object is serialised (code 11): MetadataDate, then a tolerant
    // synchronisation keeping the author list. Notifications raised meanwhile do nothing.
    void OnXMPChanged(GSubjectT<>* subject, int32_t code);
    // An empty packet written into the catalog; the factory's object and the cache dropped.
    void EraseXMPMetadata();

    void Update(GSubjectT<>* subject, int32_t hint) override;

    const GOPageBoxFallbacks& GetPageBoxFallbacks() const { return mFallbacks; }
    void SetPageBoxFallbacks(const GOPageBoxFallbacks& fallbacks) { mFallbacks = fallbacks; }

    // Pages.
    void SetPageOrderMap(GOPageOrderMap* map) { mOrderMap = map; }
    int32_t MapPageIndex(int32_t visibleIndex) const;
    int32_t UnmapPageIndex(int32_t fileIndex) const;
    void ReadPageCount();
    // Visible pages; -1 when the count cannot be read.
    int32_t GetPageCount();
    // Never null: GOSimpleException 1119000 when there is no such page.
    GSharedObject<GOPage> GetPage(int32_t visibleIndex);
    // A new page object for the file index, or null; GAExWrongObjectType for a leaf that is no
    // page and for a tree that loops.
    GSharedObject<GOPage> FindPage(int32_t fileIndex);
    // The page a destination (an array, a name or a string naming one) leads to, or null; the
    // page found is cached under its index.
    GSharedObject<GOPage> GetDestinationPage(const GAObject& destination);
    // Pages before the node in the tree, counted through /Parent.
    static uint32_t CountPagesBefore(const GADict& node);
    // The value under the key in a name tree, or the null object.
    static GAObject LookupNameTree(const GADict& root, const GBuffer& key);
    void DeletePage(int32_t visibleIndex);
    void InsertPage(int32_t visibleIndex, const GSharedObject<GOPage>& page);
    void InsertNewPage(int32_t visibleIndex, const GRectBase<double>& mediaBox);
    // Makes page visibleIndex + 1 a copy of page visibleIndex: the source writes its changed
    // content back, the copy drops what it had loaded, every entry of the source dictionary but
    // /Parent, /Resources and /Annots is copied deep (references to the source page lead to the
    // copy), and the copy gets resources of its own whose entries are shallow copies of the
    // source's. The copy has no annotations.
    void CopyPageToFollowing(int32_t visibleIndex);
    void MovePage(int32_t target, int32_t source);
    // Copies `count` pages of the source from `first` in before the visible index (cut at the
    // source's last page), with the source's labels and the layers the pages use; with
    // copyFormFields the source's form fields join this document's. Needs permission 0x20 or
    // 0x100 (GOSimpleException 1122100); sends 712 before and 713 after on the low-level
    // signals; any failure on the way is GOSimpleException 1119001, the pages made so far
    // staying in the document.
    void InsertPages(int32_t visibleIndex, GODocument& source, int32_t first, int32_t count,
                     bool copyFormFields, GADeepCloneStrategy& strategy);
    // Pinned pages survive purges of the cache.
    void PinPage(int32_t fileIndex);
    void UnpinPage(int32_t fileIndex);
    // Drops the cached pages that nobody else holds and that are not pinned.
    void PurgePageCache();
    // Moves /Resources, /MediaBox, /CropBox and /Rotate of the tree's nodes into the pages;
    // once per document.
    void PushDownInheritedAttributes();
    void CompleteCatalog();

    // Diagnostics for tests.
    int32_t GetCachedPageCount() const { return static_cast<int32_t>(mPageCache.size()); }
    GOPage* GetCachedPage(int32_t fileIndex) const;
    const std::vector<int32_t>& GetPinnedPages() const { return mPinned; }

    // The process-wide scratch document, null outside the model's start and end.
    static GODocument* ScratchDocument();
    // Deletes the installed one and installs this one.
    static void SetScratchDocument(GODocument* document);
    // Live model documents on the low-level document.
    static int32_t GetRegisteredCount(const GADoc& doc);

    void Receive(int32_t id, const GADoc& message) override;
    void Receive(int32_t id, const GADocWillSaveMessage& message) override;
    void Receive(int32_t id, const GADocDidSaveMessage& message) override;
    void Receive(int32_t id, const GADocInsertPagesMessage& message) override;
    void Receive(int32_t id, const GADocDeletePagesMessage& message) override;
    void Receive(int32_t id, const GADocDidChangePagesMessage& message) override;
    void Receive(int32_t id, const GADocReplacePagesMessage& message) override;
    void Receive(int32_t id, const GADocMovePagesMessage& message) override;

private:
    void Construct();
    void ConnectReceivers();
    void RegisterDocument();
    // True when this was the last model document on its low-level document.
    bool UnregisterDocument();
    bool IsOwnDoc(const GADoc& doc) const;
    void EmitWillChange();
    void EmitDidChange();
    void EmitPage(int32_t id, int32_t index);
    void RequirePageTreePermission(uint32_t anyOf) const;
    int32_t InsertionPosition(int32_t visibleIndex) const;
    // Rebuilds the cache and the pinned pages under new indices; a page mapped to -1 leaves.
    template <class Remap>
    void Reindex(Remap remap);
    void ReleaseCachedPage(std::map<int32_t, GSharedObject<GOPage>>::iterator entry);
    bool HasLowLevelDoc() const;
    void AttachToXMP(GOXMPMetadata& xmp);
    void DetachFromXMP();
    // The XMP object to write into (created when needed); GOSimpleException 1119500 when the
    // model has none to give.
    GOXMPMetadata& RequireXMPMetadata();
    void ClearXMPCache();
    // A priority of 1 decided: by the dates with a parsed packet, else /Info.
    void ResolveMetadataPriority();
    // The dates a save writes: ModDate and MetadataDate (and GTS_PDFVTModDate for PDF/VT).
    void UpdateDatesForSave();
    // Step of a save: parts of a PDF 2.x or PDF/VT document have their managed metadata made
    // suspect; a failure leaves them as they are.
    void MarkDPartsSuspectForSave();
    void ReadOptionalContent(bool create);
    void DropOptionalContent();
    void ClearOutputIntentCache();
    void DropOutputIntent(GAObjectImp* key);
    void CacheOutputIntent(GOOutputIntent* intent);
    // /OutputIntents as a direct array of the catalog's own, made when missing.
    GAArray PrivateOutputIntents();
    // The label text of a page: the default label (decimal, page number) read through the
    // page labels.
    GString PageLabelText(int32_t pageIndex) const;

    std::unique_ptr<GODocumentImp> mImp;
    GADoc mDoc;
    int32_t mPageCount;
    bool mOpen;
    GOPageOrderMap* mOrderMap;
    std::map<int32_t, GSharedObject<GOPage>> mPageCache;
    // Page counts of wide /Kids arrays; emptied whenever the page count is read again.
    std::unique_ptr<GOPageTreeIndex> mTreeIndex;
    std::vector<int32_t> mPinned;
    bool mOwnInsertion;
    bool mAttributesPushedDown;
    std::unique_ptr<GPathName> mSavePath;
    std::unique_ptr<GOSigningRequest> mSigningRequest;
    bool mModDateSet;
    int32_t mMetadataPriority;
    // Set while OnXMPChanged runs or the document writes a packet it must not react to.
    bool mInXMPChange;
    // The catalog's /Metadata object as parsed the last time, and what it parsed into.
    GAObject mXMPStream;
    std::unique_ptr<GOXMPMetadata> mXMPParsed;
    GOPageBoxFallbacks mFallbacks;
    GSharedObject<GODPartTree> mDPartTree;
    GOOCProperties* mOptionalContent = nullptr;
    bool mOptionalContentNotOwned = false;
    struct OutputIntentEntry {
        GAObject mKey; // holds the dictionary, so that its address is not reused while cached
        std::unique_ptr<GOOutputIntent> mIntent;
    };
    std::map<GAObjectImp*, OutputIntentEntry> mOutputIntents;
};
