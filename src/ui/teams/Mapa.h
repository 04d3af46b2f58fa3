#pragma once
// The map of a country with its cities: an edit mode that places cities by double-clicking on
// the picture, and a route mode that draws the cities of matches and the line between them.
#include "platform/db/Table.h"
#include "platform/ui/TForm.h"
#include "ui/teams/TeamWindows.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>

class DataGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
namespace zui { class DataSource; }

// The two points from which the strokes of an arrowhead at (x1, y1) go to that point, for a
// line from (x1, y1) to (x2, y2): 16 pixels long, π/8 either side of the line. False when the
// two points coincide (the line has no direction).
bool HrotSipky(int x1, int y1, int x2, int y2, QPoint& a, QPoint& b);

class TFMapa : public TForm, public TMapaOkno {
    Q_OBJECT
public:
    explicit TFMapa(QWidget* parent = nullptr);
    ~TFMapa() override;
    void FormClose(TCloseAction& action) override;

    void UkazMapu(int Kod) override;
    void JdiNaStat(int Kod) override;
    void UkazTrasu() override;
    void Spoj(int M1, int M2, bool Sipka) override;
    void KresliMesto(int x, int y, const QString& napis, bool oznacit);
    void KresliMesta();
    void KresliCaru(int x1, int y1, int x2, int y2, bool sipka, const QColor& barva);
    void NactiObrazek();
    void NactiMesta();
    // Position, label and country of a city; false for code 0 or an unknown code.
    bool NajdiMesto(int Kod, int& x, int& y, QString& napis, int& stat);
    void OznacAktualni();         // the current city drawn marked
    void DBObrDblClick();         // places the current city at the last mouse point
    void UsunZMapyClick();        // "Usunąć z mapy"
    void PrekresliClick();        // "Przemalować"
    const QPixmap& Obraz() const { return obraz_; }

    int KodStatu = 0;
    int MX = 0, MY = 0;           // last mouse position over the picture
    bool NeMesta = false;
    QColor BarZvyr = Qt::yellow;
    int PX = 0, PY = 0, DX = 0, DY = 0;
    QString DT;

    zdb::Table TabNarod;          // NAROD on IKod
    zdb::Table TabMesta;          // Mesta, with NaM and Nap
    QScrollArea* Svitek = nullptr;
    QLabel* DBObr = nullptr;
    QWidget* PMes = nullptr;
    DataGrid* Mesta = nullptr;
    QWidget* PDole = nullptr;
    QPushButton* BUsun = nullptr;       // "Usunąć z mapy"
    QPushButton* BPrekresli = nullptr;  // "Przemalować"
    QCheckBox* Blikat = nullptr;
    QTimer* Cas = nullptr;
    zui::DataSource* DSMesta = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Stores the current city's place on the map (0, 0: not on it) and refreshes the list.
    void ZapisPolohu(int x, int y);
    void kresliTrasu();
    void ukazObraz();
    int aktualniMesto() const;
    QPixmap obraz_;
    int posledniMesto_ = 0;
};

void RegisterMapa();
