/*
 * Keeps the register of referees in an editable grid, filtered by league and by the active flag,
 * and lets the user search, move a referee to another league, delete one or merge two. FormShow
 * opens both tables and attaches the grids; NastavFiltr then rebuilds the filter whenever a check
 * box is clicked. A merge spans two user actions: ZtotoznitClick remembers the first referee and
 * sets Ztotoznuju, and the next double click picks the second and leads to Ztotozni. Deleting runs
 * through table hooks that pass the code along in mazany_, while Ztot silences them during a
 * merge.
 */
#include "ui/teams/Rozhodci.h"

#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "domain/teams/Rozhodci.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "ui/teams/RozhodciSpolecne.h"
#include "ui/teams/Tabroz.h"
#include "ui/teams/orozhodc.h"
#include "store/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString fPrijmeni = QStringLiteral("Prijmeni");
const QString fJmeno = QStringLiteral("Jmeno");
const QString fKod = QStringLiteral("Kod");
const QString fLiga = QStringLiteral("Liga");
const QString fAktivni = QStringLiteral("Aktivni");
const QChar Uvozovka = QLatin1Char('"');
}  // namespace

TFRozhodci::TFRozhodci(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FRozhodci"));
    setCaption(QStringLiteral("Sędzia"));
    HelpContext = 21;
    resize(560, 560);
    // Without session data the tables have no database, and FormShow returns before opening them.
    if (Ses().Data) {
        Rozhodci.setDatabase(&Ses().Data->DBZon);
        Ligy.setDatabase(&Ses().Data->DBZon);
    }
    Rozhodci.setTableName(QStringLiteral("ROZHODCI"));
    Rozhodci.setOwner(this);
    Ligy.setTableName(QStringLiteral("LIGY"));
    Ligy.setOwner(this);
    Rozhodci.onNewRecord = [this](zdb::Table& t) { novyZaznam(t); };
    Rozhodci.beforeDelete = [this](zdb::Table& t) { predVymazanim(t); };
    // Runs when the row is already gone, so the code comes from mazany_, saved by predVymazanim.
    // During a merge the matches are left alone. The code is cleared afterwards so that it serves
    // one deletion only.
    Rozhodci.afterDelete = [this](zdb::Table&) {
        if (!Ztot && Ses().Data && mazany_ != 0)
            VymazRozhodcihoZeZapasu(Ses(), mazany_);
        mazany_ = 0;
    };

    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    CBLiga = new QCheckBox(QStringLiteral("Tylko z aktualnej ligi"), this);
    CBLiga->setObjectName(QStringLiteral("CBLiga"));
    CBLiga->setChecked(true);
    horni->addWidget(CBLiga);
    CBAktivni = new QCheckBox(QStringLiteral("Tylko aktywne"), this);
    CBAktivni->setObjectName(QStringLiteral("CBAktivni"));
    CBAktivni->setChecked(true);
    horni->addWidget(CBAktivni);
    horni->addStretch(1);
    EHledat = new QLineEdit(this);
    EHledat->setObjectName(QStringLiteral("EHledat"));
    horni->addWidget(EHledat);
    BHledat = new QPushButton(QStringLiteral("Znajdź"), this);
    BHledat->setObjectName(QStringLiteral("BHledat"));
    horni->addWidget(BHledat);
    BTabelka = new QPushButton(QStringLiteral("Tabelka"), this);
    BTabelka->setObjectName(QStringLiteral("BTabelka"));
    BTabelka->hide();
    horni->addWidget(BTabelka);
    hlavni->addLayout(horni);

    DataSource1 = new zui::DataSource(&Rozhodci, this);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The texts given for the flag columns match those that onGetText returns in FormShow: T and N
    // for Aktivni, T and blank for the other two. Change both places together.
    DBGrid1->setColumns({{fPrijmeni, QStringLiteral("Nazwisko"), 150, Qt::AlignLeft, true, false, {}},
                         {fJmeno, QStringLiteral("Imię"), 110, Qt::AlignLeft, true, false, {}},
                         {fAktivni, QStringLiteral("Akt"), 36, Qt::AlignHCenter, true, false, {QStringLiteral("T"), QStringLiteral("N")}},
                         {QStringLiteral("JenHlavni"), QStringLiteral("JenH"), 40, Qt::AlignHCenter, true, false, {QStringLiteral("T"), QString()}},
                         {QStringLiteral("JenAsistent"), QStringLiteral("JenA"), 40, Qt::AlignHCenter, true, false, {QStringLiteral("T"), QString()}}});
    DBGrid1->setEditable(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ztotoznit = PopupMenu1->addAction(QStringLiteral("Utożsamić sędziego"));
    Ztotoznit->setObjectName(QStringLiteral("Ztotoznit"));
    hlavni->addWidget(DBGrid1, 1);
    DBNavigator1 = new zui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DataSource1);
    DBNavigator1->confirmDelete = false;   // the table's own question asks
    // The navigator works on the table directly, so the grid is redrawn after each of its buttons.
    DBNavigator1->onClick = [this](zui::DBNavigator::Button) { DBGrid1->refresh(); };
    hlavni->addWidget(DBNavigator1);

    PanPrestup = new QWidget(this);
    PanPrestup->setObjectName(QStringLiteral("PanPrestup"));
    auto* prestup = new QHBoxLayout(PanPrestup);
    LDoLigy = new QLabel(QStringLiteral("Do ligi"), PanPrestup);
    LDoLigy->setObjectName(QStringLiteral("LDoLigy"));
    prestup->addWidget(LDoLigy);
    DataSource2 = new zui::DataSource(&Ligy, this);
    DBGrid2 = new DataGrid(PanPrestup);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setColumns({{QStringLiteral("Liga"), QStringLiteral("Liga"), 260, Qt::AlignLeft, true, true, {}}});
    DBGrid2->setMinimumHeight(120);
    prestup->addWidget(DBGrid2, 1);
    BTransfer = new QPushButton(QStringLiteral("Transfer"), PanPrestup);
    BTransfer->setObjectName(QStringLiteral("BTransfer"));
    prestup->addWidget(BTransfer);
    // Hidden at first because CBLiga starts ticked; CBLigaClick shows the panel when the tick is
    // removed.
    PanPrestup->hide();
    hlavni->addWidget(PanPrestup);

    // The clicked signal comes from the user only, so a setChecked in code does not refilter; such
    // code has to call NastavFiltr itself.
    connect(CBLiga, &QCheckBox::clicked, this, &TFRozhodci::CBLigaClick);
    connect(CBAktivni, &QCheckBox::clicked, this, &TFRozhodci::NastavFiltr);
    connect(BHledat, &QPushButton::clicked, this, &TFRozhodci::BHledatClick);
    // Typing makes the search button the default one, and BHledatClick takes that back. The signal
    // textEdited does not fire when code sets the text.
    connect(EHledat, &QLineEdit::textEdited, this, [this] { BHledat->setDefault(true); });
    connect(EHledat, &QLineEdit::returnPressed, this, &TFRozhodci::BHledatClick);
    connect(BTabelka, &QPushButton::clicked, this, &TFRozhodci::BTabelkaClick);
    connect(BTransfer, &QPushButton::clicked, this, &TFRozhodci::BTransferClick);
    connect(Ztotoznit, &QAction::triggered, this, &TFRozhodci::ZtotoznitClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // Rows before gridRowOffset are ignored, so a double click there neither opens a referee nor
    // completes a merge.
    DBGrid1->onDblClickCell = [this](int row, int) {
        if (row >= DBGrid1->gridRowOffset())
            DBGrid1DblClick();
    };
    FormCreate();
}

TFRozhodci::~TFRozhodci()
{
    if (ExistingForm(RozhodciFormNumber) == this)
        OdznacFormular(RozhodciFormNumber);
}

void TFRozhodci::FormShow()
{
    if (!Ses().Data)
        return;
    try {
        // Tables that are still open from an earlier showing are kept, and ISport is set only when
        // Ligy has just been opened.
        if (!Rozhodci.active())
            Rozhodci.open();
        if (!Ligy.active()) {
            Ligy.open();
            Ligy.setIndexName(QStringLiteral("ISport"));
        }
    } catch (const zdb::DbError& e) {
        // A failed opening ends here, before the grids are attached or a field is touched.
        ShowMessage(e.message());
        return;
    }
    for (const char* pole : {"Aktivni", "JenHlavni", "JenAsistent"}) {
        // The flag is worked out once per field and copied into the handler, which lives on after
        // the loop. Null gives blank and true gives T; false gives N for Aktivni but blank for
        // JenHlavni and JenAsistent.
        const bool aktivni = QLatin1String(pole) == QLatin1String("Aktivni");
        Rozhodci.field(QString::fromLatin1(pole)).onGetText = [aktivni](const zdb::Field& f) {
            if (f.isNull())
                return QString();
            return f.asBool() ? QStringLiteral("T") : aktivni ? QStringLiteral("N") : QString();
        };
    }
    DBGrid1->setTable(&Rozhodci);
    DBGrid2->setTable(&Ligy);
    NastavFiltr();
}

void TFRozhodci::NastavFiltr()
{
    if (!Rozhodci.active())
        return;
    // Conditions and values grow side by side, since each question mark needs its value in the
    // same order. With both boxes ticked the text is "Liga" = ? AND COALESCE("Aktivni", 1) <> 0
    // with one value; with neither ticked both lists are empty.
    QStringList podminky;
    QVariantList hodnoty;
    if (CBLiga->isChecked()) {
        podminky << QStringLiteral("\"Liga\" = ?");
        hodnoty << RozhodciAktualniLiga(Ses());
    }
    // A null Aktivni counts as 1 here, so a referee whose flag was never filled in is listed as
    // active.
    if (CBAktivni->isChecked())
        podminky << QStringLiteral("COALESCE(\"Aktivni\", 1) <> 0");
    Rozhodci.setFilter(podminky.join(QStringLiteral(" AND ")), hodnoty);
    DBGrid1->refresh();
    DataSource1->notify();
}

void TFRozhodci::CBLigaClick()
{
    // The league list is useful only while referees of all leagues are shown. Its selected row is
    // the target of a transfer and also the league given to new records.
    PanPrestup->setVisible(!CBLiga->isChecked());
    NastavFiltr();
}

void TFRozhodci::novyZaznam(zdb::Table& t)
{
    // A new referee gets the current league, or the one selected in the league list when that list
    // is in use. With CBLiga ticked this is the same league that the filter asks for, so the new
    // row fits the filter; setting Aktivni does the same for the other box.
    int liga = RozhodciAktualniLiga(Ses());
    if (!CBLiga->isChecked() && Ligy.active() && Ligy.hasRow())
        liga = Ligy.field(QStringLiteral("Kod ligy")).asInt();
    t.field(fLiga).setInt(liga);
    t.field(fAktivni).setBool(true);
    if (Ses().Data)
        t.field(fKod).setInt(DalsiKodRozhodciho(Ses()));
}

// Asks before a referee is deleted and notes the code for afterDelete. During a merge it returns
// without a question.
void TFRozhodci::predVymazanim(zdb::Table& t)
{
    mazany_ = t.field(fKod).asInt();
    if (Ztot)
        return;
    const QString otazka = QStringLiteral("Opravdu chcete vymazat rozhodčího ") + Uvozovka
                           + RozhodciKVymazani(Ses(), mazany_) + Uvozovka + QStringLiteral(" ? ")
                           + QStringLiteral("Jestliže jej vymažete, odstraní se i údaje v zápasech, které rozhodoval.");
    // Throwing Abort from this hook is what stops the deletion. The code is cleared first, so that
    // nothing is left over for a later afterDelete.
    if (MessageDlg(otazka, mtConfirmation, mbYesNo) != mrYes) {
        mazany_ = 0;
        ShowMessage(QStringLiteral("Rozhodčí nebyl vymazán"));
        throw zdb::Abort();
    }
}

void TFRozhodci::ZtotoznitClick()
{
    if (!Rozhodci.active() || !Rozhodci.hasRow())
        return;
    // Choosing the command again drops a merge still waiting for its second referee, even if the
    // question that follows is refused.
    Ztotoznuju = false;
    const QString jmeno =
        Uvozovka + JmenoOsoby(Rozhodci.field(fPrijmeni).asString(), Rozhodci.field(fJmeno).asString()) + Uvozovka;
    if (MessageDlg(QStringLiteral("Opravdu chcete ztotožnit rozhodčího ") + jmeno + QStringLiteral(" s jiným ?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    MessageDlg(QStringLiteral("Nyní je možné ztotožnit rozhodčího ") + jmeno + QStringLiteral(". ")
                   + QStringLiteral("Vyberte rozhodčího, kterému chcete přiřadit toto jméno a klikněte na něm 2x myší."),
               mtInformation, {mbOK});
    // Code and name are copied because the user now moves to another row, and the cursor no longer
    // points at this referee. The names, cut to 50 characters, serve Ztotozni for finding the
    // place again.
    ZTotKod = Rozhodci.field(fKod).asInt();
    ZtotPrijmeni = Rozhodci.field(fPrijmeni).asString().left(50);
    ZtotJmeno = Rozhodci.field(fJmeno).asString().left(50);
    Ztotoznuju = true;
}

void TFRozhodci::DBGrid1DblClick()
{
    if (!Rozhodci.active() || !Rozhodci.hasRow())
        return;
    const int kod = Rozhodci.field(fKod).asInt();
    // A double click has two meanings: normally it shows the referee's window, but with a merge
    // pending it names the second referee.
    if (!Ztotoznuju) {
        UkazORozhodcim(kod, -10);
        return;
    }
    // Cleared before any check, so choosing the same referee or answering no ends the merge, and
    // it has to be started again from the menu.
    Ztotoznuju = false;
    if (!Ses().Data)
        return;
    // The remembered referee goes first and the one just clicked second; Ztotozni is called with
    // the same order. The names for the question come from the result of this check, not from the
    // grid.
    const TKontrolaZtotozneni k = KontrolaZtotozneniRozhodcich(Ses(), ZTotKod, kod);
    if (k.SeSebou) {
        ShowMessage(QStringLiteral("Rozhodčího nelze ztotožnit se sebou samým."));
        return;
    }
    const QString otazka = QStringLiteral("Opravdu se má místo jména ") + Uvozovka + k.Nahrazeny + Uvozovka
                           + QStringLiteral(" používat ") + Uvozovka + k.Ponechany + Uvozovka + QStringLiteral(" ?");
    if (MessageDlg(otazka, mtConfirmation, mbYesNo) == mrYes)
        Ztotozni(ZTotKod, kod);
}

void TFRozhodci::Ztotozni(int a, int b)
{
    if (!Ses().Data)
        return;
    // While Ztot is set, a deletion in this form's table neither asks the user nor clears matches.
    // It must be dropped again after a DbError too, otherwise later ordinary deletions would go
    // through without a question.
    Ztot = true;
    try {
        ZtotozniRozhodci(Ses(), a, b);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    Ztot = false;
    // Goes to the place of the remembered name, since the rows may have changed under the cursor.
    Rozhodci.findNearest({ZtotPrijmeni, ZtotJmeno});
    DBGrid1->refresh();
    DataSource1->notify();
}

void TFRozhodci::BTransferClick()
{
    // Both a referee and a target league have to be selected.
    if (!Rozhodci.active() || !Rozhodci.hasRow() || !Ligy.active() || !Ligy.hasRow())
        return;
    // A refused post leaves the record being edited; nothing is reported.
    try {
        // The user may already be editing this row in the grid; that edit is then continued and
        // posted together with the new league. The transfer button shows only with CBLiga
        // unticked, so the league filter is off and does not hide the moved referee.
        if (!Rozhodci.editing())
            Rozhodci.edit();
        Rozhodci.field(fLiga).setInt(Ligy.field(QStringLiteral("Kod ligy")).asInt());
        Rozhodci.post();
    } catch (const zdb::DbError&) {
    }
    DBGrid1->refresh();
    DataSource1->notify();
}

void TFRozhodci::BHledatClick()
{
    if (!Rozhodci.active())
        return;
    // One key value is given here, where Ztotozni gives surname and first name.
    Rozhodci.findNearest({EHledat->text()});
    // Enter stops triggering the search until the user types again, and the focus moves to the
    // grid so the keyboard works on the row found.
    BHledat->setDefault(false);
    DBGrid1->refresh();
    DBGrid1->setFocus();
    DataSource1->notify();
}

void TFRozhodci::BTabelkaClick()
{
    if (auto* okno = EnsureFormAs<TTabulkaRozhodcich>(TabulkaRozhodcichFormNumber))
        okno->Show();
}

void TFRozhodci::FormClose(TCloseAction& action)
{
    // The grids let go of the tables before these are closed, so they do not draw from a closed
    // table. FormShow attaches them again, which a form that was only hidden relies on.
    DBGrid1->setTable(nullptr);
    DBGrid2->setTable(nullptr);
    CloseFormTables(Ses(), this, {&Rozhodci, &Ligy});
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}
