#pragma once
// Page "Grafy" of the tipping window: one chart per team of the pair (strength, points,
// points per match, goals by interval, tips, matches with a goal, table position or both
// players' ladder course). The charts draw plain data that the standings engine, the season
// charts window and the ladder reader hand over.
#include <QChartView>
#include <QStringList>
#include <QWidget>

#include <vector>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolButton;

// One series as plain data: the values and their labels.
struct TRadaGrafu {
    QString Titulek;
    std::vector<double> Hodnoty;
    QStringList Popisy;
    void Pridej(double hodnota, const QString& popis)
    {
        Hodnoty.push_back(hodnota);
        Popisy << popis;
    }
};

// What one chart shows.
struct TObsahGrafu {
    QString Titulek;
    TRadaGrafu Rady[3];        // "W sumie", "U siebie", "Na wyj."
    bool Aktivni[3] = {};
    bool Sloupce = false;      // columns instead of lines
    int Popis = 1;             // 0 "Bez opisu", 1 "Krótko", 2 "Szczegółowo"
    bool Obracena = false;     // place 1 at the top
    bool Typy = false;         // the tips chart: labels hits/tips, its own bottom axis
    bool RucniOsa = false;     // Min..Max set by SrovnejOsyGrafu
    bool Cizi = false;         // the table positions drew the chart themselves
    QStringList Kategorie;     // bottom axis labels of the columns (goal intervals); empty: 1, 2, ...
    double Min = 0, Max = 0;
    // The smallest and largest value of the active series; false when none is shown.
    bool Rozsah(double& min, double& max) const;
    // The mark of a point: none, its value, or its label and value (the tips chart: its label).
    QString Znacka(int rada, int i) const;
};

// The bottom axis label of the tips chart at value index 0..11 ("Z Celkem" .. "V 2"); empty
// for other indexes.
QString PopisOsyTypu(int i);

// Both players' course on their league's ladder from `od` on: per edition a point for each
// player with an entry (place or ladder points), the other player repeating his last value.
struct TKrivkaZebricku {
    bool MaZebricek = false;
    TRadaGrafu Hrac[2];
};
TKrivkaZebricku KrivkaZebricku(int liga, int hracA, int hracB, double od, bool body);

class TGrafTymu : public QChartView {
public:
    explicit TGrafTymu(QWidget* parent = nullptr);
    TObsahGrafu Graf;
    // Rebuilds the chart's series and axes from Graf.
    void Prekresli();

protected:
    void drawForeground(QPainter* p, const QRectF& rect) override;
};

class TStrGrafy : public QWidget {
    Q_OBJECT
public:
    explicit TStrGrafy(QWidget* parent = nullptr);

    QWidget* PanKeGr = nullptr;
    QLineEdit* Minuta = nullptr;
    QGroupBox *GDOm = nullptr, *GHos = nullptr;
    QToolButton* Dom[3] = {};  // DomVse, DomDom, DomVen
    QToolButton* Hos[3] = {};  // HosVse, HosDom, HosVen
    QToolButton *BSila = nullptr, *BBody = nullptr, *BZapasy = nullptr, *BGoly = nullptr, *BPoradi = nullptr,
                *BTipy = nullptr, *BDalG = nullptr;
    QButtonGroup* Typ = nullptr;
    TGrafTymu *GrafDom = nullptr, *GrafHos = nullptr;
    QSplitter* Posun = nullptr;
    QMenu* Menu = nullptr;
    QAction *Cary = nullptr, *Sloupce = nullptr, *BezPopisu = nullptr, *Kratce = nullptr, *Detailne = nullptr,
            *GPoradi = nullptr, *GBody = nullptr;
    bool Nemen = false;
    bool ZmenaCasu = false;  // Minuta was edited since the goals charts were drawn
    int Popis() const;  // 0 "Bez opisu", 1 "Krótko", 2 "Szczegółowo"
};
