#pragma once
// The error dialog: shows the message of an error that escaped a handler and offers the
// program's repair tools, the end of the program or going on. A new instance per error.
#include "platform/ui/TForm.h"

class QLabel;
class QPushButton;

// The main window's screenshot command; while set, "Mail screenshot" runs it.
inline std::function<void()> ScreenshotPoChybe;

class TFPoChybe : public TForm {
    Q_OBJECT
public:
    // What the user chose; the main window acts on it after the dialog has closed.
    enum class Volba { Pokracovat, Obnova, Kontrola, Integrita, Konec, Screenshot };

    explicit TFPoChybe(QWidget* parent = nullptr);

    void FormShow() override;

    QLabel* LChyba = nullptr;
    QPushButton* TlObnova = nullptr;
    QPushButton* TlKont = nullptr;
    QPushButton* TlInt = nullptr;
    QPushButton* TlKonec = nullptr;
    QPushButton* TlPokracovat = nullptr;
    QPushButton* LMDButton1 = nullptr;

    Volba Vybrano = Volba::Pokracovat;

private:
    void vyber(Volba volba);
};
