#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class QComboBox;

// The checks of the document information entries: which values of an entry are reported, and
// the fix that writes a new value; the dates pane only switches its fix.

class GpevDocumentInfoTitle : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDocumentInfoTitle(GpetProfileItem& item, QWidget* parent);
    ~GpevDocumentInfoTitle() override;
};

class GpevDocumentInfoSubject : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDocumentInfoSubject(GpetProfileItem& item, QWidget* parent);
    ~GpevDocumentInfoSubject() override;
};

class GpevDocumentInfoAuthor : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDocumentInfoAuthor(GpetProfileItem& item, QWidget* parent);
    ~GpevDocumentInfoAuthor() override;
};

class GpevInfoKeyword : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevInfoKeyword(GpetProfileItem& item, QWidget* parent);
    ~GpevInfoKeyword() override;
};

class GpevDocumentInfoProducer : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDocumentInfoProducer(GpetProfileItem& item, QWidget* parent);
    ~GpevDocumentInfoProducer() override;

public slots:
    // The match text is hidden while the check looks for an empty entry.
    void UpdateVisibility();

private:
    QComboBox* mPopup;
    GvvLineEditWithVariable* mMatchText;
};

class GpevDocumentInfoCreator : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDocumentInfoCreator(GpetProfileItem& item, QWidget* parent);
    ~GpevDocumentInfoCreator() override;
};

class GpevDocumentInfoDate : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDocumentInfoDate(GpetProfileItem& item, QWidget* parent);
    ~GpevDocumentInfoDate() override;
};
