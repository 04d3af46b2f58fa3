/*
 * Manages the user's tip groups: listing, adding, deleting, choosing the active one and opening
 * its summary. The window's table TabSkT is opened in FormShow() and closed in FormClose(), and
 * its cursor decides which group a command works on; IDPodKurzorem() reads it and gives 0 for
 * none. The active group lives in Ses().Choice.TipTemplate, where 0 is treated as group 1. The
 * free functions count and delete a group's tips and fill group combo boxes for other windows.
 */
#include "ui/tips/skupTipu.h"

#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/tips/TipWindows.h"
#include "domain/tips/MazaniTipu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int PocetTipuSkupiny(zdb::Database& db, int skupina)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM UserT WHERE Sablona = ?"), {skupina}).toInt();
}

int SmazSkupinuTipu(zdb::Database& db, int skupina)
{
    // The tips and the group are deleted in one transaction, committed after both steps, so no
    // tips are left pointing to a missing group.
    zdb::Transaction tx(db);
    const int n = SmazUzivatelskeTipy(Ses(), db, QStringLiteral("Sablona = ?"), {skupina});
    db.exec(QStringLiteral("DELETE FROM sktipu WHERE ID = ?"), {skupina});
    tx.commit();
    return n;
}

void NactiSkupinyTipu(QComboBox& seznam, int vyber)
{
    // Listeners stay quiet while the list is rebuilt; callers must refresh whatever depends on the
    // selection.
    const QSignalBlocker ticho(seznam);
    seznam.clear();
    if (!Ses().Data)
        return;
    zdb::Table t(&Ses().Data->DBZon, QStringLiteral("sktipu"));
    t.open();
    for (t.first(); !t.eof(); t.next())
        seznam.addItem(t.field(QStringLiteral("SkupinaTipu")).asString(), t.field(QStringLiteral("ID")).asInt());
    // With groups 1 and 4 listed in that order, vyber 4 selects index 1 and an unknown 9 falls
    // back to index 0. An empty list gives -1, which callers check before using currentData().
    const int i = seznam.findData(vyber);
    seznam.setCurrentIndex(i >= 0 ? i : seznam.count() > 0 ? 0 : -1);
}

TZmenaSablony::TZmenaSablony(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZmenaSablony"));
    setCaption(QStringLiteral("Grupa typów użytkownika"));
    auto* hlavni = new QHBoxLayout(this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setRowSelect(true);
    // The ID column is hidden but must stay second: the cell colouring below reads it as column 1.
    Mrizka->setColumns({{QStringLiteral("SkupinaTipu"), QStringLiteral("Grupa"), 220},
                        {QStringLiteral("ID"), QString(), 0, Qt::AlignLeft, false}});
    Mrizka->onGetCellColor = [this](int row, int, GridCell& cell) {
        if (row < 1 || cell.state.fixed)
            return;
        const int id = Mrizka->rawText(1, row).toInt();
        // The active group is bold. With TipTemplate 0 that is the group with ID 1, the same rule
        // BitBtn2Click() applies.
        if (id == Ses().Choice.TipTemplate || (Ses().Choice.TipTemplate == 0 && id == 1))
            cell.font.setBold(true);
    };
    Mrizka->onDblClickCell = [this](int, int) { BitBtn5Click(); };
    hlavni->addWidget(Mrizka, 1);
    auto* prave = new QVBoxLayout;
    auto tlacitko = [&](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        prave->addWidget(b);
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Dodaj"));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Usuń"));
    tlacitko(BitBtn5, "BitBtn5", QStringLiteral("Wybrać"));
    tlacitko(BitBtn4, "BitBtn4", QStringLiteral("Bilans"));
    prave->addWidget(new QLabel(QStringLiteral("Ilość typów w tej grupie:"), this));
    LKolik = new QLabel(this);
    LKolik->setObjectName(QStringLiteral("LKolik"));
    QFont f = LKolik->font();
    f.setBold(true);
    LKolik->setFont(f);
    prave->addWidget(LKolik);
    prave->addStretch(1);
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("OK"));
    hlavni->addLayout(prave);
    connect(BitBtn1, &QPushButton::clicked, this, &TZmenaSablony::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TZmenaSablony::BitBtn2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TZmenaSablony::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TZmenaSablony::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { close(); });
    if (Ses().Data) {
        TabSkT.setDatabase(&Ses().Data->DBZon);
        TabSkT.setOwner(this);
    }
    TabSkT.setTableName(QStringLiteral("sktipu"));
    TabSkT.setIndexName(QStringLiteral("IU"));
    resize(400, 300);
}

TZmenaSablony::~TZmenaSablony()
{
    // TabSkT is a member and is destroyed before the child widgets are, so the grid has to let go
    // of it first.
    Mrizka->setTable(nullptr);
    if (TabSkT.active())
        TabSkT.close();
    if (ExistingForm(ZmenaSablonyFormNumber) == this)
        OdznacFormular(ZmenaSablonyFormNumber);
}

void TZmenaSablony::FormShow()
{
    if (!Ses().Data)
        return;
    if (!TabSkT.active())
        TabSkT.open();
    TabSkT.cancelRange();
    TabSkT.setIndexName(QString());
    TabSkT.first();
    Mrizka->setTable(&TabSkT);
    // The window can be shown many times but must be connected once; otherwise a third showing
    // would count the tips three times for each row change.
    if (!propojeno_) {
        connect(Mrizka->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SpoctiTipySkupiny(); });
        propojeno_ = true;
    }
    Mrizka->refresh();
    // Called directly too, since showing the window need not change the current row.
    SpoctiTipySkupiny();
}

int TZmenaSablony::IDPodKurzorem() const
{
    // Being at both ends at once means the table is empty. The const_cast is there only because
    // field() is not const.
    if (!TabSkT.active() || (TabSkT.eof() && TabSkT.bof()))
        return 0;
    return const_cast<zdb::Table&>(TabSkT).field(QStringLiteral("ID")).asInt();
}

void TZmenaSablony::SpoctiTipySkupiny()
{
    if (!Ses().Data)
        return;
    LKolik->setText(QString::number(PocetTipuSkupiny(Ses().Data->DBZon, IDPodKurzorem())));
}

void TZmenaSablony::BitBtn1Click()
{
    if (!Ses().Data)
        return;
    QString nazev;
    if (!InputQuery(QStringLiteral("Nová skupina tipů"), QStringLiteral("Zadejte název nové skupiny"), nazev) ||
        nazev.trimmed().isEmpty())
        return;
    try {
        TabSkT.append();
        // Trimming serves only the check for a blank name; the name is stored as typed, cut to 50
        // characters.
        TabSkT.field(QStringLiteral("SkupinaTipu")).setString(nazev.left(50));
        TabSkT.post();
    } catch (const std::exception& e) {
        // A name already taken (the names are the table's key) adds nothing.
        TabSkT.cancel();
        ShowMessage(QString::fromUtf8(e.what()));
    }
    Mrizka->refresh();
    SpoctiTipySkupiny();
}

void TZmenaSablony::BitBtn2Click()
{
    // The ID and name are taken before the question, so the group asked about is the one deleted.
    const int id = IDPodKurzorem();
    if (!Ses().Data || id == 0)
        return;
    const QString nazev = TabSkT.field(QStringLiteral("SkupinaTipu")).asString();
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat skupinu tipů \"%1\" ?").arg(nazev), mtConfirmation,
                   {mbOK, mbNo}) != mrOk)
        return;
    try {
        SmazSkupinuTipu(Ses().Data->DBZon, id);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        // A failed deletion ends here, before the active group is touched.
        return;
    }
    // New own tips must not go to a group that is gone: the first remaining one takes over.
    TabSkT.refresh();
    TabSkT.first();
    // If group 3 is active and gets deleted while 1 and 2 remain, the one the table lists first
    // becomes active. When no group is left, IDPodKurzorem() gives 0.
    if (Ses().Choice.TipTemplate == id || (Ses().Choice.TipTemplate == 0 && id == 1))
        Ses().Choice.TipTemplate = IDPodKurzorem();
    Mrizka->refresh();
    SpoctiTipySkupiny();
}

void TZmenaSablony::BitBtn5Click()
{
    const int id = IDPodKurzorem();
    if (id == 0)
        return;
    Ses().Choice.TipTemplate = id;
    // Only the bold mark moves, so a repaint is enough and the table need not be read again.
    Mrizka->viewport()->update();
}

void TZmenaSablony::BitBtn4Click()
{
    QWidget* w = EnsureForm(VyhodnoceniTipuFormNumber);
    // TVyhodnoceniTipuOkno is a second base of the summary window beside its widget base, so only
    // a dynamic_cast gets from one to the other.
    auto* souhrn = dynamic_cast<TVyhodnoceniTipuOkno*>(w);
    if (!w || !souhrn)
        return;
    w->show();
    // Must follow show(): the summary's FormShow() selects the active group and would replace the
    // one under the cursor.
    souhrn->NactiSablony(IDPodKurzorem());
}

void TZmenaSablony::FormClose(TCloseAction& action)
{
    // The grid is detached before the table closes; FormShow() opens the table and attaches it
    // again when a hidden window returns.
    Mrizka->setTable(nullptr);
    if (TabSkT.active())
        TabSkT.close();
    if (Ses().Settings.UvolnitOkna) {
        action = caFree;
        if (ExistingForm(ZmenaSablonyFormNumber) == this)
            OdznacFormular(ZmenaSablonyFormNumber);
    } else {
        action = caHide;
    }
}

void RegisterZmenaSablony()
{
    RegisterFormFactory(ZmenaSablonyFormNumber, [] { return new TZmenaSablony; });
}
