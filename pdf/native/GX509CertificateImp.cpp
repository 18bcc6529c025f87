#include "pdf/native/GX509CertificateImp.h"

GX509CertificateImp::~GX509CertificateImp() = default;
