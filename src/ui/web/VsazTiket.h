#pragma once
// The placement window: the list of tickets queued for online placement with their sending
// information and parameters, and the placement of one ticket at a bookmaker's site through the
// general web-page window, with the common steps every bookmaker's placement is made of.
#include "platform/ui/TForm.h"
#include "ui/web/WebWindows.h"
#include "domain/web/KontrolaSlipu.h"
#include "domain/web/VsazeniPrime.h"
#include "domain/web/WebSazeni.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class Session;
class TWWWInfo;

// One item of a ticket as a placement reads it.
struct TPolozkaTiketu {
    int KodUdalosti = 0;
    int KodZapasu = 0;
    int KodD = 0;
    QString Tip;
    int TypSazky = 0;
    QString Domaci, Hoste;
    double Kurs = 0;
    bool Konstanta = false;
    QString OznaceniZap;
    QString CisloUdalosti;
    bool Send = false;
    double Datum = 0;      // the match's date
    double CasZapasu = 0;  // and its time of day
};

// The ticket being placed.
struct TTiketKVsazeni2 {
    int Kod = 0;
    int Kancelar = 0;
    double Kurs = 0;
    double NVklad = 0;
    int TypTiketu = 0;
};

// The slip read back from a bookmaker's page.
struct TPrectenyTiket {
    bool ok = false;
    QString chyba;
    int polozek = 0;
    double kurs = 0;
};

class TFVsazTik : public TForm, public TVsazTikOkno {
    Q_OBJECT
public:
    explicit TFVsazTik(Session& S, QWidget* parent = nullptr);
    ~TFVsazTik() override;

    QListWidget* Seznam = nullptr;
    QLabel* Souhrn = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BInfo = nullptr;

    // The listed tickets (index 0 is the first).
    QList<int> IDTikety;
    QList<int> KdeRadek;
    QList<double> Datum;
    QList<double> Cas;
    QStringList Param;
    QStringList Chyby;
    QStringList Kancelare;   // bookmaker of each listed ticket
    int Tiketu = 0;
    int Serie = 0;
    // Expected total odds of the ticket it was set for (else the ticket's KURS counts).
    double JakyMaBytKurs = 0;
    int JakyMaBytKursTiket = 0;
    // Stake to place for that ticket instead of its NVklad (a sheet column's; 0 none).
    double JakyMaBytVklad = 0;
    int JakyMaBytVkladTiket = 0;
    // The ticket a placement reads (its code).
    int KodTiketu = 0;

    // TVsazTikOkno
    void NastavKurs(int KodTiketu, double Kurs) override;
    void NastavVklad(int KodTiketu, double Vklad) override;
    bool PosliSazkuFortuna(const QString& Kancelar, const QString& Kody, const QString& Radky, double Vklad, double Kurs,
                           const QString& Popisek) override;
    bool Posli(const QString& Kancelar, int IDKancl, int KodTiketu) override;
    void ZobrazKVsazeni(int Serie) override;
    void UkazFrontu(const TFrontaKVsazeni& Fronta, int Serie) override;
    bool StiskniTlacitkoTipsport() override;

    // ---- common steps of a placement ----
    void Start();
    TWWWInfo* OpenBookmakerWindow(const QString& Caption, const QString& Home, int Width, int Height, double Wait);
    // Navigates the placement's window and waits; Reset clears the page-loaded flag first.
    void NavigateAndWait(TWWWInfo* Okno, const QString& Address, double Wait, bool Reset = true, bool WaitPage = true);
    std::optional<TTiketKVsazeni2> NactiTiket(int Kod);
    QList<TPolozkaTiketu> ItemsToSend(int Kod);
    // The bet identifier of an item's outcome (empty when unknown or not safe for a script);
    // Udalost gets the bookmaker's event identifier.
    QString LookUpBetId(const TPolozkaTiketu& p, int IDKancl, QString& Udalost);
    // The page's (or a frame's) HTML as lines, in memory.
    TPrectenyTiket SavePageHtml(TWWWInfo* Okno, const QStringList& Frame, const QString& ItemMarker,
                                const QString& OddsMarker);
    // Shows the check dialog beside the window and waits for it; true when the user confirmed.
    bool CheckPlacedTicket(TWWWInfo* Okno, int Typ, const QString& JakTik);
    void FinishPlacement(TWWWInfo* Okno, const QString& Name);
    double OcekavanyKurs(const TTiketKVsazeni2& t) const;
    bool Okno60(const TWWWInfo* Okno) const;

    // ---- Tipsport, Sazka, Tipos ----
    TWWWInfo* OtevriTipsport(bool Prvni, bool Slovensko, bool Polsko);
    TWWWInfo* OtevriSazku(bool Prvni);
    TWWWInfo* OtevriTipos(bool Prvni);
    void PosliDoTipsportu(int IDKancl, bool Slovensko, bool Polsko);

    // ---- placements that read the slip back (bwin, Fortuna, Sazka, Bet-At-Home, SportingBet,
    // Unibet, Synot Tip) ----
    // Runs the method named by the table; false when it is not one of these.
    bool PosliSKontrolou(const TZpusobVsazeni& Z, int IDKancl);
    void PosliDoBAW(int IDKancl);
    // Opens the bwin window (an open one is reused with AutoVsadit) on the sportsbook.
    TWWWInfo* Otevribwin();
    void VymazTiketbwin();
    // lg: "" the Czech site, "SK", "HR", "PL".
    void PosliDoFortuny(const QString& lg, int IDKancl);
    void PosliDoFortunySK(int IDKancl);
    void PosliDoFortunyHR(int IDKancl);
    void PosliDoProfesjonalu(int IDKancl);
    void PosliDoSazky(int IDKancl);
    void PosliDoBetAtHome(int IDKancl);
    void PosliDoSportingBet(int IDKancl);
    void PosliDoUnibet(int IDKancl);
    void PosliDoSynotuNove(int IDKancl);
    // The special-odds row of a correct score (the latest of the key): its IDK text, empty when none.
    QString SpecialniIDK(int Zapas, int Kancelar, int Typ, int Tip);
    // The slip check shared by the members: reads the slip's HTML, compares it with what was
    // sent and asks the user when it differs; true to go on with the member's remaining steps.
    // KursVzdy: the odds count as correct (system tickets); JenViditelne: the dialog only while
    // the window is visible.
    bool KontrolaSlipu(TWWWInfo* Okno, const TSlip& Slip, int Poslano, double Ocekavany, bool KursVzdy,
                       const QString& JakTik, bool JenViditelne);

    // ---- placements by slip calls, event pages, one script call per item, market pages ----
    // Runs the method named by the table; false when it is not one of these.
    bool PosliPrimo(const TZpusobVsazeni& Z, int IDKancl);
    // What these placements keep for the program run (a member of the Session): items put on a
    // slip since its last clearing, and whether a site was opened before.
    struct TStavBehu {
        int MileniumCouponItems = 0;
        int DoxxBetTicketItems = 0;
        bool TiposVisited = false;
        bool NikeVisited = false;
        bool VixbetVisited = false;
        bool LadbrokesVisited = false;
        bool WilliamHillVisited = false;
        bool StanJamesVisited = false;
    };
    TStavBehu& StavBehu();
    void PosliDoMilenia(int IDKancl);
    void PosliDoBetWay(int IDKancl);
    void PosliDoChance(int IDKancl);
    void PosliDoDoxxBetu(int IDKancl);
    void PosliDoVictoryTip(int IDKancl);
    void PosliDoSTS(int IDKancl);
    void PosliDoTotoMix(int IDKancl);
    void PosliDoWorldBet(int IDKancl);
    void PosliDoBet365(int IDKancl);
    void PosliDoGB(int IDKancl);
    void PosliDoTiposu(int IDKancl);
    void PosliDoBetfair(int IDKancl);
    void PosliDoBetClic(int IDKancl);
    void PosliDoNike(int IDKancl);
    void PosliDoVixBet(int IDKancl);
    void PosliDoLadbrokes(int IDKancl);
    void PosliDoStartip(int IDKancl);
    void PosliDoBoyle(int IDKancl);
    void PosliDoWillHill(int IDKancl);
    void PosliDoStanJames(int IDKancl);
    void PosliDoBet24(int IDKancl);

private:
    void posliPrimo(const TPrimeVsazeni& Clen, int IDKancl);
    void posliJednimVolanim(const TJednoVolani& Clen, int IDKancl);
    // Runs steps in the window while it is open (the waits in any case); false with the
    // error when a step that is not ignored failed.
    bool spustKroky(QPointer<TWWWInfo>& Okno, const QString& Host, const QList<TKrokVsazeni>& Kroky,
                    const THodnoty& Hodnoty, QString* Chyba = nullptr);
    // The bet id of an item for a bet type, with the event id (empty when not safe for a page).
    // SUdalosti: Udalost holds the event to look up by; BezApostrofu: apostrophes are dropped
    // from the bet id first.
    QString idPolozky(const TPolozkaTiketu& p, int IDKancl, int TypSazky, QString& Udalost, bool SUdalosti = false,
                      bool BezApostrofu = false);
    // The IDK row of an item's match and bet type: K1, K12, ID, ID1; nullopt when none.
    std::optional<QStringList> radekIDK(int Zapas, int IDKancl, int TypSazky);
    // The Detail of the match's CisUd row of the bet type (empty when none).
    QString detailCisUd(int Zapas, int IDKancl, int Typ);
    // A placement's window: new, marked, captioned and shown; okno860 also opens the IDK table
    // and makes the window 860 x 600 with a silent browser.
    TWWWInfo* noveOkno(const QString& Caption);
    TWWWInfo* okno860(const QString& Caption);
    void otevriIDK();
    // The page's element failed: the placement ends with the message.
    void chybaStranky(TWWWInfo* Okno, const QString& Name, const QString& Chyba);

public:

    // ---- the list ----
    void SeznamDblClick(int Radek);
    void Button1Click();
    void Button2Click();
    void BInfoClick();
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    // The listed ticket a line belongs to (-1 when none).
    int TiketRadku(int Radek) const;

private:
    TWWWInfo* otevriSazkovku(const QString& Titul, const QString& Start, double Cekej, const QStringList& Kroky,
                             const QList<double>& Cekani, const QString& Vyprazdni, bool Prvni);
    Session& S_;
};

void RegisterVsazTikForm();
// The phone number registered at Synot Tip, as the settings keep it ("+420........."); read
// only when the site asks for it. The main window sets it.
extern std::function<QString()> TelefonSynotTip;
