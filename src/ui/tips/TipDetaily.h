#pragma once
// Page "Szczególy" of the tipping window: for team sports both clubs' seat, founding year,
// capacity, crest, places and notes with the fixture's line-ups on the pitch; for sports of
// single players their photo, data, ladder text, doubles record and biorhythm.
#include "domain/tips/TipDetaily.h"
#include "ui/teams/Hriste.h"

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TStrSestavy : public QWidget {
    Q_OBJECT
public:
    explicit TStrSestavy(QWidget* parent = nullptr);

    // One side's controls: home [0] (…D, ObrDom, IDom, BitBtn2, StatD, SpeedButton1, ProhD,
    // KondD, CtyrD, DZeb, DBMemo1), away [1] (…H, ObrHos, IHos, BitBtn6, StatH, SpeedButton2, …).
    struct TStrana {
        QLabel *Sidlo = nullptr, *Kapacita = nullptr, *Obr = nullptr, *Kond = nullptr, *Ctyr = nullptr, *Zeb = nullptr;
        QPushButton *Internet = nullptr, *Detaily = nullptr, *Stat = nullptr;
        QToolButton *Pozn = nullptr, *Proh = nullptr;
        QPlainTextEdit* Memo = nullptr;
    };
    TStrana Strana[2];
    QWidget *PanPozn = nullptr, *PTenZeb = nullptr, *PodHristem = nullptr, *PanPodM = nullptr;
    QLabel* ObrHriste = nullptr;
    QListWidget* PomSest = nullptr;
    QPlainTextEdit* SestavyM = nullptr;
    std::vector<TPoziceHrace> Rozestaveni;  // the players drawn on the pitch: home below, away above
};
