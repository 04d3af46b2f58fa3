#pragma once
// The cross table: the season's matches as a square of results (home team's row, away team's
// column), or as each team's run of results in the series view; typed results saved as
// matches, the grid printed or written as an HTML table, and a hidden panel that fills the
// grid from a cross table pasted as text.
#include "platform/ui/TForm.h"
#include "domain/standings/Krizova.h"
#include "domain/standings/PoradiInterni.h"

#include <QHash>
#include <QStringList>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class StringGrid;
struct GridCell;
class TBufTymy;
class TBufZapasy;

inline constexpr int KrizovaTabulkaFormNumber = 20;

class TKrizovaTabulka : public TForm {
    Q_OBJECT
public:
    explicit TKrizovaTabulka(QWidget* parent = nullptr);
    ~TKrizovaTabulka() override;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    // Reloads the buffers when the main window's season changed, then Inicializuj.
    void Aktivuj();
    void Inicializuj();
    void VyplnTabulku();

    // ---- results entry and exports ----
    void MUlozitClick();
    bool UlozZapasyZKrizove(bool Ulozit);
    // False when the file cannot be written (the message is shown; a previous file stays whole).
    bool DoHTML(const QString& Soubor, bool IBody, bool Pridat);
    void HTMLClick(bool Cela);
    void TiskClick();
    void BKrizClick();
    void BUspClick();

    // ---- commands ----
    void PredZa(int Kam);
    void SerieClick();
    void EditovatClick();
    void STymuClick();
    // Moves a column to another place and the row of the same index with it (and the
    // reverse for rows), keeping the table square.
    void PresunSloupec(int Odkud, int Kam);
    void PresunRadek(int Odkud, int Kam);
    // The hint of a cell as the window shows it.
    QString Napoveda(int Sloupec, int Radek) const;
    // Feeds a letter of the key sequence that shows the import panel.
    void KlavesaImportu(QChar Znak);
    // Moves the main window's season; unset: the main window's own.
    std::function<void(int Kam)> PrejdiNaSoutez;

    int Soutez() const;
    const TSezonaTabulky& Sezona() const { return sezona_; }
    bool JeSerie() const;
    // Index of a team's row and column (0: not in the grid).
    int IndexTymu(int Kod) const { return indexTymu_.value(Kod, 0); }

    // ---- controls ----
    StringGrid* Tabulka = nullptr;
    QMenuBar* Menu = nullptr;
    QToolButton* Pred = nullptr;
    QToolButton* Za = nullptr;
    QToolButton* Serie = nullptr;
    QComboBox* CBSerie = nullptr;
    QToolButton* STymu = nullptr;
    QLabel* LSkupina = nullptr;
    QComboBox* CBSkupina = nullptr;
    QCheckBox* PrvniCastZap = nullptr;
    QSpinBox* CastZap = nullptr;
    QPlainTextEdit* Kriz = nullptr;
    QPushButton* BKriz = nullptr;
    QPushButton* BUsp = nullptr;
    QAction *MZavrit = nullptr, *Rad2 = nullptr, *DleUmisteni = nullptr, *CislovatTymy = nullptr,
            *MDatum = nullptr, *MCentrovat = nullptr, *MMVelikost = nullptr, *MPrekreslit = nullptr,
            *MSDat = nullptr, *MEditovat = nullptr, *MUlozit = nullptr, *MTiskarna = nullptr,
            *MHTMLCela = nullptr, *MHTMLCast = nullptr;

    // ---- fields ----
    double VytvorDatum = 0;
    int VytvorKolo = 1;
    bool Nedelej = false;
    bool VytvorSmazat = false;
    int VybrCol = -1, VybrRow = -1;
    int MinSoutez = 0;
    int Tymu = 0;
    bool Spocti = true;
    bool JinaSoutez = false;
    QStringList Tridit;          // "name code", sorted
    QStringList VseDat;          // dates of the series-by-date view in the order met

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void vytvorOvladani();
    void vytvorMenu();
    void nactiVolby();
    void ulozVolby() const;
    void zapisZapas(const struct JedenZapas& z, int Skupina, int BodyZCasti, bool SkupinaVybrana);
    QString zaznam(const struct JedenZapas& z, bool Obracene) const;
    int dalsiSloupec(int Radek, const struct JedenZapas& z);
    void pripis(int Sloupec, int Radek, const QString& Text);
    void prizpusobVelikost();
    int sirkaSloupce() const;
    int sirkaTextu(const QString& t) const;
    void barvaBunky(int row, int col, GridCell& cell) const;
    void odeberRadek(int Radek);
    void odeberSloupec(int Sloupec);
    QString nazevTymu(int Kod) const;
    TBufTymy& tymy();
    TBufZapasy& zapasy();
    void prohod(int a, int b);   // rows and columns a and b
    void presunSloupce(int Odkud, int Kam);

    TSezonaTabulky sezona_;
    QHash<int, int> indexTymu_;
    bool stavim_ = false;
    QString klavesy_;
    std::unique_ptr<TBufTymy> vlastniTymy_;
    std::unique_ptr<TBufZapasy> vlastniZapasy_;
};

void RegisterKrizovaTabulkaForm();
