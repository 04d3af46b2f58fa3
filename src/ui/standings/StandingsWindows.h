#pragma once
// Windows of the standings as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <QStringList>
#include <vector>
#include <utility>

class QAbstractButton;
class QChart;
class QLineEdit;
class QLineSeries;

// ---- TPoradiTymu: the league table (one instance made at start, not through the registry) ----
// The main window shows the current season's table through it; the competition display sets
// the season and where the window was opened from, presets the restriction window and marks
// the teams of a match. The standings unit sets PoradiTymuOkno when it makes its instance and
// clears it when it is freed; until then the table commands stay disabled.
class TPoradiTymuOkno {
public:
    virtual ~TPoradiTymuOkno() = default;
    int ZobrazenaSoutez = 0;
    int Odkud = 0;
    int TedZnovuOdkud = 0;
    bool JenMala = false;
    // Presets the restriction window with the table's limits; shows it when Ukazat.
    virtual void UkazOmezZapasy(bool Ukazat) = 0;
    virtual void OdOznac() = 0;
    virtual void OznacTym(int KodTymu) = 0;
    // Switches the date restriction of the match selection off and applies it.
    virtual void VypniOmezeniDatumu() = 0;
    // Takes the limits back from the restriction window and recomputes.
    virtual void OmezZapasy() {}
    // The table's environment (0 total, 1 home, 2 away) for the season it is set to show.
    virtual void NastavProstredi(int Prostredi) {}
    virtual void FormActivate() = 0;
    virtual void Show() = 0;
};
inline TPoradiTymuOkno* PoradiTymuOkno = nullptr;

// ---- TFZadPoradi: the finishing-order entry (number 117) ----
// Only shown; it works on the main window's current season.
inline constexpr int ZadPoradiFormNumber = 117;

// ---- TGrafy: the season charts (number 15) ----
// Only hidden when the season has no dates.
inline constexpr int GrafyFormNumber = 15;

// ---- windows the main window's commands prepare before showing them ----
// The season charts window (GrafyFormNumber).
class TGrafyOkno {
public:
    virtual ~TGrafyOkno() = default;
    bool Sily = false;   // the strength chart of the season
    // The league table's "Miejsca w tabelce": the place chart of one team of the main window's
    // season (Sily, the team chosen by name and code, the place button pressed, shown and drawn,
    // the view panel hidden).
    virtual void UkazPrubehTymu(int KodTymu, const QString& Tym) {}
    // The success tables' chart: the bar series cleared, the given ones filled and active,
    // the line series off, the lower panel and title hidden, the left axis over the data.
    virtual void UkazSloupce(const QStringList& Tituly,
                             const std::vector<std::vector<std::pair<QString, double>>>& Rady) {}
    // Goals scored and conceded per Minuta-minute interval of a season's matches into another
    // window's chart and its three line series; false when nothing was drawn.
    virtual bool GrafCasuGolu(QChart* Graf, int KodTymu, const QString& Tym, QLineEdit* Minuta,
                              QAbstractButton* Celkem, QAbstractButton* Doma, QAbstractButton* Venku,
                              QLineSeries* SCelkem, QLineSeries* SDoma, QLineSeries* SVenku, int Soutez)
    {
        return false;
    }
};

// ---- TFDvaProti: two teams' matches against a common opponent (number 122) ----
// The tipping window fills the fields and calls Nacti; the window frees itself on close.
inline constexpr int DvaProtiFormNumber = 122;
class TFDvaProtiOkno {
public:
    virtual ~TFDvaProtiOkno() = default;
    int D1 = 0, D2 = 0, H1 = 0, H2 = 0;   // home team and opponent, away team and opponent
    double OdKdy = 0, DoKdy = 0;          // OdKdy 0: from the first match
    QString Soub;                          // "Zapasy" or the tennis table "ZapasT"
    virtual void Nacti() = 0;
};
