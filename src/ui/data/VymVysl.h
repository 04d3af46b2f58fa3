#pragma once
// Deleting old data: the sizes of the data, the results of a period, players' data, the user's
// tips of a period, odds older than a date, odds of hidden bookmakers, odds changes, old
// standings notes, competitions without odds and the seasons named in the update filter, and
// the compression of the odds links. Each operation is a plain function taking its settings;
// long ones report through IProgress, stop when it is interrupted and commit in batches, so a
// stop leaves a consistent database. The window TFVymazVysledky asks and calls them.
#include "platform/ui/TForm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IProgress;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TData;
struct sqlite3_stmt;
namespace zdb { class Database; }

inline constexpr int KancelarFormNumber = 119;

// Every match in the match table of its code (with separate tennis tables, tennis codes in the
// tennis table and the others in the main one): `columns` are selected and handed over per row.
void ForEachMatchRow(zdb::Database& db, const QString& columns, const std::function<void(sqlite3_stmt*)>& fn);

// ---- sizes -------------------------------------------------------------------------------------
struct TVelikostiDat {
    int VDat = 0, ObjemK = 0, ObjemZ = 0, ObjemH = 0, ObjemKT = 0;  // kilobytes
    int ZaznamuK = 0;      // odds links (with the archive)
    int KolikPoradi = 0;   // standings notes and their rows
};
TVelikostiDat SpoctiVelikostiDat(TData& data);
QString VelikostMB(int kb);       // kb div 1024 + " MB"
QString FormatPocet(int n);       // pattern "### ### ###"

// ---- results of a period -------------------------------------------------------------------------
// The period runs from the day of `od` to the day of `do_`, both included.
int PocetVysledkuObdobi(TData& data, double od, double do_);
// Deletes the matches of the period in both match tables with their line-ups, officials,
// dismissals, goals and extra rows. Returns the number deleted.
int VymazVysledkyObdobi(TData& data, double od, double do_, IProgress& progress);

// ---- players' data -------------------------------------------------------------------------------
// Empties the line-ups, round line-ups, squads, players, goals and transfers; returns the tables
// that could not be emptied.
QStringList VymazUdajeOHracich(TData& data);

// ---- user's tips -------------------------------------------------------------------------------
// Deletes the tips of template `sablona` on matches of the period; returns how many.
int VymazUzTipyObdobi(TData& data, double od, double do_, int sablona);

// ---- odds ---------------------------------------------------------------------------------------
// Drops links of matches that do not exist, of match 0, and every unchanged snapshot (a link
// with the odds row of the link kept before it in the same match, bookmaker and type).
int KomprimujKursy(TData& data, IProgress& progress);
// Odds and event numbers older than the day of `datum`, then the compression.
int VymazKursyStarsi(TData& data, double datum, IProgress& progress);
// Odds and event numbers of hidden bookmakers in every odds table.
int VymazKursySkrytych(TData& data, IProgress& progress);
// The history of odds: per match, bookmaker and type, of the rows older than `dnes` - 7 the
// first, the next kolikZmen - 1 changes and the latest change stay, every newer row stays, and
// of two equal consecutive snapshots the later one. With `jenSkryte` only hidden bookmakers'
// history is pruned. The compression follows.
int VymazZmenyKursu(TData& data, int kolikZmen, double dnes, bool jenSkryte, IProgress& progress);

// ---- standings notes ----------------------------------------------------------------------------
// Notes dated before the day of `datum` with their rows, then team rows without matches and points.
int VymazPoznamkyPoradi(TData& data, double datum, IProgress& progress);

// ---- competitions without odds ----------------------------------------------------------------------
struct TSoutezBezKursu {
    QString Nazev;   // the series' name
    int Sout = 0;    // the series' code
    int Sezon = 0;   // its seasons up to the last year
    QString Text() const;  // "name (n sezón)"
};
// Series whose seasons of the last four years up to `doRoku` have fewer than 2 matches with
// odds each (sport 0: every sport but tennis; zeVsech: odds of any bookmaker, else only of
// bookmakers that are not hidden).
std::vector<TSoutezBezKursu> NajdiSoutezeBezKursu(TData& data, int sport, int doRoku, bool zeVsech,
                                                  IProgress& progress);
// Deletes the seasons up to `doRoku` of each series and adds the series to the unpack filter;
// returns the number of seasons deleted.
int VymazSoutezeBezKursu(TData& data, const std::vector<TSoutezBezKursu>& souteze, int doRoku,
                         IProgress& progress);
// Deletes every season of the competitions the unpack filter names; -1 without the filter file.
int VymazSoutezeZFiltru(TData& data);

extern const QString TextMinimalizace;

// The main window's conversion to the compact odds table and its move of old odds into the
// archive; their buttons stay off until the main window sets them.
extern std::function<void()> PrevodKursuCommand;
extern std::function<void()> UdelejOldKursyCommand;
// The main window's deletion of chosen competitions (the bulk deleter).
extern std::function<void()> VymazatSoutezeCommand;

// ---- the window ----------------------------------------------------------------------------------
class TFVymazVysledky : public TForm {
    Q_OBJECT
public:
    explicit TFVymazVysledky(QWidget* parent = nullptr);

    void FormCreate() override;
    void FormShow() override;

    bool PtejSeKomprese = true;
    std::vector<TSoutezBezKursu> Nalezene;  // the items of LSeznam
    // The progress shown by long operations (the shared progress window unless a test sets one).
    IProgress* Prubeh = nullptr;

    QDateEdit *OdKdy = nullptr, *DoKdy = nullptr, *MKursy = nullptr, *MPoradi = nullptr;
    QLabel* PVysl = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr,
                *Button13 = nullptr, *Button14 = nullptr, *BRychlejsi = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr,
                *BitBtn5 = nullptr;
    QLabel *ZaznamuK = nullptr, *KolikPoradi = nullptr;
    QSpinBox* KolikZmen = nullptr;
    QRadioButton *RBVymazZeVsech = nullptr, *RBVymazJenSkryte = nullptr;
    QComboBox* CBSport = nullptr;
    QSpinBox* DoRoku = nullptr;
    QRadioButton *BKZeVsech = nullptr, *BKZAktivnich = nullptr;
    QListWidget* LSeznam = nullptr;
    QLabel *VDat = nullptr, *ObjemK = nullptr, *ObjemZ = nullptr, *ObjemH = nullptr, *ObjemKT = nullptr;

    void UkazVelikosti();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn3Click();
    void Button10Click();
    void Button7Click();
    void Button8Click();
    void Button6Click();
    void Button9Click();
    void Button12Click();
    void Button14Click();

private:
    IProgress& prubeh();
    void konecPrubehu();
    void komprese();
    void spustKursy(const std::function<void()>& prikaz);
    void hotovoKursy();
};
