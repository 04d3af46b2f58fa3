#pragma once
// The placings overview: a team's final placings in the seasons of competitions decided by a
// final order (Poradi.DB), all teams' placings, two teams compared, or only the seasons in
// which two teams took part together.
#include "platform/ui/TForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class QWidget;
class StringGrid;

inline constexpr int PrehlVyslFormNumber = 115;

class TFPrehlVysl : public TForm {
    Q_OBJECT
public:
    enum { JakVybrany, JakVsichni, JakPorovnat, JakRazem };

    explicit TFPrehlVysl(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose(TCloseAction& action) override;

    void VyplnSesk();
    void NaplnTymy();
    void Dotaz();
    // The statement of the query and its values, as the controls say.
    QString SqlDotazu(QVariantList& Hodnoty) const;
    void DoUmExit();
    void MrizDblClick(int Radek);

    // Set by the opener.
    int KodSport = 0, KodTymu = 0, KodSesk = 0;
    bool JenHrac = true;
    bool Zmena = false;
    // The main window's season; unset: the neighbours' hook.
    int KodS = 0;

    QWidget* Horni = nullptr;
    QComboBox* CBSesk = nullptr;
    QComboBox* CBTym = nullptr;
    QComboBox* Druhy = nullptr;
    QComboBox* Jak = nullptr;
    StringGrid* Mriz = nullptr;
    QWidget* Poznamky = nullptr;
    QPlainTextEdit* DoVysledku = nullptr;
    QPlainTextEdit* ORozgrywce = nullptr;
    QAction* Notatki = nullptr;
    QCheckBox* Sezona = nullptr;
    QCheckBox* Disciplina = nullptr;
    QComboBox* Radit = nullptr;
    QCheckBox* Obracene = nullptr;
    QCheckBox* DoUmisteni = nullptr;
    QSpinBox* DoUm = nullptr;

    // Per shown row: season code and team code; the notes of the row.
    struct TRadek {
        int Soutez = 0, Tym = 0, Misto = 0;
        QString Poznamka, Komentar;
    };
    QList<TRadek> Radky;

private:
    int soutez() const;
    bool nemen_ = false;
};

void RegisterPrehlVyslForm();
// Shows the overview (made when needed) for a participant: its grouping, players only, the
// seasons in which it took part.
TFPrehlVysl* UkazPrehledVysledku(int KodSport, int KodTymu);
