/*
 * Assigns one tip setting to all seasons of a sport, a league or a competition, or to a single
 * season. Three grids form a cascade: the current league limits the competitions, and the current
 * competition limits the seasons. The caller fills in KodSport, Nast and KNast before showing the
 * window, because FormShow reads them. The four buttons differ in the column and value they pass
 * to prirad, which asks for consent and updates Souteze. Tables are opened in FormShow and closed
 * in FormClose.
 */
#include "ui/tips/VyberTip.h"

#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "platform/ui/WaitCursor.h"
#include "ui/tips/TipWindows.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

TFVyberTip::TFVyberTip(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FVyberTip"));
    setCaption(QStringLiteral("Wybierz typowanie dla rozgrywek"));
    auto* g = new QGridLayout(this);
    LNast = new QLabel(this);
    LNast->setObjectName(QStringLiteral("LNast"));
    LNast->setFrameShape(QFrame::Panel);
    LNast->setAlignment(Qt::AlignCenter);
    g->addWidget(LNast, 0, 0, 1, 3);
    auto mrizka = [this](DataGrid*& m, const char* jmeno, const QString& pole, const QString& titulek) {
        m = new DataGrid(this);
        m->setObjectName(QString::fromLatin1(jmeno));
        m->setRowSelect(true);
        m->setColumns({{pole, titulek, 180}});
    };
    mrizka(GridLigy, "GridLigy", QStringLiteral("Liga"), QStringLiteral("Ligi"));
    mrizka(GridSout, "GridSout", QStringLiteral("Nazev"), QStringLiteral("Rozgr."));
    mrizka(Mrizka, "Mrizka", QStringLiteral("Nazev"), QStringLiteral("Sezony"));
    g->addWidget(GridLigy, 1, 0);
    g->addWidget(GridSout, 1, 1);
    g->addWidget(Mrizka, 1, 2);
    auto tlacitko = [this](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Dla całego sportu"));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Dla całej ligi"));
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("Dla całej rozgrywki"));
    tlacitko(BitBtn4, "BitBtn4", QStringLiteral("Dla jednego sezonu"));
    g->addWidget(BitBtn1, 2, 0);
    g->addWidget(BitBtn2, 2, 1);
    g->addWidget(BitBtn3, 2, 2);
    g->addWidget(BitBtn4, 3, 2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // The season of the chosen setting is drawn bold.
    Mrizka->onGetCellColor = [this](int row, int, GridCell& cell) {
        if (row < 1 || cell.state.fixed || !TabSoutez.active())
            return;
        // Column 1 is the zero-width Tipovani column that FormShow adds; the constructor's column
        // set has the name alone.
        if (Mrizka->rawText(1, row).toInt() == KNast)
            cell.font.setBold(true);
    };
    // Without data the tables get no database, and FormShow returns before it would open them.
    if (Ses().Data)
        for (zdb::Table* t : {&TabSport, &TabLiga, &TabSout, &TabSoutez}) {
            t->setDatabase(&Ses().Data->DBZon);
            t->setOwner(this);
        }
    TabSport.setTableName(QStringLiteral("SPORTY"));
    TabLiga.setTableName(QStringLiteral("LIGY"));
    // The index must be chosen before FormShow sets the range, whose bounds are values of the
    // index key.
    TabLiga.setIndexName(QStringLiteral("ISport"));
    TabSout.setTableName(QStringLiteral("Sout"));
    TabSoutez.setTableName(QStringLiteral("Souteze"));
    TabSoutez.setIndexName(QStringLiteral("ISout"));
    resize(620, 420);
}

TFVyberTip::~TFVyberTip()
{
    // The tables are destroyed with this class's members, before Qt deletes the child grids in the
    // base destructor, so the grids have to let go of them first.
    for (DataGrid* m : {GridLigy, GridSout, Mrizka})
        m->setTable(nullptr);
}

void TFVyberTip::FormShow()
{
    LNast->setText(Nast);
    if (!Ses().Data)
        return;
    for (zdb::Table* t : {&TabSport, &TabLiga, &TabSout, &TabSoutez})
        if (!t->active())
            t->open();
    // Puts TabSport on the sport's row, from which BitBtn1Click takes the name for its question.
    TabSport.findKey({KodSport});
    TabLiga.setRange({KodSport}, {KodSport});
    TabLiga.first();
    // The hidden setting column tells the bold rows.
    Mrizka->setColumns({{QStringLiteral("Nazev"), QStringLiteral("Sezony"), 180},
                        {QStringLiteral("Tipovani"), QString(), 0, Qt::AlignLeft, false}});
    GridLigy->setTable(&TabLiga);
    GridSout->setTable(&TabSout);
    Mrizka->setTable(&TabSoutez);
    // The window can be shown again after a close that only hides it; connecting a second time
    // would run each handler twice.
    if (!propojeno_) {
        connect(GridLigy->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ligaZmenena(); });
        connect(GridSout->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { soutZmenena(); });
        propojeno_ = true;
    }
    GridLigy->refresh();
    // Called directly, so that the lower grids are filled even if no row change has been signalled
    // yet.
    ligaZmenena();
}

void TFVyberTip::ligaZmenena()
{
    // A table at its beginning and end at once is empty; -1 then stands for no league and is
    // passed down as the range.
    const int liga = TabLiga.eof() && TabLiga.bof() ? -1 : TabLiga.field(QStringLiteral("Kod ligy")).asInt();
    TabSout.setRange({liga}, {liga});
    TabSout.first();
    GridSout->refresh();
    // A new league also changes the current competition, so the seasons are renewed in the same
    // step.
    soutZmenena();
}

void TFVyberTip::soutZmenena()
{
    const int sout = TabSout.eof() && TabSout.bof() ? -1 : TabSout.field(QStringLiteral("Kod")).asInt();
    TabSoutez.setRange({sout}, {sout});
    TabSoutez.first();
    Mrizka->refresh();
}

// Sets KNast on the seasons where the column podminka equals hodnota and returns the number of
// rows, or 0 when the user declines. The column name goes into the statement as it is, so one
// containing a space must come already quoted, as BitBtn4Click does; the values are bound.
int TFVyberTip::prirad(const QString& otazka, const QString& podminka, int hodnota)
{
    if (MessageDlg(otazka + QLatin1Char('?'), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return 0;
    SetWaitCursor();
    int n = 0;
    try {
        zdb::Database& db = Ses().Data->DBZon;
        zdb::Transaction tx(db);
        // The analysis fields are reset in the same statement, so a season cannot get the new
        // setting and keep its old analysis counts.
        n = db.exec(QStringLiteral("UPDATE Souteze SET Tipovani = ?, ZmenaVeSportu = 1, ProvedenaAnalyzaCelkem = 0,"
                                   " ZapasyPoAnalyze = 0 WHERE %1 = ?")
                        .arg(podminka),
                    {KNast, hodnota});
        tx.commit();
        db.touch(QStringLiteral("Souteze"));
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
    // Redraws the seasons, since other rows may now be bold.
    Mrizka->refresh();
    SetDefaultCursor();
    return n;
}

int TFVyberTip::BitBtn1Click()
{
    if (!Ses().Data || !TabSport.active())
        return 0;
    return prirad(QStringLiteral("Opravdu chcete toto tipování vybrat pro všechny sezóny sportu ") +
                      TabSport.field(QStringLiteral("Sport")).asString(),
                  QStringLiteral("KodSport"), KodSport);
}

// In Souteze the column Liga is compared with the league's code, whereas in LIGY the field of the
// same name is its title.
int TFVyberTip::BitBtn2Click()
{
    if (!Ses().Data || !TabLiga.active() || (TabLiga.eof() && TabLiga.bof()))
        return 0;
    return prirad(QStringLiteral("Opravdu chcete toto tipování vybrat pro všechny sezóny ligy ") +
                      TabLiga.field(QStringLiteral("Liga")).asString(),
                  QStringLiteral("Liga"), TabLiga.field(QStringLiteral("Kod ligy")).asInt());
}

// Covers every season of the competition, whichever season row is current.
int TFVyberTip::BitBtn3Click()
{
    if (!Ses().Data || !TabSout.active() || (TabSout.eof() && TabSout.bof()))
        return 0;
    return prirad(QStringLiteral("Opravdu chcete toto tipování vybrat pro všechny sezóny soutěže ") +
                      TabSout.field(QStringLiteral("Nazev")).asString(),
                  QStringLiteral("Sout"), TabSout.field(QStringLiteral("Kod")).asInt());
}

int TFVyberTip::BitBtn4Click()
{
    if (!Ses().Data || !TabSoutez.active() || (TabSoutez.eof() && TabSoutez.bof()))
        return 0;
    return prirad(QStringLiteral("Opravdu chcete toto tipování vybrat pro soutěž ") +
                      TabSoutez.field(QStringLiteral("Nazev")).asString(),
                  QStringLiteral("\"Kod souteze\""), TabSoutez.field(QStringLiteral("Kod souteze")).asInt());
}

void TFVyberTip::FormClose(TCloseAction& action)
{
    // The grids are detached before their tables close, so that they do not draw from a closed
    // table.
    for (DataGrid* m : {GridLigy, GridSout, Mrizka})
        m->setTable(nullptr);
    for (zdb::Table* t : {&TabSport, &TabLiga, &TabSout, &TabSoutez})
        if (t->active())
            t->close();
    // The window must only hide: RegisterVyberTip creates it on the stack, and freeing it here
    // would destroy it twice.
    action = caHide;
}

void RegisterVyberTip()
{
    UkazVyberTipu = [](int sport, const QString& nast, int kNast) {
        // A fresh window serves each call and ends with it. ShowModal returns after the close, so
        // the three fields have to be set before it.
        TFVyberTip d;
        d.KodSport = sport;
        d.Nast = nast;
        d.KNast = kNast;
        d.ShowModal();
    };
}
