/*
 * Shows the ranking rows of the currently selected competition season in an editable grid and lets
 * the user append or delete participants. On activation the table is narrowed to the season, the
 * combo of candidates is refilled and the next place is proposed. The Dodaj button writes a
 * ranking row plus the missing team rows in one transaction, while the hook that runs before a
 * post completes the stable, the numeric result and the points. The season is asked for anew
 * through Soutez() wherever it is needed, so the methods depend on the window being activated
 * again after the selection changes.
 */
#include "ui/standings/ZadPoradi.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/DataVse.h"
#include "ui/matches/PrehlVysl.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/StandingsWindows.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

TFZadPoradi::TFZadPoradi(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FZadPoradi"));
    setCaption(QStringLiteral("Pořadí"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* h = new QHBoxLayout;
    EPor = new QSpinBox(this);
    EPor->setObjectName(QStringLiteral("EPor"));
    EPor->setRange(1, 32000);
    EKdo = new QComboBox(this);
    EKdo->setObjectName(QStringLiteral("EKdo"));
    EKdo->setMinimumWidth(180);
    EVysl = new QLineEdit(this);
    EVysl->setObjectName(QStringLiteral("EVysl"));
    EBody = new QLineEdit(this);
    EBody->setObjectName(QStringLiteral("EBody"));
    EBody->setMaximumWidth(60);
    BPridat = new QPushButton(QStringLiteral("Dodaj"), this);
    BPridat->setObjectName(QStringLiteral("BPridat"));
    Vyber = new QComboBox(this);
    Vyber->setObjectName(QStringLiteral("Vyber"));
    Vyber->addItems({QStringLiteral("W rozgrywce"), QStringLiteral("Wszyscy"), QStringLiteral("Z ostatniego")});
    h->addWidget(new QLabel(QStringLiteral("Miejsce"), this));
    h->addWidget(EPor);
    h->addWidget(EKdo, 1);
    h->addWidget(new QLabel(QStringLiteral("Wynik"), this));
    h->addWidget(EVysl);
    h->addWidget(new QLabel(QStringLiteral("Punkty"), this));
    h->addWidget(EBody);
    h->addWidget(BPridat);
    h->addWidget(Vyber);
    l->addLayout(h);

    // Without an open data module the table gets no database. The methods that reach for the
    // database test Ses().Data first for that reason.
    Poradi = std::make_unique<zdb::Table>(Ses().Data ? &Ses().Data->DBZon : nullptr, QStringLiteral("Poradi"));
    Poradi->addCalculatedField(QStringLiteral("Jmeno"), zdb::FieldType::Text, 45);
    Poradi->addCalculatedField(QStringLiteral("St"), zdb::FieldType::Text, 50);
    // Neither name is stored in the ranking row. Both are looked up from the codes KodTymu and
    // Staj, and a stable code of 0 or less gives an empty text.
    Poradi->onCalcFields = [](zdb::Table& t) {
        const int kod = t.field(QStringLiteral("KodTymu")).asInt();
        t.field(QStringLiteral("Jmeno")).setString(TeamName(Ses(), kod));
        const int staj = t.field(QStringLiteral("Staj")).asInt();
        t.field(QStringLiteral("St")).setString(staj > 0 && Ses().Data ? Ses().Data->VratStaj(staj) : QString());
    };
    // Hooking the derivation to the post means that a row edited in the grid gets the same stable,
    // numeric result and points as a row added by the button.
    Poradi->beforePost = [this](zdb::Table& t) { predUlozenim(t); };
    // An appended row must carry the season code, since the range set in otevri() is keyed by it
    // and a row without it would fall out of the list.
    Poradi->onNewRecord = [this](zdb::Table& t) { t.field(QStringLiteral("Soutez")).setInt(Soutez()); };

    Mriz = new DataGrid(this);
    Mriz->setObjectName(QStringLiteral("Mriz"));
    Mriz->setColumns({{QStringLiteral("Misto"), QStringLiteral("Místo"), 50, Qt::AlignRight},
                      {QStringLiteral("Jmeno"), QStringLiteral("Jméno"), 180, Qt::AlignLeft, true, true},
                      {QStringLiteral("St"), QStringLiteral("Stáj"), 120, Qt::AlignLeft, false, true},
                      {QStringLiteral("Vysledek"), QStringLiteral("Výsledek"), 90},
                      {QStringLiteral("Body"), QStringLiteral("Body"), 60, Qt::AlignRight}});
    Mriz->setEditable(true);
    Mriz->onGetDisplText = [this](int col, int row, QString& text) {
        Q_UNUSED(row);
        // Places above 9999 are shown as a dash: 9999 still appears as a number, 10000 does not.
        // The stored value is unchanged.
        if (col == 0 && text.toInt() > 9999)
            text = QStringLiteral("-");
    };
    Mriz->onGetCellColor = [](int row, int col, GridCell& cell) {
        Q_UNUSED(col);
        // Row 0 is the header, so with VybSud on the tint falls on rows 1, 3, 5 and so on.
        if (row > 0 && Ses().Settings.VybSud && row % 2 == 1)
            cell.background = ColorFromWin(Ses().Colours.PozSud);
    };
    l->addWidget(Mriz, 1);

    PanPozn = new QWidget(this);
    PanPozn->setObjectName(QStringLiteral("PanPozn"));
    auto* hp = new QHBoxLayout(PanPozn);
    hp->setContentsMargins(0, 0, 0, 0);
    Poznamka = new QPlainTextEdit(PanPozn);
    Poznamka->setObjectName(QStringLiteral("Poznamka"));
    Komentar = new QPlainTextEdit(PanPozn);
    Komentar->setObjectName(QStringLiteral("Komentar"));
    hp->addWidget(Poznamka);
    hp->addWidget(Komentar);
    PanPozn->hide();
    l->addWidget(PanPozn);
    // The data source has to exist before the binder that ties the Poznamka editor to the field of
    // the same name. Komentar is not bound this way, because it belongs to the season and not to a
    // ranking row; it has its own handler below.
    zdroj_ = std::make_unique<zui::DataSource>(Poradi.get());
    poznamka_ = new zui::DBMemoBinder(zdroj_.get(), QStringLiteral("Poznamka"), Poznamka);

    Pozn = new QAction(QStringLiteral("Notatki"), this);
    Pozn->setObjectName(QStringLiteral("Pozn"));
    Pozn->setCheckable(true);
    MSmazat = new QAction(QStringLiteral("Usuń"), this);
    MSmazat->setObjectName(QStringLiteral("MSmazat"));
    Mriz->setContextMenuPolicy(Qt::ActionsContextMenu);
    Mriz->addAction(Pozn);
    Mriz->addAction(MSmazat);
    resize(640, 420);

    connect(BPridat, &QPushButton::clicked, this, [this] { BPridatClick(); });
    // Connected after the combo was filled, so choosing its first item during construction does
    // not start a query.
    connect(Vyber, &QComboBox::currentIndexChanged, this, [this] { NaplnKdo(); });
    connect(Pozn, &QAction::toggled, this, [this](bool on) { PanPozn->setVisible(on); });
    connect(MSmazat, &QAction::triggered, this, [this] { SmazRadek(); });
    // A double click opens the participant's placings overview.
    Mriz->onDblClickCell = [this](int row, int) {
        // Grid row 1 is record 0, hence the minus one. The record must become current first,
        // because the participant's code is read from the current row.
        if (Poradi && Mriz->setCurrentRecord(row - 1))
            UkazPrehledVysledku(CompetitionSport(Ses(), Soutez()), Poradi->field(QStringLiteral("KodTymu")).asInt());
    };
    // Each change of the text is written at once to the season whose comment is loaded.
    // komentarSoutez_ is 0 while otevri() puts text into the editor, which keeps loading from
    // writing anything back.
    connect(Komentar, &QPlainTextEdit::textChanged, this, [this] {
        if (Ses().Data && komentarSoutez_ > 0)
            Ses().Data->DBZon.exec(QStringLiteral("UPDATE Souteze SET Komentar = ? WHERE \"Kod souteze\" = ?"),
                             {Komentar->toPlainText(), komentarSoutez_});
    });
    FormCreate();
}

TFZadPoradi::~TFZadPoradi()
{
    // The table is a member and is destroyed right after this body, whereas the grid is a child
    // widget that lives until the base class destructor. Detaching it here keeps the grid from
    // holding a pointer to a destroyed table.
    Mriz->setTable(nullptr);
}

// The season comes from a callback that another window supplies; until it is set the code is 0,
// which stands for no season.
int TFZadPoradi::Soutez() const { return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0; }

void TFZadPoradi::otevri()
{
    if (!Ses().Data)
        return;
    // The range below gives a season and a place, so the index ordered by these has to be chosen
    // first.
    Poradi->use(QStringLiteral("IMisto"));
    if (!Poradi->active())
        Poradi->open();
    // Both bounds hold the same season, which limits the rows to it, with places from 0 to 30000.
    Poradi->setRange({Soutez(), 0}, {Soutez(), 30000});
    Mriz->setTable(Poradi.get());
    Mriz->refresh();
    zdroj_->notify();
    // Setting the text fires textChanged. Zero blocks the UPDATE during loading; otherwise the new
    // season's comment would be written to the season shown before. The code is set again only
    // once the text is in place.
    komentarSoutez_ = 0;
    Komentar->setPlainText(
        Ses().Data->DBZon.scalar(QStringLiteral("SELECT Komentar FROM Souteze WHERE \"Kod souteze\" = ?"), {Soutez()}).toString());
    komentarSoutez_ = Soutez();
}

int TFZadPoradi::radku() const { return Poradi->active() ? Poradi->recordCount() : 0; }

void TFZadPoradi::FormActivate()
{
    // During shutdown nothing may be reopened, so activation does no work then.
    if (Ses().Run.Closing)
        return;
    PanPozn->setVisible(Pozn->isChecked());
    // The order matters: otevri() sets the range that radku() counts. With 5 ranked rows the
    // proposed place is 6.
    otevri();
    NaplnKdo();
    EPor->setValue(radku() + 1);
}

void TFZadPoradi::FormClose(TCloseAction& action)
{
    // The memo text must reach the record before the post, or the last typed note would miss it.
    poznamka_->flush();
    if (Poradi->editing())
        Poradi->post();
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void TFZadPoradi::NaplnKdo()
{
    if (!Ses().Data)
        return;
    const int s = Soutez();
    setCaption(QStringLiteral("Pořadí - ") + CompetitionName(Ses(), s));
    EKdo->clear();
    const int liga = CompetitionLeague(Ses(), s);
    const int seskupeni = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Seskupeni FROM LIGY WHERE \"Kod ligy\" = ?"), {liga}).toInt();
    // Stables make sense only for a league in a grouping that has them. Otherwise the St column is
    // hidden; columnOf returning a negative index skips the step.
    Staje = seskupeni > 0 && GroupingHasStables(Ses(), seskupeni);
    if (const int c = Mriz->columnOf(QStringLiteral("St")); c >= 0)
        Staje ? Mriz->unhideColumn(c) : Mriz->hideColumn(c);
    // Codes already ranked in this season, used below to leave those participants out of the
    // offer.
    QSet<int> zarazeni;
    {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodTymu FROM Poradi WHERE Soutez = ?"));
        q.setParams({s});
        for (q.open(); !q.eof(); q.next())
            zarazeni.insert(q.field(QStringLiteral("KodTymu")).asInt());
    }
    QList<QPair<QString, int>> polozky;
    switch (Vyber->currentIndex()) {
    case 0: {
        // The session's shared team buffer is reused when it already holds this season. Otherwise
        // the teams are loaded into a local buffer, which leaves the shared one as it was.
        TBufTymy vlastni{Ses()};
        TBufTymy& b = Ses().Teams && Ses().Teams->NactenyTymyZeSouteze == s ? *Ses().Teams : vlastni;
        if (&b == &vlastni)
            vlastni.NactiTymy(s);
        TCodedList l;
        FillCompetitionTeams(l, b);
        for (int i = 0; i < l.count(); ++i)
            if (!zarazeni.contains(l.Codes[i]))
                polozky.append({TeamName(Ses(), l.Codes[i]), l.Codes[i]});
        break;
    }
    case 1: {
        // The whole grouping is offered here, so a league without one has no source of names and
        // the combo stays empty after the message.
        if (seskupeni <= 0) {
            MessageDlg(QStringLiteral("K lize soutěže není přiřazeno seskupení!"), mtInformation, {mbOK});
            break;
        }
        zdb::Query q(&Ses().Data->DBZon);
        // A missing Aktivni counts as active; only an explicit 0 excludes the team.
        q.setSql(QStringLiteral("SELECT Kod FROM TYMSESK WHERE Seskupeni = ? AND (Aktivni IS NULL OR Aktivni <> 0)"));
        q.setParams({seskupeni});
        for (q.open(); !q.eof(); q.next()) {
            const int k = q.field(QStringLiteral("Kod")).asInt();
            if (!zarazeni.contains(k))
                polozky.append({TeamName(Ses(), k), k});
        }
        break;
    }
    default: {
        zdb::Query q(&Ses().Data->DBZon);
        // Takes participants from the rankings of the seasons that share this season's base code.
        // DISTINCT matters because the same participant can be ranked in several of them.
        q.setSql(QStringLiteral("SELECT DISTINCT T.KodTymu FROM Souteze S, Poradi T WHERE S.Sout = ? AND S.\"Kod souteze\" = T.Soutez"));
        q.setParams({CompetitionBaseCode(Ses(), s)});
        for (q.open(); !q.eof(); q.next()) {
            const int k = q.field(QStringLiteral("KodTymu")).asInt();
            polozky.append({TeamName(Ses(), k), k});
        }
        break;
    }
    }
    // Names are compared by locale so that accented letters sort where the user expects them. The
    // code travels with the name and becomes the item's data, which BPridatClick reads.
    std::sort(polozky.begin(), polozky.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& p : polozky)
        EKdo->addItem(p.first, p.second);
    if (EKdo->count() > 0)
        EKdo->setCurrentIndex(0);
}

double TFZadPoradi::BodyZaMisto(int Misto) const
{
    if (!Ses().Data)
        return 0;
    const int s = Soutez();
    // The lookup runs season, series, points scheme, place. For example, a season without a
    // SerialSout row but with Mitink 12 reads Nad of Serial 12, say 5; Bodovani of Serial 5, say
    // 3; and then Body from LigaBody for scheme 3 and the given place. A season with neither link
    // gives 0, as does a place the scheme does not list.
    QVariant serial = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Kod FROM SerialSout WHERE Soutez = ?"), {s});
    if (!serial.isValid()) {
        // A meeting of a series takes the scheme of its parent series.
        const int mitink = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Mitink FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
        if (mitink <= 0)
            return 0;
        serial = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Nad FROM Serial WHERE Kod = ?"), {mitink});
        if (!serial.isValid())
            return 0;
    }
    const QVariant schema = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Bodovani FROM Serial WHERE Kod = ?"), {serial.toInt()});
    return Ses().Data->DBZon.scalar(QStringLiteral("SELECT Body FROM LigaBody WHERE Kod = ? AND Misto = ?"), {schema.toInt(), Misto})
        .toDouble();
}

void TFZadPoradi::predUlozenim(zdb::Table& t)
{
    // Runs before each post, so the stable is taken again from the participant on every save and a
    // change of KodTymu cannot leave the old one behind.
    const int kod = t.field(QStringLiteral("KodTymu")).asInt();
    t.field(QStringLiteral("Staj")).setInt(TeamStable(Ses(), kod));
    t.field(QStringLiteral("Vysl")).setFloat(ParseVysledek(t.field(QStringLiteral("Vysledek")).asString()));
    // Zero means that no points were given, so they are derived from the place. Points entered by
    // hand are kept, also when the place changes later. If the scheme offers nothing, the field
    // becomes null, so a typed 0 is not stored as a number.
    if (t.field(QStringLiteral("Body")).asFloat() == 0) {
        const double body = BodyZaMisto(t.field(QStringLiteral("Misto")).asInt());
        if (body != 0)
            t.field(QStringLiteral("Body")).setFloat(body);
        else
            t.field(QStringLiteral("Body")).setNull();
    }
}

void TFZadPoradi::BPridatClick()
{
    if (EKdo->currentIndex() < 0 || !Ses().Data)
        return;
    const int kdo = EKdo->currentData().toInt();
    const int s = Soutez();
    try {
        // The ranking row and the team rows belong together; an exception leaves this block before
        // commit() is reached.
        zdb::Transaction tx(Ses().Data->DBZon);
        Poradi->append();
        Poradi->field(QStringLiteral("Soutez")).setInt(s);
        Poradi->field(QStringLiteral("Misto")).setInt(EPor->value());
        const QString body = EBody->text().trimmed();
        if (!body.isEmpty()) {
            bool ok = false;
            // A decimal comma is accepted: "12,5" becomes 12.5. Text that is not a number throws
            // and ends in the common error message. An empty field leaves the points to
            // predUlozenim().
            const double b = QString(body).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                throw zdb::DbError(zdb::DbError::General, QStringLiteral("Body"));
            Poradi->field(QStringLiteral("Body")).setFloat(b);
        }
        Poradi->field(QStringLiteral("Vysledek")).setString(EVysl->text());
        Poradi->field(QStringLiteral("KodTymu")).setInt(kdo);
        if (!Poradi->post())
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("Poradi"));
        // The participant joins the season and its league.
        if (!Ses().Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM Tymy WHERE Soutez = ? AND KodTymu = ?"), {s, kdo}).isValid()) {
            Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu) VALUES (?, ?)"), {s, kdo});
            const int liga = CompetitionLeague(Ses(), s);
            if (!Ses().Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM TymyLig WHERE KodLigy = ? AND KodTymu = ?"), {liga, kdo})
                     .isValid())
                Ses().Data->DBZon.exec(QStringLiteral("INSERT INTO TymyLig (KodLigy, KodTymu) VALUES (?, ?)"), {liga, kdo});
        }
        tx.commit();
    } catch (const std::exception&) {
        // The failed row may still be in insert state and has to be cancelled before the table is
        // reread.
        if (Poradi->editing())
            Poradi->cancel();
        Poradi->refresh();
        Mriz->refresh();
        MessageDlg(QStringLiteral("Chybně zadané údaje."), mtError, {mbOK});
        return;
    }
    // The shared buffer was loaded before this participant joined. The code -1 matches no season,
    // so NaplnKdo() stops using the buffer until it is loaded again.
    if (Ses().Teams && Ses().Teams->NactenyTymyZeSouteze == s)
        Ses().Teams->NactenyTymyZeSouteze = -1;
    // Removing one item and raising the place lets a whole ranking be entered in order without
    // rerunning the queries.
    EKdo->removeItem(EKdo->currentIndex());
    EPor->setValue(EPor->value() + 1);
    if (EKdo->count() > 0)
        EKdo->setCurrentIndex(0);
    EKdo->setFocus();
    Mriz->refresh();
}

void TFZadPoradi::SmazRadek()
{
    if (!Ses().Data || !Poradi->active() || !Poradi->hasRow())
        return;
    // The code is read before remove(), after which the current row is no longer the deleted one.
    // The season's Tymy row goes with the ranking row, but the TymyLig row stays, so the
    // participant remains in the league.
    const int kdo = Poradi->field(QStringLiteral("KodTymu")).asInt();
    zdb::Transaction tx(Ses().Data->DBZon);
    Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM Tymy WHERE Soutez = ? AND KodTymu = ?"), {Soutez(), kdo});
    Poradi->remove();
    tx.commit();
    Mriz->refresh();
    // Both the offer of participants and the proposed place depend on the rows that are left.
    NaplnKdo();
    EPor->setValue(radku() + 1);
}

void RegisterZadPoradiForm()
{
    RegisterFormFactory(ZadPoradiFormNumber, [] { return new TFZadPoradi; });
}
