#pragma once

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"

// Sent (signal 704) before a save touches any file: the document and the options the save will
// use. The options never carry the passwords: receivers may keep or log the message.
struct GADocWillSaveMessage {
    GADoc mDoc;
    GADocSaveParams mParams;
};
