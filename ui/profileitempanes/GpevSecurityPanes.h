#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

// The security checks: one pane per document permission (a popup "allowed" / "not allowed")
// and the pane that chooses the kinds of encryption reported. None has a fix.

class GpevSecurityPrinting : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevSecurityPrinting(GpetProfileItem& item, QWidget* parent);
    ~GpevSecurityPrinting() override;
};

class GpevHighResolutionPrinting : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevHighResolutionPrinting(GpetProfileItem& item, QWidget* parent);
    ~GpevHighResolutionPrinting() override;
};

class GpevCopyExtractContent : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevCopyExtractContent(GpetProfileItem& item, QWidget* parent);
    ~GpevCopyExtractContent() override;
};

class GpevContentAccessibility : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevContentAccessibility(GpetProfileItem& item, QWidget* parent);
    ~GpevContentAccessibility() override;
};

class GpevSecurityEditingContent : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevSecurityEditingContent(GpetProfileItem& item, QWidget* parent);
    ~GpevSecurityEditingContent() override;
};

class GpevSecurityFillingFormFields : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevSecurityFillingFormFields(GpetProfileItem& item, QWidget* parent);
    ~GpevSecurityFillingFormFields() override;
};

class GpevSecurityDocAssembly : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevSecurityDocAssembly(GpetProfileItem& item, QWidget* parent);
    ~GpevSecurityDocAssembly() override;
};

// Six check boxes, one per kind of encryption (or none, or any) that is reported.
class GpevSecurityUsage : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevSecurityUsage(GpetProfileItem& item, QWidget* parent);
    ~GpevSecurityUsage() override;
};
