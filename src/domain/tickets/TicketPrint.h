#pragma once
// A ticket on paper without the printer: the title by kind, the stake paragraphs under the
// items, the header line per bookmaker kept in KTisku.ini, and where the crosses of the lottery
// company's betting form go (in centimetres), with the check that refuses a form whose numbers
// would be marked wrong.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Session;

// "AKU", "Kombinátor", ... by the ticket kind.
QString TitulTisku(int druh);

// DataFolder/Konfig/KTisku.ini.
QString SouborHlavicekTisku(Session& S);
// The header of a bookmaker (empty when missing or the file is damaged).
QString NactiHlavickuTisku(Session& S, const QString& Kancl);
bool UlozHlavickuTisku(Session& S, const QString& Kancl, const QString& Text);

// What the stake paragraphs of a printed ticket need.
struct TVkladTisku {
    int Druh = 0;
    bool JenKody = false;            // codes-and-tips mode
    int PocetAkoPozic = 0;
    std::array<double, 17> A{};      // stakes of the AKO levels 1..16
    std::array<QString, 17> AText{}; // their display texts
    QString NVklad, DatumPodani, Kancelar, Kurs;
    double PotZisk = 0;
};
QStringList OdstavceVkladu(const TVkladTisku& v);
// R(Kurs x NVklad) - R(NVklad x (10 MP + 10.5)) / 10 with the bookmaker's rounding.
double PotencialniZiskTisku(Session& S, int kancelar, double kurs, double vklad, double mp);

// ---- the betting form -----------------------------------------------------------------------
// One box to cross: its top-left corner in cm on the page, the shift included.
struct TKrizekSazenky {
    double x = 0, y = 0;
    bool operator==(const TKrizekSazenky&) const = default;
};
inline constexpr double SazenkaPrvniRadek = 2.55;
inline constexpr double SazenkaRadek = 0.795;
inline constexpr double SazenkaKrok = 0.41;
inline constexpr double SazenkaKrokY = 0.409596;
inline constexpr double SazenkaVkladY = 13.62;
inline constexpr double SazenkaVelikost = 0.28;   // a cross spans 0.01 .. 0.28 of its box

// The crosses of one form: item k (from 0) with the event number cisla[k] and the tip code
// tipy[k] (1, 0, 2, 10, 20; others mark no tip box), the stake's boxes greedily.
std::vector<TKrizekSazenky> KrizkySazenky(double vklad, const std::vector<int>& cisla, const std::vector<int>& tipy,
                                          double posX = 0, double posY = 0);
// A position in cm as printer pixels (the form's rule: 0.3 cm and 0.1 cm are off the paper).
int SazenkaPixelX(double cm, int dpi);
int SazenkaPixelY(double cm, int dpi);

// The numbers of one form read from texts. A text that is no whole number refuses the form:
// Chyba names the item (or the column for the stake) and nothing is printed.
struct TPolozkaSazenky {
    QString Cislo, Tip, Popis;   // Popis names the item in a message ("Domácí - Hosté")
};
struct TSazenka {
    std::vector<int> Cisla, Tipy;
    int Vklad = 0;
    QString Chyba;
};
// Tip "02" is the code 20.
std::optional<int> TipSazenky(const QString& tip);
TSazenka CislaSazenky(const std::vector<TPolozkaSazenky>& polozky, double vklad, const QString& coVklad = QString());
TSazenka CislaSazenky(const std::vector<TPolozkaSazenky>& polozky, const QString& vklad, const QString& coVklad);
