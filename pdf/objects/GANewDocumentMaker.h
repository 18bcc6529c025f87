#pragma once

class GADocImp;

// Where new documents (GADoc::CreateNew, the scratch document) come from. The file-backed layer
// installs its maker when it starts; until then, and after it ends, new documents are in-memory
// documents.

// Makes a new document, opened once, not yet counted by any handle.
using GANewDocumentMaker = GADocImp* (*)();
// Null restores the in-memory documents.
void GASetNewDocumentMaker(GANewDocumentMaker maker);
GADocImp* GAMakeNewDocument();
// An in-memory document whatever maker is installed, opened once, not yet counted by any handle:
// for callers that need objects without a file behind them.
GADocImp* GAMakeInMemoryDocument();
