#pragma once

#include <openssl/types.h>

class GInStream;
class GOutStream;

// OpenSSL BIOs over the foundation's streams, so that OpenSSL reads content and writes output
// without a copy in memory. The methods are made once by the certificate layer's start.
bool CreateStreamBIOMethods();
void FreeStreamBIOMethods();

// A source BIO reading the stream from where it stands; the stream is borrowed and must outlive
// the BIO. Null when the methods are missing or OpenSSL has no memory.
BIO* NewInStreamBIO(GInStream* stream);
// A sink BIO writing into the borrowed stream.
BIO* NewOutStreamBIO(GOutStream* stream);
