#pragma once

class GADict;
class GAObject;
class GPathName;
class GString;

// A file specification dictionary: its Type is the name Filespec or F. A dictionary without
// Type is none.
bool IsFileSpecDict(const GADict& dict);

// A stream dictionary whose data lives in another file: its F is a dictionary with no Type or
// Type Filespec, holding at least one of F, DOS, Mac and Unix, each present one a string. A
// plain string F does not make a stream external here.
bool IsExternalStream(const GADict& streamDict);

// The file a file specification names for the stream data of a document in folder. False for an
// embedded file (EF), a specification with a file system (FS), one without a usable name for
// this platform (F, or else "Unix"), and a name that cannot be read safely.
bool ResolveExternalFile(const GAObject& fileSpec, const GPathName& folder, GPathName& path);

// The path of a file-specification text under fileSystem (0 none, 1 URL, 2 another). Only names
// relative to the document's folder are taken, without "..", and a file that a link or the
// name would place outside the folder is not answered: path then stays empty. False when the
// text is empty, absolute or under a file system; true otherwise, also when no file was found
// (the caller tests the path).
bool ResolveFileSpecPath(const GString& text, int fileSystem, const GPathName& folder,
                         GPathName& path);
