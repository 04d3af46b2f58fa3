/*
 * Shows the competitions of one league in an editable grid and lets the user pick one, whose code
 * is left in Sout with Vybrano set. Otevri opens TabS, ranges it on Liga and binds it to the grid.
 * Adding, renaming, setting the state and deleting go through TabS, so its event handlers fill in
 * the league, keep the former name, copy the state to the seasons and refuse a delete. beforePost
 * saves the stored name that afterPost compares, and closing the window closes the table, so
 * results are taken before Close.
 */
#include "ui/competitions/VyberSout.h"

#include "store/DataVse.h"
#include "ui/competitions/Narodn.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString fKod = QStringLiteral("Kod");
const QString fNazev = QStringLiteral("Nazev");
const QString fLiga = QStringLiteral("Liga");

}  // namespace

TFVyberSouteze::TFVyberSouteze(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FVyberSouteze"));
    setCaption(QStringLiteral("Wybór rozgrywki"));
    resize(460, 480);
    if (Ses().Data) {
        TabS.setDatabase(&Ses().Data->DBZon);
        TabS.setTableName(QStringLiteral("Sout"));
    }
    TabS.setOwner(this);
    // The range set in Otevri holds the rows of Liga alone, so a new row gets its league here;
    // without it the row would fall outside the list it was added to.
    TabS.onNewRecord = [this](zdb::Table& t) { t.field(fLiga).setInt(Liga); };
    TabS.beforePost = [this](zdb::Table& t) {
        // Reads the name still stored before the post overwrites it, since the field already holds
        // the new text. A code of 0 or less means there is no stored row, and the old name stays
        // empty.
        staryKod_ = t.field(fKod).asInt();
        staryNazev_ = staryKod_ > 0 ? Ses().Data->DBZon.scalar(QStringLiteral("SELECT Nazev FROM Sout WHERE Kod = ?"),
                                                         {staryKod_}).toString()
                                    : QString();
    };
    TabS.afterPost = [this](zdb::Table& t) {
        const int kod = t.field(fKod).asInt();
        const QString nazev = t.field(fNazev).asString();
        // A former name is kept when a stored competition was really renamed: an empty old name,
        // another code or an unchanged name skips it.
        if (!staryNazev_.isEmpty() && kod == staryKod_ && nazev != staryNazev_)
            Ses().Data->NovyDupl(10, staryNazev_, kod, t.field(fLiga).asInt(), false);
        const QString stat = t.field(QStringLiteral("Stat")).asString();
        // A state set on the competition is copied to its seasons. An empty state is not copied,
        // so clearing it leaves the seasons as they were.
        if (!stat.isEmpty())
            Ses().Data->DBZon.exec(QStringLiteral("UPDATE Souteze SET Stat = ? WHERE Sout = ?"), {stat, kod});
        staryNazev_.clear();
    };
    TabS.beforeDelete = [](zdb::Table& t) {
        const QVariant sezona = Ses().Data->DBZon.scalar(QStringLiteral("SELECT Nazev FROM Souteze WHERE Sout = ? LIMIT 1"),
                                                   {t.field(fKod).asInt()});
        // One season is enough to refuse: its name goes into the message and Abort stops the
        // delete.
        if (sezona.isValid()) {
            MessageDlg(QStringLiteral("Nelze smazat, v soutěži je sezóna. \"%1\".").arg(sezona.toString()), mtError, {mbOK});
            throw zdb::Abort();
        }
    };

    auto* layout = new QVBoxLayout(this);
    auto* find = new QHBoxLayout;
    ENajit = new QLineEdit(this);
    ENajit->setObjectName(QStringLiteral("ENajit"));
    find->addWidget(ENajit, 1);
    BNajit = zui::AddPushButton(this, find, "BNajit", QStringLiteral("Znajdź"), &TFVyberSouteze::BNajitClick);
    connect(ENajit, &QLineEdit::textEdited, this, [this] { BNajit->setDefault(true); });
    connect(ENajit, &QLineEdit::returnPressed, this, &TFVyberSouteze::BNajitClick);
    layout->addLayout(find);

    DSSout = new zui::DataSource(&TabS, this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{fNazev, QStringLiteral("Nazwa"), 260, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Mitink"), QStringLiteral("Miting"), 50, Qt::AlignCenter, true, false, {}},
                        {QStringLiteral("Stat"), QStringLiteral("Stát"), 50, Qt::AlignLeft, true, false, {}}});
    Mrizka->setEditable(true);
    Mrizka->onDblClickCell = [this](int, int) { MrizkaDblClick(); };
    Mrizka->onGetDisplText = [this](int col, int, QString& text) {
        // Column 1 is the second entry of setColumns above, so reordering the columns means
        // changing this index. Empty text, 0 and false show as N, other text as T.
        if (col == 1)
            text = text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("N")
                       : QStringLiteral("T");
    };
    Mrizka->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Mrizka, 1);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSSout);
    // A new competition is named at once; the grid cannot show a row that is not stored.
    Navigator->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbInsert)
            return true;
        PridejSoutez();
        return false;
    };
    Navigator->onClick = [this](zui::DBNavigator::Button) { Mrizka->refresh(); };
    layout->addWidget(Navigator);

    auto* buttons = new QHBoxLayout;
    BSezony = zui::AddPushButton(this, buttons, "BSezony", QStringLiteral("Sezony"), &TFVyberSouteze::BSezonyClick);
    BZtot = zui::AddPushButton(this, buttons, "BZtot", QStringLiteral("Utożsamić"), &TFVyberSouteze::BZtotClick);
    buttons->addStretch(1);
    Nal = zui::AddPushButton(this, buttons, "Nal", QStringLiteral("OK"), &TFVyberSouteze::NalClick);
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    buttons->addWidget(BZpet);
    connect(BZpet, &QPushButton::clicked, this, [this] {
        Vybrano = false;
        Close();
    });
    setCancelButton(BZpet);
    layout->addLayout(buttons);

    Popup = new QMenu(this);
    MStat = Popup->addAction(QStringLiteral("Wybierz państwo"));
    connect(MStat, &QAction::triggered, this, &TFVyberSouteze::MStatClick);
    VKval = Popup->addAction(QStringLiteral("Create qualificiation"));
    connect(VKval, &QAction::triggered, this, &TFVyberSouteze::VKvalClick);
    connect(Mrizka, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Popup->popup(Mrizka->viewport()->mapToGlobal(p)); });
    FormCreate();
}

TFVyberSouteze::~TFVyberSouteze() = default;

int TFVyberSouteze::Aktualni()
{
    return TabS.active() && TabS.hasRow() ? TabS.field(fKod).asInt() : 0;
}

void TFVyberSouteze::FormShow()
{
    Vybrano = false;
    Otevri();
}

void TFVyberSouteze::Otevri()
{
    if (!Ses().Data)
        return;
    if (!TabS.active())
        TabS.open();
    TabS.setIndexName(QString());
    // Every competition of the league, whatever its name begins with.
    TabS.setRange({Liga}, {Liga});
    TabS.first();
    Mrizka->setTable(&TabS);
    Mrizka->refresh();
    // Finds the row with code Ukaz by walking the range while the grid is cut off, then sync
    // brings the grid to the row reached. If the code is not in this league the walk ends at eof,
    // so the first row is taken again.
    if (Ukaz > 0) {
        Mrizka->disableControls();
        bool found = false;
        for (TabS.first(); !TabS.eof(); TabS.next())
            if (TabS.field(fKod).asInt() == Ukaz) {
                found = true;
                break;
            }
        if (!found)
            TabS.first();
        Mrizka->enableControls();
        Mrizka->sync();
    }
    VKval->setVisible(Liga >= 2721 && Liga <= 2725);
    DSSout->notify();
}

void TFVyberSouteze::NalClick()
{
    // A pending edit is stored before the row is chosen. If the post returns false or throws
    // DbError, the edit is dropped and the choice goes on with the stored row.
    try {
        if (TabS.editing() && !TabS.post())
            TabS.cancel();
    } catch (const zdb::DbError&) {
        TabS.cancel();
    }
    MrizkaDblClick();
}

void TFVyberSouteze::MrizkaDblClick()
{
    if (Aktualni() <= 0)
        return;
    Vybrano = true;
    // The code is read before Close, because FormClose closes TabS and Aktualni would then give 0.
    Sout = Aktualni();
    Close();
}

bool TFVyberSouteze::PridejSoutez()
{
    if (!TabS.active() || !Ses().Data)
        return false;
    QString nazev;
    if (!InputQuery(Caption(), QStringLiteral("Nazwa"), nazev))
        return false;
    // Trimmed and cut to 50 characters before the duplicate check, so the check sees the same text
    // that is stored.
    nazev = nazev.trimmed().left(50);
    if (nazev.isEmpty())
        return false;
    if (Ses().Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM Sout WHERE Liga = ? AND Nazev = ? COLLATE CZNOCASE"),
                                 {Liga, nazev}).isValid()) {
        MessageDlg(nazev + QStringLiteral(" již existuje"), mtWarning, {mbOK});
        return false;
    }
    // Just the name is set here; the league comes from the onNewRecord handler.
    return Mrizka->appendRecord([&](zdb::Table& t) { t.field(fNazev).setString(nazev); });
}

void TFVyberSouteze::BNajitClick()
{
    const QString text = ENajit->text();
    // The count of names sorting before the text is the zero-based row of the first name not
    // before it, as long as the grid lists the league by name. With Alfa, Beta and Gama, the text
    // Be gives 1, so Beta; Z gives 3, cut to 2, the last row.
    const int pred = Ses().Data->DBZon
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM Sout WHERE Liga = ? AND Nazev < ? COLLATE CZNOCASE"),
                                 {Liga, text})
                         .toInt();
    if (Mrizka->recordCount() > 0)
        Mrizka->setCurrentRecord(std::min(pred, Mrizka->recordCount() - 1));
}

void TFVyberSouteze::BSezonyClick()
{
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Nazev FROM Souteze WHERE Sout = ? ORDER BY \"Kod souteze\""));
    q.setParams({Aktualni()});
    q.open();
    QStringList nazvy;
    for (; !q.eof(); q.next())
        nazvy << q.field(fNazev).asString();
    MessageDlg(QStringLiteral("V soutěži jsou tyto sezóny: \r") + nazvy.join(QStringLiteral(", ")), mtInformation, {mbOK});
}

void TFVyberSouteze::BZtotClick()
{
    const int kod = Aktualni();
    if (kod <= 0)
        return;
    // A merge takes two clicks: the first remembers a row, the second names the one to keep.
    // Clicking on code 5 and then on 8 asks whether to use 8 instead of 5.
    if (Ztot == 0) {
        Ztot = kod;
        TXTZtot = TabS.field(fNazev).asString();
        return;
    }
    const int z = Ztot;
    const QString nazevZ = TXTZtot;
    // The mark is cleared before the checks and the question, so after a refusal, an error or the
    // same row twice the next click is a first click again.
    Ztot = 0;
    TXTZtot.clear();
    if (z == kod)
        return;
    const QString otazka = QStringLiteral("Opravdu chcete místo \"%1\" používat \"%2\"?").arg(nazevZ, TabS.field(fNazev).asString());
    if (MessageDlg(otazka, mtConfirmation, mbYesNo) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    try {
        ok = ZtotozniSouteze(Ses(), z, kod);
    } catch (const zdb::DbError& e) {
        QApplication::restoreOverrideCursor();
        ShowMessage(e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    Mrizka->refresh();
    TabS.locate(fKod, {kod});
    Mrizka->sync();
    if (ok)
        MessageDlg(QStringLiteral("Soutěž byla ztotožněna."), mtInformation, {mbOK});
}

void TFVyberSouteze::VKvalClick()
{
    if (Aktualni() <= 0 || Liga < 2721 || Liga > 2725)
        return;
    // Both values are copied before append, which moves the table to a new row. Praha becomes
    // Praha Q, and the league comes from onNewRecord.
    const QString nazev = TabS.field(fNazev).asString() + QStringLiteral(" Q");
    const QString stat = TabS.field(QStringLiteral("Stat")).asString();
    try {
        TabS.append();
        TabS.field(fNazev).setString(nazev);
        TabS.field(QStringLiteral("Stat")).setString(stat);
        if (!TabS.post())
            TabS.cancel();
    } catch (const zdb::DbError& e) {
        TabS.cancel();
        ShowMessage(e.message());
    }
    Mrizka->refresh();
}

void TFVyberSouteze::MStatClick()
{
    if (Aktualni() <= 0 || !Ses().Data)
        return;
    TFStaty staty(this);
    staty.ShowModal();
    // The picker leaves its choice as the current row of TabNar, so the abbreviation is read from
    // there.
    if (staty.Vybrano)
        NastavStat(Ses().Data->TabNar.field(QStringLiteral("Zkratka")).asString());
}

void TFVyberSouteze::NastavStat(const QString& zkratka)
{
    if (Aktualni() <= 0)
        return;
    try {
        TabS.edit();
        // Cut to three characters, so POLS would be stored as POL. The post runs afterPost, which
        // passes the state on to the seasons.
        TabS.field(QStringLiteral("Stat")).setString(zkratka.left(3));
        if (!TabS.post())
            TabS.cancel();
    } catch (const zdb::DbError& e) {
        TabS.cancel();
        ShowMessage(e.message());
    }
    Mrizka->refresh();
}

void TFVyberSouteze::FormClose(TCloseAction& action)
{
    // The grid lets go of the table before it closes. caHide keeps the window object, so Vybrano
    // and Sout can still be read.
    Mrizka->setTable(nullptr);
    TabS.close();
    DSSout->notify();
    action = caHide;
}

void RegisterVyberSouteze()
{
    VytvorVyberSouteze = [] { return new TFVyberSouteze; };
}
