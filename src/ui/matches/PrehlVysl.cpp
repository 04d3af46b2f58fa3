/*
 * Shows the placings of teams across competitions in a grid, with filters, a choice of order and
 * an optional notes panel. Showing the form starts a chain: VyplnSesk fills the groupings,
 * NaplnTymy the two team lists, and Dotaz runs the statement from SqlDotazu. User changes enter
 * the chain at the step they affect. Radky keeps the rows behind the grid for colours, notes and
 * double clicks, and nemen_ holds back queries while the lists are refilled. The filter settings
 * are read in the constructor and written back on closing.
 */
#include "ui/matches/PrehlVysl.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "ui/common/PredTisk.h"
#include "ui/common/PrintRecords.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/StandingsWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Sekce = QStringLiteral("FPrehlVysl");
// The values are grid column numbers, so their order must match the headings and the widths in the
// constructor. PocetSloupcu has to stay last, because it serves as the number of columns.
enum Sloupec { SDatum, SGdzie, SRozgrywka, SMiejsce, SGdo, SBody, SWynik, PocetSloupcu };

}  // namespace

TFPrehlVysl::TFPrehlVysl(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FPrehlVysl"));
    setCaption(QStringLiteral("Przegląd wyników"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    Horni = new QWidget(this);
    Horni->setObjectName(QStringLiteral("Horni"));
    auto* h = new QHBoxLayout(Horni);
    h->setContentsMargins(0, 0, 0, 0);
    CBSesk = new QComboBox(Horni);
    CBSesk->setObjectName(QStringLiteral("CBSesk"));
    CBTym = new QComboBox(Horni);
    CBTym->setObjectName(QStringLiteral("CBTym"));
    Druhy = new QComboBox(Horni);
    Druhy->setObjectName(QStringLiteral("Druhy"));
    for (QComboBox* c : {CBSesk, CBTym, Druhy})
        c->setMinimumWidth(150);
    Jak = new QComboBox(Horni);
    Jak->setObjectName(QStringLiteral("Jak"));
    Jak->addItems({QStringLiteral("Wybrany"), QStringLiteral("Wszyscy"), QStringLiteral("Porównać"),
                   QStringLiteral("Razem")});
    h->addWidget(CBSesk);
    h->addWidget(CBTym);
    h->addWidget(Druhy);
    h->addWidget(new QLabel(QStringLiteral("Jak"), Horni));
    h->addWidget(Jak);
    h->addStretch();
    l->addWidget(Horni);

    auto* stred = new QHBoxLayout;
    Mriz = new StringGrid(this);
    Mriz->setObjectName(QStringLiteral("Mriz"));
    Mriz->setColCount(PocetSloupcu);
    Mriz->setRowCount(2);
    Mriz->setFixedRows(1);
    Mriz->setRowTexts(0, {QStringLiteral("Datum"), QStringLiteral("Gdzie"), QStringLiteral("Rozgrywka"),
                          QStringLiteral("Miejsce"), QStringLiteral("Gdo"), QStringLiteral("Body"),
                          QStringLiteral("Wynik")});
    const int sirky[PocetSloupcu] = {70, 200, 160, 50, 160, 50, 80};
    for (int c = 0; c < PocetSloupcu; ++c)
        Mriz->setColWidth(c, sirky[c]);
    stred->addWidget(Mriz, 1);
    Poznamky = new QWidget(this);
    Poznamky->setObjectName(QStringLiteral("Poznamky"));
    auto* p = new QVBoxLayout(Poznamky);
    p->setContentsMargins(0, 0, 0, 0);
    DoVysledku = new QPlainTextEdit(Poznamky);
    DoVysledku->setObjectName(QStringLiteral("DoVysledku"));
    DoVysledku->setToolTip(QStringLiteral("Notatki do wyniku"));
    ORozgrywce = new QPlainTextEdit(Poznamky);
    ORozgrywce->setObjectName(QStringLiteral("ORozgrywce"));
    ORozgrywce->setToolTip(QStringLiteral("Notatki do rozgrywki"));
    for (QPlainTextEdit* e : {DoVysledku, ORozgrywce})
        e->setReadOnly(true);
    p->addWidget(new QLabel(QStringLiteral("Do wyniku"), Poznamky));
    p->addWidget(DoVysledku);
    p->addWidget(new QLabel(QStringLiteral("O rozgrywce"), Poznamky));
    p->addWidget(ORozgrywce);
    Poznamky->hide();
    stred->addWidget(Poznamky);
    l->addLayout(stred, 1);

    auto* dolni = new QHBoxLayout;
    Sezona = new QCheckBox(QStringLiteral("Tylko z tego sezonu"), this);
    Sezona->setObjectName(QStringLiteral("Sezona"));
    Sezona->setChecked(true);
    Disciplina = new QCheckBox(QStringLiteral("Tylko z tej dyscypliny"), this);
    Disciplina->setObjectName(QStringLiteral("Disciplina"));
    Disciplina->setChecked(true);
    Radit = new QComboBox(this);
    Radit->setObjectName(QStringLiteral("Radit"));
    Radit->addItems({QStringLiteral("Daty"), QStringLiteral("Miejsce"), QStringLiteral("Wyniku")});
    Obracene = new QCheckBox(QStringLiteral("Odwrotne ustawienie"), this);
    Obracene->setObjectName(QStringLiteral("Obracene"));
    Obracene->hide();
    DoUmisteni = new QCheckBox(QStringLiteral("Do klasyfikacji"), this);
    DoUmisteni->setObjectName(QStringLiteral("DoUmisteni"));
    DoUm = new QSpinBox(this);
    DoUm->setObjectName(QStringLiteral("DoUm"));
    DoUm->setRange(1, 9999);
    DoUm->setValue(3);
    dolni->addWidget(Sezona);
    dolni->addWidget(Disciplina);
    dolni->addWidget(new QLabel(QStringLiteral("Ustawiać według"), this));
    dolni->addWidget(Radit);
    dolni->addWidget(Obracene);
    dolni->addWidget(DoUmisteni);
    dolni->addWidget(DoUm);
    dolni->addStretch();
    l->addLayout(dolni);
    resize(760, 420);

    Notatki = new QAction(QStringLiteral("Notatki"), this);
    Notatki->setCheckable(true);
    Mriz->setContextMenuPolicy(Qt::ActionsContextMenu);
    Mriz->addAction(Notatki);
    // Connected before the stored state is read: setChecked(true) below then emits toggled and
    // opens the panel, while a stored false changes nothing and the panel stays hidden.
    connect(Notatki, &QAction::toggled, Poznamky, &QWidget::setVisible);

    const IniFile ini(FormStorageFile());
    Notatki->setChecked(ini.readBool(Sekce, QStringLiteral("Notatki"), false));
    Sezona->setChecked(ini.readBool(Sekce, QStringLiteral("Sezona"), true));
    // The clamp keeps the index within the three entries: a stored 7 becomes 2 and a stored -1
    // becomes 0.
    Radit->setCurrentIndex(std::clamp(ini.readInteger(Sekce, QStringLiteral("Radit"), 0), 0, 2));
    Disciplina->setChecked(ini.readBool(Sekce, QStringLiteral("Disciplina"), true));
    // The default depends on Disciplina, so that box has to be restored first. The next line
    // depends on Radit in the same way.
    CBSesk->setVisible(ini.readBool(Sekce, QStringLiteral("CBSesk.Visible"), !Disciplina->isChecked()));
    Obracene->setVisible(ini.readBool(Sekce, QStringLiteral("Obracene.Visible"), Radit->currentIndex() == 2));

    // Grid row 1 belongs to Radky[0], as row 0 is the heading. Teams are marked only when all of
    // them are listed; if both lists hold the same team, bold wins over italic.
    Mriz->onGetCellColor = [this](int row, int, GridCell& cell) {
        if (row < 1 || row > Radky.size() || Jak->currentIndex() != JakVsichni)
            return;
        const TRadek& r = Radky[row - 1];
        if (r.Tym == CBTym->currentData().toInt())
            cell.font.setBold(true);
        else if (r.Tym == Druhy->currentData().toInt())
            cell.font.setItalic(true);
        // First places get their own colours only in the order by date.
        if (Radit->currentIndex() == 0 && r.Misto == 1) {
            cell.fontColor = ColorFromWin(Ses().Colours.TextMistra);
            cell.background = ColorFromWin(Ses().Colours.PozadiMistra);
        }
    };
    // A click on the heading or on a row without data empties both notes.
    Mriz->onClickCell = [this](int row, int) {
        const bool je = row >= 1 && row <= Radky.size();
        DoVysledku->setPlainText(je ? Radky[row - 1].Poznamka : QString());
        ORozgrywce->setPlainText(je ? Radky[row - 1].Komentar : QString());
    };
    Mriz->onDblClickCell = [this](int row, int) { MrizDblClick(row); };

    auto znovu = [this] {
        if (!nemen_)
            Dotaz();
    };
    // The combo boxes use activated and the check boxes clicked, which Qt emits for user actions
    // and not for setCurrentIndex or setChecked. Restoring the settings or preselecting a team
    // therefore starts no query.
    connect(CBSesk, &QComboBox::activated, this, [this] { NaplnTymy(); });
    connect(CBTym, &QComboBox::activated, this, znovu);
    connect(Druhy, &QComboBox::activated, this, znovu);
    connect(Jak, &QComboBox::activated, this, znovu);
    // Reversing applies only to the third order. A tick left in the hidden box does no harm, since
    // SqlDotazu tests the order too.
    connect(Radit, &QComboBox::activated, this, [this] {
        Obracene->setVisible(Radit->currentIndex() == 2);
        Dotaz();
    });
    connect(Obracene, &QCheckBox::clicked, this, znovu);
    connect(Sezona, &QCheckBox::clicked, this, znovu);
    // The box decides where the teams come from, so the team lists are rebuilt and not just the
    // results; NaplnTymy ends with the query.
    connect(Disciplina, &QCheckBox::clicked, this, [this] {
        CBSesk->setVisible(!Disciplina->isChecked());
        NaplnTymy();
    });
    connect(DoUmisteni, &QCheckBox::clicked, this, znovu);
    // A change of the number is only noted here and the query waits for the end of editing, so
    // stepping from 3 to 10 does not run seven queries.
    connect(DoUm, &QSpinBox::valueChanged, this, [this] { Zmena = true; });
    connect(DoUm, &QSpinBox::editingFinished, this, [this] { DoUmExit(); });
    FormCreate();
}

// A competition set in KodS takes precedence over the current one from the hook. Without either
// the result is 0.
int TFPrehlVysl::soutez() const
{
    if (KodS > 0)
        return KodS;
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

void TFPrehlVysl::FormShow()
{
    ApplyGridLook(*Mriz);
    Horni->setVisible(JenHrac);
    // Starts the whole chain down to the query, so the Kod fields and JenHrac must be set before
    // the form is shown.
    VyplnSesk();
}

void TFPrehlVysl::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    ini.writeBool(Sekce, QStringLiteral("Notatki"), Notatki->isChecked());
    ini.writeBool(Sekce, QStringLiteral("Sezona"), Sezona->isChecked());
    ini.writeInteger(Sekce, QStringLiteral("Radit"), Radit->currentIndex());
    ini.writeBool(Sekce, QStringLiteral("Disciplina"), Disciplina->isChecked());
    // isHidden tells whether the list itself was hidden. isVisible would also be false when just
    // its parent Horni is hidden, and a wrong state would be stored.
    ini.writeBool(Sekce, QStringLiteral("CBSesk.Visible"), !CBSesk->isHidden());
    ini.writeBool(Sekce, QStringLiteral("Obracene.Visible"), !Obracene->isHidden());
    ini.save();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void TFPrehlVysl::VyplnSesk()
{
    nemen_ = true;
    CBSesk->clear();
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Nazev, \"Kod seskupeni\" FROM SESKUPEN WHERE KSport = ? ORDER BY Nazev"));
        q.setParams({KodSport});
        for (q.open(); !q.eof(); q.next())
            CBSesk->addItem(q.fieldAt(0).asString(), q.fieldAt(1).asInt());
    }
    // Preselects the grouping in KodSesk, else the first one, else none.
    const int i = CBSesk->findData(KodSesk);
    CBSesk->setCurrentIndex(i >= 0 ? i : (CBSesk->count() > 0 ? 0 : -1));
    nemen_ = false;
    NaplnTymy();
}

// Offers either the teams placed in competitions that share Sout with the current one, or the
// members of the chosen grouping. The selection comes from KodTymu, so a refill does not keep a
// team the user picked in the list.
void TFPrehlVysl::NaplnTymy()
{
    if (!Ses().Data)
        return;
    nemen_ = true;
    QList<QPair<QString, int>> tymy;
    zdb::Query q(&Ses().Data->DBZon);
    if (Disciplina->isChecked()) {
        const QVariant sout =
            Ses().Data->DBZon.scalar(QStringLiteral("SELECT Sout FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez()});
        q.setSql(QStringLiteral("SELECT DISTINCT T.KodTymu FROM Souteze S, Poradi T WHERE S.Sout = ? "
                                "AND S.\"Kod souteze\" = T.Soutez"));
        q.setParams({sout.toInt()});
    } else {
        q.setSql(QStringLiteral("SELECT Kod FROM TYMSESK WHERE Seskupeni = ?"));
        q.setParams({CBSesk->currentData().toInt()});
    }
    for (q.open(); !q.eof(); q.next())
        tymy.append({TeamName(Ses(), q.fieldAt(0).asInt()), q.fieldAt(0).asInt()});
    // Pairs compare by name first and then by code, so teams of the same name keep a fixed order.
    // Names compare by character value and not by locale: "Łódź" comes after "Zagreb".
    std::sort(tymy.begin(), tymy.end());
    for (QComboBox* c : {CBTym, Druhy}) {
        c->clear();
        for (const auto& [jmeno, kod] : tymy)
            c->addItem(jmeno, kod);
    }
    const int i = CBTym->findData(KodTymu);
    CBTym->setCurrentIndex(i >= 0 ? i : (CBTym->count() > 0 ? 0 : -1));
    // The index can be copied because both lists were filled from the same sorted teams.
    Druhy->setCurrentIndex(CBTym->currentIndex());
    nemen_ = false;
    Dotaz();
}

// Builds the statement and its values side by side. The marks are positional, so each value must
// be appended in the order its mark appears in the text. With KodSport 2, teams 5 and 8, JakRazem,
// a placing limit of 3 and the season and discipline boxes off, H becomes 2, 5, 8, 5, 8, 3.
QString TFPrehlVysl::SqlDotazu(QVariantList& H) const
{
    const int prvni = CBTym->currentData().toInt(), druhy = Druhy->currentData().toInt();
    const int jak = Jak->currentIndex();
    // Dotaz reads these columns by position, so a new one belongs at the end of the list.
    QString s = QStringLiteral(
        "SELECT P.KodTymu, S.\"Kod souteze\", S.Nazev, P.Soutez, P.Misto, P.Body, P.Vysledek, P.Poznamka, "
        "S.Komentar, S.MaxDatum, P.Vysl, S.Mitink, S.Sout FROM Souteze S, Poradi P WHERE S.KodSport = ?");
    H = {KodSport};
    if (jak != JakVsichni) {
        // The bracket is needed because AND binds tighter than OR; without it, rows of one team
        // would escape the other conditions.
        s += QStringLiteral(" AND (P.KodTymu = ?");
        H << prvni;
        if (jak == JakPorovnat || jak == JakRazem) {
            s += QStringLiteral(" OR P.KodTymu = ?");
            H << druhy;
        }
        s += QLatin1Char(')');
        if (jak == JakRazem) {
            // Keeps competitions in which both teams have a placing. If team 5 has competitions 1
            // and 2 and team 8 has 2 and 3, JakPorovnat lists 1, 2 and 3, but JakRazem only 2.
            s += QStringLiteral(" AND S.\"Kod souteze\" IN (SELECT DISTINCT P1.Soutez FROM Poradi P1, Poradi P2 "
                                "WHERE P1.KodTymu = ? AND P2.KodTymu = ? AND P1.Soutez = P2.Soutez)");
            H << prvni << druhy;
        }
    }
    // Joins the two tables; without it every placing would be paired with every competition.
    s += QStringLiteral(" AND S.\"Kod souteze\" = P.Soutez");
    if (DoUmisteni->isChecked()) {
        s += QStringLiteral(" AND P.Misto <= ?");
        H << DoUm->value();
    }
    // One read serves both filters. If the competition is not found, 0 is bound, so the number of
    // values still matches the marks.
    if (Sezona->isChecked() || Disciplina->isChecked()) {
        zdb::Query a(&Ses().Data->DBZon);
        a.setSql(QStringLiteral("SELECT Sezona, Sout FROM Souteze WHERE \"Kod souteze\" = ?"));
        a.setParams({soutez()});
        a.open();
        if (Sezona->isChecked()) {
            s += QStringLiteral(" AND S.Sezona = ?");
            H << (a.eof() ? 0 : a.fieldAt(0).asInt());
        }
        if (Disciplina->isChecked()) {
            s += QStringLiteral(" AND S.Sout = ?");
            H << (a.eof() ? 0 : a.fieldAt(1).asInt());
        }
    }
    // The order must be added last, as no condition may follow it. Reversed, rows with Vysl of
    // 1000000 or more are left out, since they would otherwise lead the list; the ascending order
    // keeps them at its end.
    if (Radit->currentIndex() == 2 && Obracene->isChecked())
        s += QStringLiteral(" AND P.Vysl < 1000000 ORDER BY P.Vysl DESC, S.MaxDatum, P.Misto");
    else if (Radit->currentIndex() == 1)
        s += QStringLiteral(" ORDER BY P.Misto, S.MaxDatum");
    else if (Radit->currentIndex() == 2)
        s += QStringLiteral(" ORDER BY P.Vysl, S.MaxDatum, P.Misto");
    else
        s += QStringLiteral(" ORDER BY S.MaxDatum, S.Nazev, P.Misto");
    return s;
}

void TFPrehlVysl::Dotaz()
{
    // A selected team is required even when all teams are listed.
    if (Ses().Run.Closing || !Ses().Data || CBTym->currentIndex() < 0)
        return;
    QVariantList h;
    const QString sql = SqlDotazu(h);
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(sql);
    q.setParams(h);
    // Radky and the grid rows are rebuilt together, one entry each per record, because the grid
    // handlers find their data by row number minus one.
    Radky.clear();
    std::vector<StringGrid::Row> radky;
    // Looks at the current competition, not at the rows found, to decide whether the SRozgrywka
    // column is shown. NULL and a missing competition both count as 0.
    const bool mitinky = Ses().Data->DBZon.scalar(QStringLiteral("SELECT COALESCE(Mitink, 0) FROM Souteze WHERE "
                                                           "\"Kod souteze\" = ?"), {soutez()}).toInt() > 0;
    for (q.open(); !q.eof(); q.next()) {
        TRadek r;
        r.Tym = q.fieldAt(0).asInt();
        r.Soutez = q.fieldAt(3).asInt();
        r.Misto = q.fieldAt(4).asInt();
        r.Poznamka = q.fieldAt(7).asString();
        r.Komentar = q.fieldAt(8).asString();
        const int mitink = q.fieldAt(11).asInt();
        StringGrid::Row row;
        row.cells.resize(PocetSloupcu);
        const double datum = q.fieldAt(9).asFloat();
        row.cells[SDatum] = datum > 0 ? ztext::formatDate(datum) : QString();
        // A row with a Mitink code shows the name for that code here and its Sout in the next
        // column; other rows show the competition name and leave the next column empty.
        row.cells[SGdzie] = mitink > 0 ? Ses().Data->VratSerial(mitink) : CompetitionName(Ses(), r.Soutez);
        row.cells[SRozgrywka] = mitink > 0 ? Ses().Data->VratSout(q.fieldAt(12).asInt()) : QString();
        // Placing 3 becomes "3.", 0 stays blank and anything above 9999 becomes a dash.
        row.cells[SMiejsce] = r.Misto > 9999 ? QStringLiteral("-") : r.Misto == 0 ? QString() : QStringLiteral("%1.").arg(r.Misto);
        row.cells[SGdo] = TeamName(Ses(), r.Tym);
        // NULL points stay blank, so they can be told from a real 0.
        row.cells[SBody] = q.fieldAt(5).isNull() ? QString() : ztext::floatToStr(q.fieldAt(5).asFloat());
        row.cells[SWynik] = q.fieldAt(6).asString();
        row.objects = {r.Soutez, r.Tym};
        radky.push_back(std::move(row));
        Radky << r;
    }
    Mriz->setDataRows(std::move(radky));
    // With one selected team the column would repeat the same name in each row.
    Mriz->setColumnHidden(SGdo, Jak->currentIndex() == JakVybrany);
    Mriz->setColumnHidden(SRozgrywka, !mitinky);
    // The query has already used the current limit, so leaving the spin box afterwards need not
    // repeat it.
    Zmena = false;
}

void TFPrehlVysl::DoUmExit()
{
    // With the limit switched off the number has no effect on the results. The mark can still be
    // dropped, because ticking DoUmisteni runs a query that reads the number afresh.
    if (Zmena && DoUmisteni->isChecked())
        Dotaz();
    Zmena = false;
}

void TFPrehlVysl::MrizDblClick(int Radek)
{
    if (Radek < 1 || Radek > Radky.size())
        return;
    // The competition is switched before the form is shown. Either step is skipped if its hook or
    // form is not there.
    if (Ses().Navigator.PrejdiNaSoutezKod)
        Ses().Navigator.PrejdiNaSoutezKod(Radky[Radek - 1].Soutez);
    if (QWidget* w = EnsureForm(ZadPoradiFormNumber))
        w->show();
}

void RegisterPrehlVyslForm()
{
    // The number must be the one UkazPrehledVysledku asks for.
    RegisterFormFactory(PrehlVyslFormNumber, [] { return new TFPrehlVysl; });
}

TFPrehlVysl* UkazPrehledVysledku(int KodSport, int KodTymu)
{
    auto* w = EnsureFormAs<TFPrehlVysl>(PrehlVyslFormNumber);
    if (!w)
        return nullptr;
    // The fields go in before Show, because FormShow builds the lists from them. KodSesk is
    // derived from the team, so the grouping list opens on the one TeamGrouping returns.
    w->KodSport = KodSport;
    w->KodTymu = KodTymu;
    w->KodSesk = TeamGrouping(Ses(), KodTymu);
    w->JenHrac = true;
    // Both team lists start on the same team, so this mode first lists that team's own results,
    // within the filters, until another team is picked in Druhy.
    w->Jak->setCurrentIndex(TFPrehlVysl::JakRazem);
    w->Show();
    return w;
}
