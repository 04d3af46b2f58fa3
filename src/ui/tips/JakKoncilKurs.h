#pragma once
// The tool window of how odds ended, beside the offer window.
#include "domain/tips/JakKoncilKurs.h"
#include "platform/ui/TForm.h"

#include <QString>

class QLabel;

inline constexpr int JakKoncilKursFormNumber = 137;

class TFJakKoncilKurs : public TForm {
    Q_OBJECT
public:
    explicit TFJakKoncilKurs(QWidget* parent = nullptr);
    ~TFJakKoncilKurs() override;

    int MamTip = 0;
    double MamKurs = 0;
    QLabel* LPosledni = nullptr;

    // Computes and writes the caption and result into the offer window's tool window
    // JakKoncilKurs when that window exists; returns the result.
    TJakKoncilKurs Spocti(int Tip, double Datum, double Kurs, int Zapas, int Kancelar);

protected:
    void FormClose(TCloseAction& action) override;
};

void RegisterJakKoncilKursForm();
