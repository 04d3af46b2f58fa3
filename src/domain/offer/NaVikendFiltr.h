#pragma once
// The match filter as one SQL condition over the offer work table TipVse: the offer window's
// own inputs gathered in a plain struct, the filter's criteria from the filter model.
#include <QList>
#include <QString>
#include <QStringList>

class TFilterModel;
struct Session;

// Every input of the offer window that the condition and the display read.
struct TVolbyNabidky {
    bool PouzitFiltr = false;       // "Filtr"
    bool ZadavatVysledky = false;   // result-entry mode
    int VybranaAnalyza = 0;         // the saved analysis shown; 0 = the current one
    int DruhKurzu = 1;              // odds kind of SKursu (its item's object; 1 when none selected)
    int RaditPodle = 0;             // sort order, item of RaditPodle (0..14)
    int AnalyzaKursu = -1;          // checked radio of WAnalyzaKursu: 0 AKKF .. 5 AKNSL; -1 none
    bool MrizkaRazena = false;      // the grid has sort columns of its own
    bool CBSchovatZapasy = false;   // the matches the user hid stay hidden
    bool ZSoutez = false;           // menu item: the competition column shown

    bool JenKurzy = false, JenNeodehrane = false, SVlastnim = false;
    bool CBNeFiltry = false, CBKolikF = false, CBJakouVahu = false;
    int KolikF = 2, JakouVahu = 5;

    // Tool window "Typy" and its two panels.
    bool VyhodnoceniTipu = false, VysloPocitac = true, VysloVy = true;
    bool ProgOK = false, ProgKO = false, VyOK = false, VyKO = false;
    // Tool window "Wyniki": its buttons down.
    bool JenDomaci = false, JenRemizy = false, JenHoste = false, JenNeDostGol = false, JenDaliGol = false;
    bool FVyher = false, FRemiz = false, FProher = false, FV2 = false, Fav = false;
    bool Outs = false, OVyher = false, ORemiz = false, OProher = false, OP2 = false;
    QString KFavorit = QStringLiteral("1.5");  // texts as typed, in the program's separator
    QString KOutsider = QStringLiteral("2.9");

    // Odds bands handed over by the success statistics window.
    bool KursyProFiltr = false;
    double MezK[6][2] = {};   // MezK1D, MezK1H, MezK10D ... MezK12H (outcomes 1, 10, 0, 02, 2, 12)
    int UspesnostDruh = 0;    // UspesnostPrognoz.Druh
    int UspesnostCBTipy = -1; // UspesnostPrognoz.CBTipy item

    bool EditorViditelny = false;  // the filter editor is shown
    bool SilentTaskRun = false;

    QList<int> VybrSouteze;  // the chosen competition seasons, in list order
};

struct TPodminkaFiltru {
    QString Text;          // never empty
    QStringList Zpravy;    // what the user is told (a damaged or unreadable team list)
};

// The condition of the offer query. Writes the team sets the condition refers to into `St`
// (one transaction, before the text is built). Numbers are written with "." whatever the
// program's decimal separator is.
TPodminkaFiltru FiltrDoSQL(const TFilterModel& f, const TVolbyNabidky& v, Session& S);

// The ORDER BY text of a sort order (with its leading blank); empty for order 10 without a
// checked radio button.
QString RazeniNabidky(const TVolbyNabidky& v);

// Numbers as the condition writes them.
QString CisloSql00(double value);     // format "0.00"
QString CisloSqlObecne(double value); // shortest general form, 15 significant digits
