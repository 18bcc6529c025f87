#pragma once

#include <cstdint>

class GADocSaveParams;
class GODocument;
class GOPage;

// The messages of the model's document and page signals. Receivers get them at once; a signal
// with delayed receivers queues a copy.

// 301 to 306: a page index of the document (visible for 301 to 304, file for 305 and 306);
// 321: the annotations of the page at that (visible) index were refreshed.
struct GODocumentPageMessage {
    GODocument* mDocument;
    int32_t mIndex;
};

// 318 and 319: a page moved from source to target (visible indices).
struct GODocumentMoveMessage {
    GODocument* mDocument;
    int32_t mTarget;
    int32_t mSource;
};

// 317: a save of the document begins with these options.
struct GODocumentSaveMessage {
    GODocument* mDocument;
    const GADocSaveParams* mParams;
};

// 311: a box of the page changed.
struct GOPageBoxMessage {
    GOPage* mPage;
    int32_t mBoxCode;
};

// 307, 308 and 316 send the document itself (GSignal<GODocument*>); 309, 310, 314 and 320 the
// page (GSignal<GOPage*>).
enum GODocumentSignal : int32_t {
    kDocumentWillDeletePage = 301,
    kDocumentDidDeletePage = 302,
    kDocumentWillInsertPage = 303,
    kDocumentDidInsertPage = 304,
    kDocumentWillChangePage = 305,
    kDocumentDidChangePage = 306,
    kDocumentWillChange = 307,
    kDocumentDidChange = 308,
    kPageContentCommitted = 309,
    kPageContentWritten = 310,
    kPageBoxChanged = 311,
    kPageWillBeReleased = 314,
    kDocumentOutputIntentsRemoved = 316,
    kPageOutputIntentsRemoved = 320,
    kDocumentWillSave = 317,
    kDocumentWillMovePage = 318,
    kDocumentDidMovePage = 319,
    kPageAnnotationsRefreshed = 321,
};
