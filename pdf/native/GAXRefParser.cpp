/*
 * Takes the file and header offset from the table once, at construction, for derived parsers.
 */
#include "pdf/native/GAXRefParser.h"

#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GAXRefOriginal.h"

GAXRefParser::GAXRefParser(GAXRefOriginal& xref)
    : mFile(xref.GetFile()), mXRef(&xref), mHeaderOffset(xref.GetHeaderOffset()) {}

GAXRefParser::~GAXRefParser() = default;
