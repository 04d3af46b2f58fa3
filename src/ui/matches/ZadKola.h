#pragma once
// Quick entry of a round: the matches of one round (or one day) of a season are copied into
// the work table ZadKola, their results typed into one small grid and written back together.
#include "domain/matches/ZadKola.h"
#include "domain/matches/ZapasUkladani.h"
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class DataGrid;
class QLabel;
class QKeyEvent;
class QPushButton;
class QSpinBox;
struct GridCell;

inline constexpr int ZadaniKolaFormNumber = 5;
// Registry numbers of the team of the round and of the round's best rated players.
inline constexpr int SestavaKolaOkno = 72, NejlepsiHraciOkno = 73;

class TZadaniKola : public TForm {
    Q_OBJECT
public:
    explicit TZadaniKola(QWidget* parent = nullptr);
    ~TZadaniKola() override;

    // Set by the caller before the modal run.
    TSezonaZapasu Sezona;
    int HKolo = 0;          // round shown (0: a date without round)
    QString HDatum;         // date or dates shown
    double DDatum = 0;      // date handed to the team of the round
    // Read by the caller afterwards.
    bool Zapsat = false;    // write the rows
    bool Dal = false;       // then move on
    bool Dalsi = false;     // forward (else back)
    bool Urcene = false;    // to round JdiUrcene
    int JdiUrcene = 0;
    bool BylaZmena = false; // a key that may have changed data since the window showed

    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;

    void OKClick();
    void KOClick();
    void MinuleClick();
    void TlDalsiClick();
    void TlJdiClick();
    void TlInfoClick();
    void TlSesClick();
    void TlNejClick();
    void UkazDetaily();         // the details columns, buttons and summary by TlInfo
    void VyplnShrnuti();
    // A typed score cell of the current row: the home goals must be a whole number of 0 or
    // more (anything else abandons the edit silently), an empty home cell stays empty; the
    // away cell is free text. True when stored.
    bool ZapisSkore(int col, const QString& text);
    bool KlavesaMrize(QKeyEvent* k);
    void PresunSkore();         // Enter and keypad plus: home goals -> away goals -> next row
    void SmazRadek();           // keypad minus: the match is left as stored

    zdb::Table ZadKola;
    DataGrid* Mriz = nullptr;
    QPushButton *OK = nullptr, *KO = nullptr, *Minule = nullptr, *TlDalsi = nullptr, *TlJdi = nullptr,
                *TlInfo = nullptr, *TlSes = nullptr, *TlNej = nullptr, *BitBtn1 = nullptr;
    QSpinBox* JdiNaKolo = nullptr;
    QWidget* Shrnuti = nullptr;   // the floating summary
    QLabel *TXTGolu = nullptr, *TXTDivaku = nullptr, *TXTZlutych = nullptr, *TXTCervenych = nullptr;

    // Grid columns.
    enum { SDatum, SDen, SDom, SHos, SGoluDomaci, SDvojtecka, SGoluH, SDivaci, SRozhodci, SZK, SCK };

private:
    void barvaBunky(int row, int col, GridCell& cell);
    void zavri(int vysledek);
    void otevriOknoKola(int cislo, bool sDatem);
    void nastavVysku();
};

// The whole quick entry for a season, the original's nested steps as a loop: fill, the modal
// run, the write in one transaction, then the previous, next or typed round (or date). `tip`
// gives the program's tip of a played match (used when `muzuTip`, the season's table is
// computed).
using TProgramovyTip = std::function<int(int Soutez, int KodZapasu, double Datum, bool& Vyslo)>;
void SpustZadaniKola(const TSezonaZapasu& s, TVyplnKolo jak, double datum, int kolo, const TProgramovyTip& tip,
                     bool muzuTip);

// The steps of the run, for the callers and the tests (the others in domain/matches/ZadKola.h).
// Empties ZadKola and fills it with the matches of the round or date; sets HKolo, HDatum and
// DDatum of the window. Returns the rows appended.
int NaplnZadaniKola(const TSezonaZapasu& s, TVyplnKolo jak, double datum, int kolo, TZadaniKola& okno);
// Writes every row with both scores back to its match, all in one transaction. Rows with only
// one score are not written; their "home - away" texts are returned.
QStringList ZapisZadaniKola(const TSezonaZapasu& s, const TProgramovyTip& tip, bool muzuTip);

void RegisterZadaniKola();
