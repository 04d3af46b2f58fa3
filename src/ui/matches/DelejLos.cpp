/*
 * Gives the teams of a season their numbers for a round-robin draw, by hand, alphabetically or
 * from two rounds already entered, and hands them to the dialog of round dates. NactiTymyLosu
 * fills both tymy_ and the grid in the same order, and the other methods rely on grid row r being
 * tymy_[r - 1]. The numbers and times live as text in the grid, the days as codes in cell objects.
 * TymyLosu gathers all this into the list that BergerClick checks and passes on. Soutez must be
 * set before the dialog is shown.
 */
#include "ui/matches/DelejLos.h"

#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "ui/matches/DatKol.h"
#include "ui/matches/LosUkaz.h"
#include "domain/matches/ZapasPole.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "domain/matches/ZapasUkladani.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QCollator>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

using namespace zapaspole;

// ---- the numbering dialog ------------------------------------------------------------------

namespace {

// Grid columns in order. SCas is last because the column exists only in seasons that record
// kick-off times.
enum { STym, SCislo, SDen, SCas };


// A season's kick-off time and whether it records one.
void casSezony(int soutez, bool& muzuCas, QString& cas)
{
    // Both results are reset first, so without data or without the season the caller gets false
    // and an empty time.
    muzuCas = false;
    cas.clear();
    if (!Ses().Data)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Det, CasZac FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({soutez});
    q.open();
    if (q.eof())
        return;
    muzuCas = DetKickOffTime(q.fieldAt(0).asInt());
    if (!q.fieldAt(1).isNull())
        cas = CasHNN(q.fieldAt(1).asFloat());
}

}  // namespace

TUdelejLos::TUdelejLos(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("UdelejLos"));
    setCaption(QStringLiteral("Utwórz rozlosowanie"));
    HelpContext = 49;
    auto* hlavni = new QHBoxLayout(this);
    StrTymy = new StringGrid(this);
    StrTymy->setObjectName(QStringLiteral("StrTymy"));
    StrTymy->setFixedRows(1);
    StrTymy->setFixedCols(1);
    StrTymy->setEditable(true);
    // This callback gets the column first and the row second, the opposite of onDblClickCell
    // below. The day cannot be typed; it comes from the menu or from KlavesaMrize.
    StrTymy->onCanEditCell = [](int col, int row, bool& can) { can = row > 0 && (col == SCislo || col == SCas); };
    StrTymy->onDblClickCell = [this](int row, int col) {
        if (col == SCislo)
            CisloDvojklik(row);
    };
    StrTymy->onKeyDown = [this](QKeyEvent* k) { return KlavesaMrize(k); };
    hlavni->addWidget(StrTymy, 1);

    MenuDnu = new QMenu(this);
    MenuDnu->setObjectName(QStringLiteral("MenuDnu"));
    // Days are numbered from Sunday = 1 to Saturday = 7, while the menu starts with Monday = 2.
    const std::pair<const char*, int> dny[] = {{"Poniedziałek", 2}, {"Wtorek", 3}, {"Środa", 4}, {"Czwartek", 5},
                                               {"Piątek", 6},       {"Sobota", 7}, {"Niedziela", 1}};
    for (const auto& [text, den] : dny) {
        // A plain copy for the lambda, as a structured binding cannot be captured before C++20.
        const int d = den;
        // The row is read when an item is chosen, so the day goes to the row that is current then.
        MenuDnu->addAction(QString::fromUtf8(text), this, [this, d] { NastavDen(StrTymy->row(), d); });
    }
    StrTymy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StrTymy, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuDnu->popup(StrTymy->viewport()->mapToGlobal(p)); });

    auto* prave = new QVBoxLayout;
    BitBtn4 = zui::AddPushButton(this, prave, "BitBtn4", QStringLiteral("Numery alfabetycznie"), &TUdelejLos::CislaAbecedne);
    auto* kola = new QGroupBox(QStringLiteral("Pierwsze dwie kolejki"), this);
    auto* kl = new QHBoxLayout(kola);
    Prvni = new QSpinBox(kola);
    Prvni->setObjectName(QStringLiteral("Prvni"));
    Druhe = new QSpinBox(kola);
    Druhe->setObjectName(QStringLiteral("Druhe"));
    for (QSpinBox* s : {Prvni, Druhe}) {
        s->setRange(0, 255);
        kl->addWidget(s);
    }
    prave->addWidget(kola);
    BitBtn3 = zui::AddPushButton(this, prave, "BitBtn3", QStringLiteral("Dane z meczu"), &TUdelejLos::CislaZPrvnichKol);
    prave->addStretch(1);
    BitBtn1 = zui::AddPushButton(this, prave, "BitBtn1", QStringLiteral("Bergerowe tabelki"), &TUdelejLos::BergerClick);
    Napo = zui::AddPushButton(this, prave, "Napo", QStringLiteral("Pomoc"), &TUdelejLos::NapoClick);
    Zpet = zui::AddPushButton(this, prave, "Zpet", QStringLiteral("Wstecz"), &TUdelejLos::ZpetClick);
    hlavni->addLayout(prave);
    setCancelButton(Zpet);
    resize(520, 460);
    FormCreate();
}

TUdelejLos::~TUdelejLos()
{
    if (ExistingForm(UdelejLosFormNumber) == this)
        OdznacFormular(UdelejLosFormNumber);
}

void TUdelejLos::FormShow()
{
    Prvni->setValue(1);
    Druhe->setValue(2);
    QString cas;
    // Sets MuzuCas, which decides the number of columns below and whether TymyLosu and BergerClick
    // look at times. The time itself is not used here.
    casSezony(Soutez, MuzuCas, cas);
    StrTymy->setColCount(MuzuCas ? 4 : 3);
    StrTymy->setCell(STym, 0, QStringLiteral("Tým"));
    StrTymy->setCell(SCislo, 0, QStringLiteral("Číslo"));
    StrTymy->setCell(SDen, 0, QStringLiteral("Den"));
    if (MuzuCas)
        StrTymy->setCell(SCas, 0, QStringLiteral("Čas"));
    for (const auto& [sloupec, sirka] : {std::pair{STym, 160}, std::pair{SCislo, 50}, std::pair{SDen, 40}, std::pair{SCas, 50}})
        if (sloupec < StrTymy->colCount())
            StrTymy->setColWidth(sloupec, sirka);
    NactiTymyLosu();
}

void TUdelejLos::NapoClick() { zui::requestHelp(HelpContext); }

void TUdelejLos::ZpetClick()
{
    if (Modal())
        setModalResult(mrCancel);
    else
        Close();
}

void TUdelejLos::FormClose(TCloseAction& action)
{
    if (Ses().Settings.UvolnitOkna) {
        OdznacFormular(UdelejLosFormNumber);
        action = caFree;
    }
}

// Loads the teams of the season and rebuilds the grid, which also wipes the numbers, days and
// times entered so far.
void TUdelejLos::NactiTymyLosu()
{
    tymy_.clear();
    if (Ses().Teams) {
        Ses().Teams->NactiTymy(Soutez);
        int kod = 0;
        // The call with true starts the walk and its result is dropped; the loop takes the teams
        // from the calls with false and ends at the first empty name.
        Ses().Teams->VratDalsiTymSouteze(true, true, kod);
        for (QString jmeno = Ses().Teams->VratDalsiTymSouteze(false, true, kod); !jmeno.isEmpty();
             jmeno = Ses().Teams->VratDalsiTymSouteze(false, true, kod))
            tymy_.push_back({jmeno, kod});
    }
    // Sorted by Czech rules, and before the rows are built, so that the list and the grid share
    // one order; CislaAbecedne depends on it too.
    QCollator c(QLocale(QLocale::Czech));
    std::stable_sort(tymy_.begin(), tymy_.end(), [&c](const auto& x, const auto& y) { return c.compare(x.first, y.first) < 0; });
    std::vector<StringGrid::Row> radky;
    for (const auto& t : tymy_) {
        StringGrid::Row r;
        r.cells = {t.first, QString(), QString(), QString()};
        radky.push_back(r);
    }
    StrTymy->setRowCount(int(tymy_.size()) + 1);
    StrTymy->setDataRows(std::move(radky));
}

int TUdelejLos::VratKodCisla(int Cislo) const
{
    for (int r = 1; r < StrTymy->rowCount(); ++r) {
        bool ok = false;
        // A blank cell converts to 0 with ok false, so the second test keeps a search for 0 from
        // matching teams without a number. The first row with the number wins.
        if (StrTymy->cells(SCislo, r).trimmed().toInt(&ok) == Cislo && ok)
            return tymy_.value(r - 1).second;
    }
    return -1;
}

QString TUdelejLos::VratTymCisla(int Cislo) const
{
    for (int r = 1; r < StrTymy->rowCount(); ++r) {
        bool ok = false;
        if (StrTymy->cells(SCislo, r).trimmed().toInt(&ok) == Cislo && ok)
            return tymy_.value(r - 1).first;
    }
    return {};
}

// Turns a team code into its grid row, which is one more than its index in tymy_ because of the
// header; -1 when the team is not in the list.
int TUdelejLos::VratRadkuTymu(int Tym) const
{
    for (int i = 0; i < tymy_.size(); ++i)
        if (tymy_[i].second == Tym)
            return i + 1;
    return -1;
}

// A blank cell passes, as it means a team left out of the draw. Other text must be a whole number,
// since TymyLosu would turn it into 0 without notice.
bool TUdelejLos::CislaJsouPlatna() const
{
    for (int r = 1; r < StrTymy->rowCount(); ++r) {
        const QString t = StrTymy->cells(SCislo, r).trimmed();
        bool ok = true;
        if (!t.isEmpty())
            t.toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// The teams with a number, in grid order; those with a blank one are skipped. Run CislaJsouPlatna
// as well before relying on the numbers.
QVector<TTymLosu> TUdelejLos::TymyLosu() const
{
    QVector<TTymLosu> v;
    for (int r = 1; r < StrTymy->rowCount() && r <= tymy_.size(); ++r) {
        const QString t = StrTymy->cells(SCislo, r).trimmed();
        if (t.isEmpty())
            continue;
        TTymLosu x;
        x.Kod = tymy_[r - 1].second;
        x.Jmeno = tymy_[r - 1].first;
        x.Cislo = t.toInt();
        // The day code comes from the cell's object, not from the abbreviation shown; 0 means no
        // day was chosen.
        x.Den = int(StrTymy->objects(SDen, r));
        if (MuzuCas)
            x.Cas = StrTymy->cells(SCas, r).trimmed();
        v << x;
    }
    return v;
}

void TUdelejLos::CislaAbecedne()
{
    // The rows are already in alphabetical order, so the row number is the team's number.
    for (int r = 1; r < StrTymy->rowCount(); ++r)
        StrTymy->setCell(SCislo, r, QString::number(r));
}

void TUdelejLos::CisloDvojklik(int row)
{
    if (row < 1 || row >= StrTymy->rowCount())
        return;
    int nejvyssi = 0;
    // Blank cells count as 0, so the first double click in an empty column gives 1, and after a
    // highest number of 3 the next one gives 4. Gaps lower down are not filled.
    for (int r = 1; r < StrTymy->rowCount(); ++r)
        nejvyssi = std::max(nejvyssi, StrTymy->cells(SCislo, r).trimmed().toInt());
    if (nejvyssi < StrTymy->rowCount())
        StrTymy->setCell(SCislo, row, QString::number(nejvyssi + 1));
}

void TUdelejLos::NastavDen(int row, int den)
{
    if (row < 1 || row >= StrTymy->rowCount())
        return;
    StrTymy->setCell(SDen, row, ztext::dayAbbreviation(den));
    // The text is for the eye, the object is what TymyLosu reads, so the two must be set together.
    // A code outside 1 to 7 is stored as 0, which is how KlavesaMrize clears the day.
    StrTymy->setObject(SDen, row, den >= 1 && den <= 7 ? den : 0);
}

// Returns true for a key it has used up. Outside the day column it takes none, so typing numbers
// and times is left to the grid.
bool TUdelejLos::KlavesaMrize(QKeyEvent* k)
{
    if (StrTymy->col() != SDen)
        return false;
    const int row = StrTymy->row();
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Space) {
        NastavDen(row, 0);
        return true;
    }
    if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
        // The view needs a model index, so the grid row is converted first; the menu then opens 30
        // pixels below the top of the cell.
        const QRect r = StrTymy->visualRect(StrTymy->model()->index(StrTymy->modelRowOf(row), SDen));
        MenuDnu->popup(StrTymy->viewport()->mapToGlobal(r.topLeft() + QPoint(0, 30)));
        return true;
    }
    return false;
}

// Works the numbers out backwards from two rounds already stored. In Berger's tables for 8 teams
// round 1 is 1-8, 2-7, 3-6, 4-5 and round 2 is 8-5, 6-4, 7-3, 1-2, so the opponents link the teams
// into one chain that starts at number 1. The old numbers are cleared before anything is read.
void TUdelejLos::CislaZPrvnichKol()
{
    for (int r = 1; r < StrTymy->rowCount(); ++r)
        StrTymy->setCell(SCislo, r, QString());
    const QString chyba = QStringLiteral("První dvě kola soutěže neodpovídají rozlosování dle Bergerových tabulek!");
    // Indexed by grid row, with 0 standing for no team. Opponents are noted only at the home team,
    // so a 0 also means that the team did not play at home in that round.
    struct TZaznam { int cislo = 0, doma = 0, souper1 = 0, souper2 = 0; };
    QVector<TZaznam> z(256);
    auto radek = [this](int kod) {
        const int r = VratRadkuTymu(kod);
        // Unknown teams and rows beyond the 256 records become 0, so they never index outside z.
        return r > 0 && r < 256 ? r : 0;
    };
    if (!Ses().Data)
        return;
    for (int k = 0; k < 2; ++k) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodDom, KodHos FROM Zapasy WHERE Soutez = ? AND Kolo = ?"));
        q.setParams({Soutez, k == 0 ? Prvni->value() : Druhe->value()});
        q.open();
        for (; !q.eof(); q.next()) {
            const int d = radek(q.fieldAt(0).asInt());
            if (d == 0)
                continue;
            ++z[d].doma;
            (k == 0 ? z[d].souper1 : z[d].souper2) = radek(q.fieldAt(1).asInt());
        }
    }
    int c = 0, dvakrat = 0;
    // Number 1 is the one team at home in both rounds. None, or more than one, means that the
    // rounds do not follow the tables.
    for (int r = 1; r < 256; ++r)
        if (z[r].doma == 2) {
            ++dvakrat;
            c = r;
        }
    if (dvakrat != 1) {
        MessageDlg(chyba, mtError, {mbOK});
        return;
    }
    // Rounded up to an even count: 8 teams give 8, 7 also give 8.
    const int n = (StrTymy->rowCount() - 1) + (StrTymy->rowCount() - 1) % 2;
    auto pis = [this](int r, int cislo) { StrTymy->setCell(SCislo, r, QString::number(cislo)); };
    pis(c, 1);
    if (z[c].souper1 == 0) {
        MessageDlg(chyba, mtError, {mbOK});
        return;
    }
    // In round 1 number 1 receives the highest number.
    pis(z[c].souper1, n);
    // Each pass goes from a known home team of round 2 to its opponent, which gets number e, and
    // from there to that team's opponent in round 1, which gets n - e + 1. With n = 8 the chain
    // runs 1, 2, 7, 3, 6, 4, 5.
    for (int e = 2; e <= n / 2; ++e) {
        const int q = z[c].souper2;
        if (q == 0 || z[q].souper1 == 0) {
            MessageDlg(chyba, mtError, {mbOK});
            return;
        }
        pis(q, e);
        c = z[q].souper1;
        pis(c, n - e + 1);
    }
}

// Checks the numbers, tidies the times and opens the dialog of round dates over the result.
void TUdelejLos::BergerClick()
{
    const QVector<TTymLosu> tymy = TymyLosu();
    // Numbers 1..Tymu, each once, before anything is written.
    if (!CislaJsouPlatna() || !CislaLosuPlatna(tymy, 0)) {
        MessageDlg(QStringLiteral("Jsou špatně přiřazena čísla týmům!"), mtError, {mbOK});
        return;
    }
    if (MuzuCas)
        for (int r = 1; r < StrTymy->rowCount(); ++r) {
            double cas = 0;
            const QString t = StrTymy->cells(SCas, r).trimmed();
            // A time that can be read is rewritten in the common form; a blank or unreadable one
            // stays as typed.
            if (!t.isEmpty() && CasZTextu(t, cas))
                StrTymy->setCell(SCas, r, CasHNN(cas));
        }
    auto* d = EnsureFormAs<TDatumyKol>(DatumyKolFormNumber);
    if (!d)
        return;
    d->Berger = true;
    const int radku = StrTymy->rowCount() - 2;
    // A cycle has one round fewer than teams, raised to an odd number. The row count includes the
    // header, so 8 teams give 9 - 2 = 7, and 7 teams give 6, raised to 7.
    d->MamKol = radku + (radku % 2 == 0 ? 1 : 0);
    // Read again rather than taken from tymy above, because the times in the grid may have been
    // rewritten since.
    d->Tymy = TymyLosu();
    d->Tymu = 0;
    for (const TTymLosu& t : d->Tymy)
        d->Tymu += t.Cislo != 0;
    d->Soutez = Soutez;
    // The pointer is passed on without ownership and must outlive the dialog, which writes the
    // matches through it.
    d->Ukladani = Ukladani;
    // All the fields above must be set by now, as the dialog's FormShow reads Soutez and MamKol.
    d->ShowModal();
}

// BergerClick and the preview in TDatumyKol ask for their windows by these numbers, so the three
// registrations belong together.
void RegisterLosForms()
{
    RegisterFormFactory(UdelejLosFormNumber, [] { return new TUdelejLos; });
    RegisterFormFactory(DatumyKolFormNumber, [] { return new TDatumyKol; });
    RegisterFormFactory(LosUkazkaFormNumber, [] { return new TLosUkazka; });
}
