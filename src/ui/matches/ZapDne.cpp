/*
 * Lists coming matches that have recent special odds, and edits the free-text note of a single
 * match, in two windows that do not depend on each other. The list keeps the match code as an
 * object in column 0, and a double click uses it to open the odds windows. The notes window finds
 * its match through the session's shared table XTabZapas, unpacks the note together with the sets
 * and the place, and writes all three back on saving. UkazPoznamku has to run before a save, since
 * it sets the match and the values that are written with the note.
 */
#include "ui/matches/ZapDne.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/odds/OddsWindows.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

TFZapPozn* FZapPozn = nullptr;

namespace {

// The coming matches of one match table with the bookmaker's special odds, grouped per match.
QString vyberZ(const QString& tabulka)
{
    // A table name cannot be a bound value, so it goes in through %1; both calls pass fixed names.
    // The three placeholders are the bookmaker, the oldest change and the earliest match day. The
    // inner select only decides which matches qualify: the count covers the bookmaker's older rows
    // of the match too. Grouping by D gives separate rows to odds stored under different teams.
    return QStringLiteral(
               "SELECT COUNT(*) AS Pocet, s.Zapas AS Zapas, s.Kancelar AS Kancelar, z.Datum AS Datum, s.D AS D"
               " FROM %1 z JOIN SpKurs s ON z.KodZapasu = s.Zapas"
               " WHERE s.Kancelar = ? AND s.Zapas IN (SELECT Zapas FROM SpKurs WHERE Kdy > ?) AND z.Datum >= ?"
               " GROUP BY z.Datum, s.Zapas, s.Kancelar, s.D")
        .arg(tabulka);
}

// Day and month without leading zeros: 5 March gives 5.3. with the closing dot.
QString dayMonth(double day)
{
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(day, y, m, d);
    return QStringLiteral("%1.%2.").arg(d).arg(m);
}

}  // namespace

// ---------------------------------------------------------------- special odds

TFZapDne::TFZapDne(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FZapDne"));
    setCaption(QStringLiteral("Specjalne"));
    resize(400, 300);
    auto* lay = new QVBoxLayout(this);
    SeznamK = new StringGrid(this);
    SeznamK->setObjectName(QStringLiteral("SeznamK"));
    SeznamK->setFixedRows(0);
    SeznamK->setFixedCols(0);
    SeznamK->setColCount(5);
    SeznamK->setRowCount(1);
    SeznamK->setRowSelect(true);
    SeznamK->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        if (col == 4)
            a = Qt::AlignRight | Qt::AlignVCenter;
    };
    SeznamK->onDblClickCell = [this](int, int) { SeznamKDblClick(); };
    lay->addWidget(SeznamK);
    FormCreate();
}

TFZapDne::~TFZapDne()
{
    if (ExistingForm(ZapDneFormNumber) == this)
        OdznacFormular(ZapDneFormNumber);
}

void TFZapDne::FormShow()
{
    // Runs on every show, so a window that was only hidden gets its widths and a freshly read list
    // again.
    const int sirky[5] = {36, 130, 130, 50, 20};
    for (int c = 0; c < 5; ++c)
        SeznamK->setColWidth(c, sirky[c]);
    NactiZapasyDne();
}

void TFZapDne::NactiZapasyDne()
{
    // Back to one blank row, which is what remains when there is no connection.
    SeznamK->setRowCount(1);
    SeznamK->setCell(0, 0, QString());
    SeznamK->setCell(1, 0, QString());
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    // The whole day without its time, so a match dated today still passes the test for coming
    // matches however late it is.
    const double dnes = std::floor(Today());
    const int kancl = CurrentBookmaker(Ses());
    // Bound values only; one statement over both match tables when tennis is kept apart.
    QString sql = vyberZ(QStringLiteral("Zapasy"));
    // With today as day 45000, odds changed after 44994 qualify a match, and matches from day
    // 45000 on are listed.
    QVariantList p = {kancl, dnes - 6, dnes};
    if (TennisTableMode(Ses()) && Ses().Data->DBZon.tableExists(QStringLiteral("ZapasT"))) {
        sql += QStringLiteral(" UNION ALL ") + vyberZ(QStringLiteral("ZapasT"));
        // The second select has its own three placeholders, so the same values are added again in
        // the same order.
        p << kancl << dnes - 6 << dnes;
    }
    sql += QStringLiteral(" ORDER BY Datum");
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(sql);
    q.setParams(p);
    q.open();
    // Counted apart from the query, because a match that cannot be found is skipped without
    // leaving an empty row. The ORDER BY stands after the union and so sorts the matches of both
    // tables together.
    int row = 0;
    for (; !q.eof(); q.next()) {
        const int zapas = q.field(QStringLiteral("Zapas")).asInt();
        if (!Ses().Data->JdiNaZapas(zapas))
            continue;
        zdb::Table& t = Ses().Data->TabZapasy;
        const int dom = t.field(QStringLiteral("KodDom")).asInt();
        const int hos = t.field(QStringLiteral("KodHos")).asInt();
        if (row >= SeznamK->rowCount())
            SeznamK->setRowCount(row + 1);
        // The match code travels with column 0. SeznamKDblClick reads it back and takes 0 as a row
        // without a match.
        SeznamK->setObject(0, row, zapas);
        SeznamK->setCell(0, row, dayMonth(t.field(QStringLiteral("Datum")).asFloat()));
        SeznamK->setCell(1, row, CompetitionName(Ses(), t.field(QStringLiteral("Soutez")).asInt()));
        // When D is the away team's code the pair is shown turned round: with home 12, away 30 and
        // D 30 the cell reads team 30 - team 12.
        SeznamK->setCell(2, row, q.field(QStringLiteral("D")).asInt() == hos
                                     ? TeamName(Ses(), hos) + QStringLiteral(" - ") + TeamName(Ses(), dom)
                                     : TeamName(Ses(), dom) + QStringLiteral(" - ") + TeamName(Ses(), hos));
        SeznamK->setCell(3, row, Ses().Data->VratKancelar(q.field(QStringLiteral("Kancelar")).asInt()));
        SeznamK->setCell(4, row, QString::number(q.field(QStringLiteral("Pocet")).asInt()));
        ++row;
    }
    if (row == 0)
        SeznamK->setCell(1, 0, QStringLiteral("Žádné zápasy"));
}

// Opens the odds of the current row's match in up to two windows. Form 124 is filled again on each
// double click, while the special odds window is filled only when it is not on the screen yet.
void TFZapDne::SeznamKDblClick()
{
    const int row = SeznamK->row();
    const int M = row >= 0 ? int(SeznamK->objects(0, row)) : 0;
    if (M == 0)
        return;
    const QString txt = SeznamK->cells(2, row);
    if (auto* k = EnsureFormAs<TViceKursuOkno>(124)) {
        k->Zapas = M;
        k->VypisSestavu();
        if (auto* w = dynamic_cast<QWidget*>(k))
            w->show();
    }
    auto* s = EnsureFormAs<TSpecialniKursyOkno>(SpecialniKursyFormNumber);
    auto* w = dynamic_cast<QWidget*>(s);
    // A window already visible keeps the match it shows; it must be closed before another match
    // can be loaded into it.
    if (!s || !w || w->isVisible())
        return;
    s->Zapas = M;
    s->Kancl = CurrentBookmaker(Ses());
    s->TXT = txt;
    zdb::Query q(&Ses().Data->DBZon);
    // The first row in this fixed order decides which team the title names first. The text of the
    // grid row stays unless D is the away team.
    q.setSql(QStringLiteral("SELECT D FROM SpKurs WHERE Zapas = ? ORDER BY Kancelar, Typ, Tip, Kdy LIMIT 1"));
    q.setParams({M});
    q.open();
    if (!q.eof() && Ses().Data->JdiNaZapas(M)) {
        zdb::Table& t = Ses().Data->TabZapasy;
        const int dom = t.field(QStringLiteral("KodDom")).asInt(), hos = t.field(QStringLiteral("KodHos")).asInt();
        if (q.field(QStringLiteral("D")).asInt() == hos)
            s->TXT = TeamName(Ses(), hos) + QStringLiteral(" - ") + TeamName(Ses(), dom);
    }
    s->Zobraz();
    w->show();
}

void TFZapDne::FormClose(TCloseAction& action)
{
    // With UvolnitOkna the closed window is destroyed and made anew next time; otherwise it is
    // hidden and used again.
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// ---------------------------------------------------------------- match notes

TFZapPozn::TFZapPozn(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FZapPozn"));
    setCaption(QStringLiteral("Notatki o meczu"));
    setWindowFlag(Qt::Tool, true);
    resize(360, 240);
    auto* lay = new QVBoxLayout(this);
    M = new QPlainTextEdit(this);
    M->setObjectName(QStringLiteral("M"));
    lay->addWidget(M, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Zapisać"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    lay->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, &TFZapPozn::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFZapPozn::BitBtn2Click);
    // The newest window becomes the one reached through the global pointer; the destructor clears
    // the pointer only while it still points to that window.
    FZapPozn = this;
    FormCreate();
}

TFZapPozn::~TFZapPozn()
{
    if (FZapPozn == this)
        FZapPozn = nullptr;
}

// Puts the shared XTabZapas on the match and tells whether it was found. The table in use is tried
// first and the other one second, so a run of matches from the same table costs one lookup each.
bool TFZapPozn::najdi(int Zapas)
{
    if (!Ses().Data || !Ses().Data->Connected())
        return false;
    zdb::Table& t = Ses().Data->XTabZapas;
    if (!t.active())
        t.open();
    t.use(QStringLiteral("IKod"));
    if (t.findKey({Zapas}))
        return true;
    // Tennis may be kept apart: the other match table, which stays in use for the next call.
    const bool bylZapasy = t.tableName().toLower() == QLatin1String("zapasy");
    // From Zapasy the search goes on in ZapasT, but only when tennis is kept apart; from any other
    // table it goes back to Zapasy.
    const QString jina = TennisTableMode(Ses()) && bylZapasy ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
    if (!Ses().Data->DBZon.tableExists(jina))
        return false;
    // The table is closed before its name changes, and the index is selected again after opening,
    // because findKey looks up the match code through IKod.
    t.close();
    t.setTableName(jina);
    t.open();
    t.use(QStringLiteral("IKod"));
    return t.findKey({Zapas});
}

void TFZapPozn::UkazPoznamku(int Zapas)
{
    // Kept for BitBtn1Click, which has to find the match again.
    MamZapas = Zapas;
    if (!najdi(Zapas)) {
        Close();
        return;
    }
    zdb::Table& t = Ses().Data->XTabZapas;
    QString text;
    // One packed field holds the sets, the note and the place. The sets and the place stay in the
    // window untouched, because WriteMatchBlob writes the whole field and needs them to save the
    // note.
    ReadMatchBlob(t.field(QStringLiteral("Koment")), VyslTenis, text, Misto);
    M->setPlainText(text);
    Show();
    setCaption(TeamName(Ses(), t.field(QStringLiteral("KodDom")).asInt()) + QStringLiteral(" - ")
               + TeamName(Ses(), t.field(QStringLiteral("KodHos")).asInt()) + QStringLiteral(", ")
               + ztext::formatDate(t.field(QStringLiteral("Datum")).asFloat()));
}

void TFZapPozn::BitBtn1Click()
{
    try {
        // The match is looked up again, since XTabZapas is shared and may have moved to another
        // row while the note was open.
        if (najdi(MamZapas)) {
            zdb::Table& t = Ses().Data->XTabZapas;
            t.edit();
            WriteMatchBlob(t.field(QStringLiteral("Koment")), VyslTenis, M->toPlainText(), Misto);
            // A refused post leaves the row in edit, so the edit is cancelled here. The window
            // stays open with its text, and saving can be tried again.
            if (!t.post()) {
                t.cancel();
                MessageDlg(QStringLiteral("Poznámku se nepodařilo uložit."), mtError, {mbOK});
                return;
            }
        }
    } catch (const zdb::DbError& e) {
        // The edit stays in the window so that nothing typed is lost.
        if (Ses().Data && Ses().Data->XTabZapas.editing())
            Ses().Data->XTabZapas.cancel();
        MessageDlg(QStringLiteral("Poznámku se nepodařilo uložit.\n") + QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    Close();
}

void TFZapPozn::BitBtn2Click()
{
    Close();
}

void RegisterZapDneForm()
{
    RegisterFormFactory(ZapDneFormNumber, [] { return new TFZapDne; });
}
