#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class QComboBox;

// The checks of whole-document properties: binding, encoding, object streams, compression,
// damage and Fast Web View.

class GpevBinding : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevBinding(GpetProfileItem& item, QWidget* parent);
    ~GpevBinding() override;

public slots:
    // The fix names the binding opposite to the one checked.
    void UpdateBinding();

private:
    QComboBox* mPopup;
    GvvCheckBoxWithVariable* mFixBox;
};

class GpevDocumentEncoding : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDocumentEncoding(GpetProfileItem& item, QWidget* parent);
    ~GpevDocumentEncoding() override;

public slots:
    // The fix text and both tool tips follow the encoding checked.
    void UpdateEncoding();

private:
    QComboBox* mPopup;
    GvvCheckBoxWithVariable* mFixBox;
};

class GpevCompressedObjects : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevCompressedObjects(GpetProfileItem& item, QWidget* parent);
    ~GpevCompressedObjects() override;
};

class GpevCompressionOptimal : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevCompressionOptimal(GpetProfileItem& item, QWidget* parent);
    ~GpevCompressionOptimal() override;
};

class GpevDamaged : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevDamaged(GpetProfileItem& item, QWidget* parent);
    ~GpevDamaged() override;
};

class GpevFastWebView : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevFastWebView(GpetProfileItem& item, QWidget* parent);
    ~GpevFastWebView() override;
};
