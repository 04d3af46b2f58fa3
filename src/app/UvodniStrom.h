#pragma once
// The competition tree of the main window: the choices it is built from, its query, the
// builder that turns the query's rows into nodes (no widgets), the caches of pictures and
// flags, the drawing delegate and the sort order of date-listed seasons.
#include "store/SortList.h"

#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariantList>
#include <memory>
#include <vector>

class QStandardItem;
class QStandardItemModel;
class QTreeView;
namespace zdb { class Database; }

// The view of the tree (menu items MVse, MPoSez, MPoLigach, MPoStatech, MSouvisejici).
enum class TPohledStromu { Souteze, Sezony, Ligy, Staty, Souvisejici };
// The period (items of the menu MFiltr, in its order).
enum class TObdobiStromu {
    Vsechno, Vcera, Dnes, DnesAZitra, Zitra, Vikend, HranoDnes, Tyden, Bude, Pristich7, Pristi,
    Minuly, Probihajici
};
// The order of tennis tournaments ("Datum", "Dotace", "Nazwa" under "Ustaw tenis").
enum class TRazeniTenisu { Datum, Dotace, Nazev };

// Everything the builder reads, with the initial choices of the window.
struct TVolbyStromu {
    TPohledStromu Pohled = TPohledStromu::Souteze;
    TObdobiStromu Obdobi = TObdobiStromu::Bude;   // "Będzie w tygodniu"
    bool JenKursy = false;      // "Tylko z kursami"
    bool JenAktKursy = false;   // "Tylko z akt. kursami"
    int Kancelar = 0;           // bookmaker of the odds filters (TedKancl.Tag)
    bool Skryte = false;        // "Pokaż i ukryte"
    bool Dotace = false;        // "Pula nagród $25 i więcej"
    bool Jen1Sport = true;      // "Tylko 1 sport"
    int Sport = 0;              // the chosen sport's code; 0 = all sports
    bool ZobrTen = true;        // "Pokaż tenis"
    bool TenPov = false;        // "Tenis według nawierzchni"
    bool T1S = false;           // "W tenisie tylko 1 sezon"
    bool Tenis = false;         // the tennis week view (JTenis)
    int PTydnu = 0;             // week offset of the tennis week view
    QString Hledat;             // search text (EFiltrSoutez)
    int OdRoku = 0, DoRoku = 0;
    bool TenisSamost = false;   // tennis matches live in zapast.db
    TRazeniTenisu RazeniTenisu = TRazeniTenisu::Datum;
    bool Rozbalit = false;      // "Otwórz wszystko"
    QDateTime Ted;              // now, from the program's clock
};

// Columns of the tree query, read by position.
namespace SloupecStromu {
enum : int {
    KNazvu, Sezona, Nazev, Kod, Liga, MinDatum, MaxDatum, HrajeSeDnes, Nezobrazit, KPovrch, Dotace,
    KodSport, Tipovani, Sport, Mitink, Sout, Stat, Vyher, Remiz, Proher, Dali, Dostali, Uroven, JePohar,
    Skupina = 24,      // SP.Nazev (groups), L.Liga (leagues and countries)
    SkupinaKod = 25,   // SP.Kod (groups), L.Stat (leagues and countries)
    Narodnost = 26,    // N.Narodnost (countries)
};
}

// The query of the tree: its text and bound values. The last column is S.Omezeni.
struct TDotazStromu {
    explicit TDotazStromu(const TVolbyStromu& volby);
    QString Text;
    QVariantList Parametry;
    int SloupecOmezeni = 0;

    // The Monday of the week of `day` (a Sunday belongs to the week that ends on it).
    static double Pondeli(double day);
    // "%text%" in lower case with '\', '%' and '_' escaped by '\'.
    static QString VzorHledani(const QString& text);
};

// The draws of one tennis tournament: singles, qualification, doubles season codes (0 none).
struct TTrojice {
    int S = 0, Q = 0, D = 0;
    bool obsahuje(int kod) const { return kod != 0 && (S == kod || Q == kod || D == kod); }
};

// The flags list: country code to the negated index of its flag in OVlajky.
struct TVlajky : TSortList {
    int32_t Kod = 0;
    int32_t Kde = 0;
    uint8_t z_z = 0;
    TVlajky() { Define(&Kod, &Kde, &z_z); }
};
extern TVlajky* FlagsList;

// Pictures and their caches, kept as long as the window.
struct TObrazkyStromu {
    TObrazkyStromu();
    std::vector<QPixmap> Obrazky;   // 0 sport, 1 season or group, 2 parent series, 3 series, then pictures
    std::vector<QPixmap> OVlajky;   // country flags, 10 pixels high; entry 0 stays empty
    bool UzPov = false;             // the surfaces were loaded
    std::vector<int> CXPov;         // surface codes in the table's physical order
    std::vector<int> ObrPov;        // their images (0 when the picture cannot be used)
    QHash<int, int> ObrSporty;      // sport code to its image
    TVlajky Vlajky;                 // FlagsList points here while the main window lives
    size_t UzluMinule = 0;          // nodes of the last build: room made at once for the next

    int ObrazekPovrchu(int kod) const;
    // Adds a picture blob with its top-left pixel as the transparent colour; 0 when it is no image.
    int PridejObrazek(const QByteArray& blob);
    // The negated flag index; 1 when the blob is no image.
    int PridejVlajku(const QByteArray& blob, bool pruhledna);
};

// One node of the tree before it goes into the model.
struct TUzelStromu {
    QString Text;
    int Obrazek = 1;
    int Data = 0;
    int Rodic = -1;
    std::vector<int> Deti;
};

enum : int {
    RoleDataUzlu = Qt::UserRole + 1,    // the node's 32-bit data (season, sport, league code)
    RoleObrazkuUzlu = Qt::UserRole + 2, // image index (0 or below: flag -index)
};

// What one build gives: nodes, the highlighted seasons, the tennis triples, the node to select.
struct TVysledekStromu {
    std::vector<TUzelStromu> Uzly;
    std::vector<int> Koreny;
    std::vector<int> Zvyr;              // seasons whose Omezeni is 1 (drawn bold)
    std::vector<TTrojice> Trojice;
    int Vybrany = -1;                   // node of the remembered season
};

// Rows of the query to nodes; no widgets.
class TStavitelStromu {
public:
    TStavitelStromu(zdb::Database& db, const TVolbyStromu& volby, TObrazkyStromu& obrazky);
    // Runs the query and builds the nodes; `vybrat` is the season code to select (0 none).
    TVysledekStromu Postav(int vybrat);
    // Puts the nodes into the model (emptied first); returns the item of the node to select.
    static QStandardItem* NaplnModel(const TVysledekStromu& v, QStandardItemModel& model,
                                     const TObrazkyStromu* obrazky = nullptr);

private:
    struct TZaz { int Kod; int Sport; double Datum; QString TXT; int Kde; };
    struct TRadek;
    int pridej(int rodic, const QString& text, int obrazek, int data);
    void nactiPovrchy();
    int obrazekSportu(int sport, const QByteArray& blob);
    int vlajkaStatu(int stat);
    int vlajkaLigy(int liga);
    int uzelSerialu(int kod) const;
    void zaradUzelSerialu(int sport, const QString& text, int uzel, bool dleData, double datum);
    void serialy(const TRadek& r, QString& caption, int& rodic, bool dleData);
    void seradit();
    QString datumText(double d, bool dlouhe) const;

    zdb::Database& db_;
    const TVolbyStromu& v_;
    TObrazkyStromu& o_;
    TVysledekStromu r_;
    std::vector<TZaz> zaz_;
    QHash<int, int> vlajkyLig_;     // league to its flag image (1 none), per build
    QHash<int, int> serialSouteze_; // season to its race series (SerialSout, Kod > 89)
    double dnes_ = 0;
};

// Order of the tree: only leaves of a sport listed by date are ordered among themselves.
bool JeListDleDatumu(const QStandardItem* uzel);
// Compares two texts of date-listed leaves; below 0: a first.
int PorovnejUzlySoutezi(const QString& a, const QString& b, bool tenisTyden, TRazeniTenisu razeni);
// Stable sort of the date-listed leaves among themselves; other nodes keep their places.
void SeradUzlySoutezi(std::vector<TUzelStromu>& uzly, const std::vector<int>& deti, std::vector<int>& serazene,
                      bool dleData, bool tenisTyden, TRazeniTenisu razeni);
bool JeZvyraznenaSoutez(const std::vector<int>& zvyr, int kod);

// What the delegate needs of the window.
struct TKresleniStromu {
    const TObrazkyStromu* Obrazky = nullptr;
    const std::vector<int>* Zvyr = nullptr;
    bool Selected_S = false, Selected_Q = false, Selected_D = false;
};

// Draws every node below the sport level: lines, picture or flag, caption, date column,
// prize money colour, bold highlighted seasons and the draw letters of the tennis week view.
class TKresliStrom : public QStyledItemDelegate {
public:
    TKresliStrom(QTreeView* strom, const TKresleniStromu* stav);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void ZobrazeniAdvancedCustomDrawItem(QPainter* p, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const;
    void KresliCaryStromu(QPainter* p, const QRect& r, const QModelIndex& index) const;
    void KresliObrazekUzlu(QPainter* p, const QRect& r, int obrazek) const;

private:
    QTreeView* strom_;
    const TKresleniStromu* stav_;
};
