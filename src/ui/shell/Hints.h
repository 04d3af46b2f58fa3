#pragma once
// Tips on working with the program, one at a time, as a page in the embedded browser. The
// window writes the tips file from its built-in text when it is made, so the text here is
// the source.
#include "platform/ui/TForm.h"

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;
namespace zweb { class WebView; }

inline constexpr int FHintsFormNumber = 160;

// The built-in tips file: "<hints>", then the tips separated by lines "<next>".
QString VestaveneHinty();
// Writes the tips file in Windows-1250; false when it cannot be written.
bool ZapisHinty(const QString& path);
// Number of tips of a tips file (0 when it does not start with "<hints>" or cannot be read).
int SpocitejHinty(const QString& path);
// The lines of tip `jaky` (1-based) of a tips file; empty when there is no such tip.
QStringList RadkyHintu(const QString& path, int jaky);
// Writes the page of one tip (fixed header, the lines, "</body></html>") in Windows-1250.
bool ZapisStrankuHintu(const QString& path, const QStringList& radky);

class TFHints : public TForm {
    Q_OBJECT
public:
    explicit TFHints(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    // Shows tip `Jaky` (1-based), or a random one when `Jaky` < 1. False (after a message)
    // when the page cannot be written.
    bool Ukaz(int Jaky);
    void Spocitej();

    // The tips file could be written at creation.
    bool Pripraven() const { return pripraven_; }
    QString SouborHintu() const;
    QString StrankaHintu() const;

    int KolikHintu = 0;
    int Naposledy = 0;
    int Posledni = -1;
    std::array<int, 256> Ukazano{};   // 1..255: sequence number of a tip's latest showing

    // Draws a number 1..n; tests script it.
    std::function<int(int n)> Nahoda;

    zweb::WebView* WebBrowser1 = nullptr;
    QPushButton* BZpet = nullptr;        // "Ostatnia"
    QPushButton* BDalsi = nullptr;       // "--- >"
    QPushButton* BZavrit = nullptr;      // "Zamknij"
    QCheckBox* CBUkazovat = nullptr;     // "Pokaz. przy włączeniu progr."

    void BZpetClick();
    void BDalsiClick();
    void BZavritClick();
    void CBUkazovatClick(bool checked);

private:
    bool pripraven_ = false;
};

// Registers the hints window's factory (a window whose tips file cannot be written is not made).
void RegisterHintsForm();
// The main window's start and its tips command: the window made when needed, a random tip.
void UkazHint();
