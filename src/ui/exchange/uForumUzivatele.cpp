// The tipster page of the tips forum: the tipster list over its own cursor, the own statistics
// row above it, its filters, the receiving of one tipster's tips and the statistics.
#include "domain/exchange/ForumStatistiky.h"
#include "domain/exchange/KlientTipu.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/exchange/uForum.h"
#include "ui/tips/TipWindows.h"
#include "ui/tips/VyhTipu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "d.m.yyyy h:nn"; empty below 1.
QString casTipu(double kdy)
{
    // A value below 1 stands for no time, so an unset tip leaves its cell blank instead of showing
    // an early date.
    if (kdy < 1)
        return {};
    const QDateTime t = ztext::fromDayNumber(kdy);
    // Only the minutes are padded to two digits, the hour stays as it is: five past nine gives
    // "9:05", not "09:05".
    return ztext::formatDate(kdy) + QLatin1Char(' ') + QString::number(t.time().hour()) + QLatin1Char(':')
        + QStringLiteral("%1").arg(t.time().minute(), 2, 10, QLatin1Char('0'));
}

// The number rounded with its thousands apart ("### ###"): empty for 0.
QString tisice(double x)
{
    // Rounding comes before the test for zero, so 0.4 and -0.4 both end up empty and a "-0" can't
    // appear.
    const qint64 n = qRound64(x);
    if (n == 0)
        return {};
    QString s = QString::number(std::llabs(n));
    // Walks from the right in steps of three, so the positions still to come don't shift. For
    // "1234567" it inserts at 4 and then at 1, which gives "1 234 567".
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(' '));
    // The sign goes on after the grouping; counted as a digit, it would turn -123 into "- 123".
    return n < 0 ? QLatin1Char('-') + s : s;
}

// A negative rate means there is none to show and gives a dash, while 0 is a real rate and gives
// "0 %".
QString usp(int u) { return u < 0 ? QStringLiteral("-") : QString::number(u) + QStringLiteral(" %"); }

const QString fID = QStringLiteral("ID");

}  // namespace

// Builds the widgets only. The grid has no data until pripravWUsr opens the cursor and binds it,
// and until then FiltrUzivatelu returns at once because WUsr is not active.
QWidget* TFForum::vytvorUzivatele()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PUsers"));
    auto* l = new QVBoxLayout(p);
    l->setSpacing(0);

    // The eleven columns stand for the same things as the eleven of M below. zobrazMujRadek writes
    // by column number, so a column added to or moved in M has to be changed here and there too.
    MJa = new QTableWidget(1, 11, p);
    MJa->setObjectName(QStringLiteral("MJa"));
    MJa->horizontalHeader()->hide();
    MJa->verticalHeader()->hide();
    MJa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MJa->setSelectionMode(QAbstractItemView::NoSelection);
    MJa->setFocusPolicy(Qt::NoFocus);
    MJa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MJa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MJa->setStyleSheet(QStringLiteral("QTableWidget { background: #404040; color: white; gridline-color: #606060; }"));
    MJa->setFixedHeight(MJa->verticalHeader()->defaultSectionSize() + 2);
    for (int c = 0; c < 11; ++c) {
        // Each cell gets its item now because item(0, c) returns null for a cell never set, and
        // zobrazMujRadek uses the result without a check.
        auto* it = new QTableWidgetItem;
        it->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        MJa->setItem(0, c, it);
    }
    l->addWidget(MJa);

    M = new DataGrid(p);
    M->setObjectName(QStringLiteral("M"));
    // The handlers below know the Web column by its position 4, so moving it means changing them
    // as well. The pick list texts "Tak" and "-" must match both the takNe text in pripravWUsr and
    // the comparison in onEditCell.
    M->setColumns({
        {QStringLiteral("Name"), QStringLiteral("Imię"), 150, Qt::AlignLeft, true, true},
        {QStringLiteral("Sledovat"), QStringLiteral("Ulubiony"), 60, Qt::AlignCenter, true, false,
         {QStringLiteral("Tak"), QStringLiteral("-")}},
        {QStringLiteral("Ignor"), QStringLiteral("Ignoruj"), 60, Qt::AlignCenter, true, false,
         {QStringLiteral("Tak"), QStringLiteral("-")}},
        {QStringLiteral("Kdy"), QStringLiteral("Poslední tipy"), 120, Qt::AlignCenter, true, true},
        {QStringLiteral("Web"), QStringLiteral(" "), 60, Qt::AlignCenter, true, true},
        {QStringLiteral("Aktualni"), QStringLiteral("Nowe"), 50, Qt::AlignCenter, true, true},
        {QStringLiteral("Ceka"), QStringLiteral("?"), 40, Qt::AlignCenter, true, true},
        {QStringLiteral("Zap"), QStringLiteral("OK / KO"), 70, Qt::AlignCenter, true, true},
        {QStringLiteral("Usp"), QStringLiteral("%"), 55, Qt::AlignCenter, true, true},
        {QStringLiteral("SK"), QStringLiteral("Profit"), 70, Qt::AlignCenter, true, true},
        {QStringLiteral("BB"), QStringLiteral("Výnos 100"), 80, Qt::AlignCenter, true, true},
    });
    M->setEditable(true);
    M->onEditCell = [this](int col, const QString& text) {
        const QString pole = M->columns().value(col).field;
        if (pole != QLatin1String("Sledovat") && pole != QLatin1String("Ignor"))
            return true;   // the other columns are not edited
        // The change is posted at once, not when the user leaves the row, so ticking Ignor runs
        // beforePost and its deletion straight away.
        WUsr.edit();
        WUsr.field(pole).setBool(text == QLatin1String("Tak"));
        UlozUpravu();
        return true;
    };
    // The "update" column looks like a button; data cells are black on white.
    M->onGetCellColor = [this](int row, int col, GridCell& cell) {
        // Row 0 is the header. Data starts at row 1, which is why the click handlers pass row - 1
        // as the record number.
        if (row < 1)
            return;
        cell.fontColor = Qt::black;
        cell.background = col == 4 ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white);
    };
    M->onGetCellGradient = [](int row, int, GridCell& cell) {
        if (row < 1 || !Ses().Settings.AnoGradient)
            return;
        cell.gradientFrom = ColorFromWin(Ses().Colours.Gradient1);
        cell.gradientTo = ColorFromWin(Ses().Colours.Gradient2);
    };
    M->onClickCell = [this](int row, int col) {
        if (row >= 1 && col == 4)
            MUpdateClick(row - 1);
    };
    M->onDblClickCell = [this](int row, int col) {
        // Column 4 is left out here because its single click already starts the receiving; a
        // double click there must not also switch to the received tips.
        if (row >= 1 && col != 4)
            MDblClick(row - 1);
    };
    l->addWidget(M, 1);

    auto* filtry = new QHBoxLayout;
    filtry->setContentsMargins(0, 4, 0, 0);
    CBVyberUsers = new QComboBox(p);
    CBVyberUsers->setObjectName(QStringLiteral("CBVyberUsers"));
    CBVyberUsers->addItems({QStringLiteral("- Wszyscy typerzy -"), QStringLiteral("Typy z ostatniej godziny"),
                            QStringLiteral("Typy z ostatnich 6 godzin"), QStringLiteral("Typy z ostatnich 24 godzin"),
                            QStringLiteral("Typy z ostatnich 7 dnej")});
    filtry->addWidget(CBVyberUsers);
    // The pointer is taken by reference so that the helper fills the form's own member. Each call
    // also appends to the row, so the order of the calls below is the order on the screen.
    auto box = [&](QCheckBox*& b, const char* jmeno, const QString& text) {
        b = new QCheckBox(text, p);
        b->setObjectName(QString::fromLatin1(jmeno));
        filtry->addWidget(b);
    };
    auto spin = [&](QSpinBox*& s, const char* jmeno, int od, int po, int krok, int hodnota) {
        s = new QSpinBox(p);
        s->setObjectName(QString::fromLatin1(jmeno));
        // The range goes first because setValue clamps to the range in force: with the default 0
        // to 99, a starting value of 100 would become 99.
        s->setRange(od, po);
        s->setSingleStep(krok);
        s->setValue(hodnota);
        filtry->addWidget(s);
    };
    box(CBSledovani, "CBSledovani", QStringLiteral("Tylko ulubieni"));
    box(CBIgnorovani, "CBIgnorovani", QStringLiteral("Tylko ignorowani"));
    box(CBUspesnost, "CBUspesnost", QStringLiteral("Skuteczność"));
    spin(VUspesnost, "VUspesnost", 1, 100, 1, 70);
    box(CBProfit, "CBProfit", QStringLiteral("Profit"));
    spin(VProfit, "VProfit", -100, 100, 5, 0);
    box(CBZisk, "CBZisk", QStringLiteral("Zisk"));
    spin(VZisk, "VZisk", -999, 100, 5, 0);
    filtry->addStretch(1);
    BBil = new QPushButton(QStringLiteral("Bilans"), p);
    BBil->setObjectName(QStringLiteral("BBil"));
    // Decided once, while the page is built, so the factory of the summary window has to be
    // registered before that.
    BBil->setEnabled(FormFactoryRegistered(VyhodnoceniTipuFormNumber));
    if (!BBil->isEnabled())
        BBil->setToolTip(QStringLiteral("Okno podsumowania typów nie jest dostępne."));
    filtry->addWidget(BBil);
    l->addLayout(filtry);

    // The signals are connected after the widgets have their starting values, so filling the combo
    // box and the limits doesn't run the filter.
    connect(CBVyberUsers, &QComboBox::currentIndexChanged, this, &TFForum::FiltrUzivatelu);
    connect(CBSledovani, &QCheckBox::toggled, this, [this] { ZmenaSledovani(true); });
    connect(CBIgnorovani, &QCheckBox::toggled, this, [this] { ZmenaSledovani(false); });
    for (QCheckBox* b : {CBUspesnost, CBProfit, CBZisk})
        connect(b, &QCheckBox::toggled, this, &TFForum::FiltrUzivatelu);
    connect(VUspesnost, &QSpinBox::valueChanged, this, &TFForum::FiltrUzivatelu);
    // A limit changed while its box is off does not refilter. Ticking the box later runs
    // FiltrUzivatelu, which reads the value as it is then.
    connect(VProfit, &QSpinBox::valueChanged, this, [this] {
        if (CBProfit->isChecked())
            FiltrUzivatelu();
    });
    connect(VZisk, &QSpinBox::valueChanged, this, [this] {
        if (CBZisk->isChecked())
            FiltrUzivatelu();
    });
    connect(BBil, &QPushButton::clicked, this, &TFForum::BBilClick);
    return p;
}

// May be called repeatedly: the fields, handlers and texts are set up only while the cursor is
// closed, and each call then sets the basic filter again and rebinds the grid. The filter widgets
// are not read here, only in FiltrUzivatelu.
void TFForum::pripravWUsr()
{
    Session& S = Ses();
    if (!S.Data || !S.Data->Connected())
        return;
    if (!WUsr.active()) {
        WUsr.setDatabase(&S.Data->DBZon);
        WUsr.setTableName(QStringLiteral("Uziv"));
        WUsr.setOwner(this);
        WUsr.addCalculatedField(QStringLiteral("Web"), zdb::FieldType::Text, 10);
        WUsr.addCalculatedField(QStringLiteral("Aktualni"), zdb::FieldType::Logical);
        WUsr.addCalculatedField(QStringLiteral("Zap"), zdb::FieldType::Text, 20);
        WUsr.addCalculatedField(QStringLiteral("Bil"), zdb::FieldType::Text, 10);
        WUsr.onCalcFields = [](zdb::Table& t) {
            t.field(QStringLiteral("Web")).setString(QStringLiteral("update"));
            // True when the tips were received later than the tipster's last ones, by a strict
            // comparison: equal times still count as not received. MUpdateClick relies on this
            // when it stamps KdyNacteno.
            t.field(QStringLiteral("Aktualni"))
                .setBool(t.field(QStringLiteral("KdyNacteno")).asFloat() > t.field(QStringLiteral("Kdy")).asFloat()
                         || t.field(fID).asInt() == 0);
            // Z counts all the decided tips and A the right ones, so A = 7 and Z = 10 show as "7 /
            // 3".
            const int a = t.field(QStringLiteral("A")).asInt();
            t.field(QStringLiteral("Zap"))
                .setString(QString::number(a) + QStringLiteral(" / ") + QString::number(t.field(QStringLiteral("Z")).asInt() - a));
            t.field(QStringLiteral("Bil")).setString(QStringLiteral("Bilance"));
        };
        // A post of an ignored tipster deletes his received tips in the same transaction.
        WUsr.beforePost = [this](zdb::Table& t) {
            // Looks at the value of Ignor, not at what was changed, so any post of a row with
            // Ignor set deletes the received tips, even if only another field was edited.
            if (!t.field(QStringLiteral("Ignor")).asBool())
                return;
            t.database()->begin();
            // Says that a transaction opened here is waiting for this post to end. afterPost and
            // onPostError check it so that they never commit or roll back one that beforePost did
            // not begin.
            ignorPost_ = true;
            try {
                SmazPrijateTipy(Ses(), t.field(fID).asInt());
            } catch (...) {
                // The flag is cleared before the rollback, so no later handler tries to close the
                // same transaction. The rethrown exception reaches UlozUpravu, which cancels the
                // edit.
                ignorPost_ = false;
                t.database()->rollback();
                throw;
            }
        };
        WUsr.afterPost = [this](zdb::Table& t) {
            if (ignorPost_) {
                ignorPost_ = false;
                t.database()->commit();
                // Cleared only after the commit, when the deletion of the received tips is final;
                // a failed post leaves it alone.
                UzPrijate = false;
            }
        };
        WUsr.onPostError = [this](zdb::Table& t, const zdb::DbError&) {
            if (ignorPost_) {
                ignorPost_ = false;
                t.database()->rollback();
            }
            return zdb::Table::ErrorAction::Fail;
        };
        WUsr.open();
        WUsr.setIndexName(QStringLiteral("IName"));
        // Sets only the text a field shows. The stored value stays, so filters and calculations
        // still work with the numbers.
        auto napis = [this](const char* pole, std::function<QString(const zdb::Field&)> f) {
            WUsr.field(QString::fromLatin1(pole)).onGetText = std::move(f);
        };
        auto takNe = [](const zdb::Field& f) { return f.asBool() ? QStringLiteral("Tak") : QStringLiteral("-"); };
        napis("Sledovat", takNe);
        napis("Ignor", takNe);
        napis("Kdy", [](const zdb::Field& f) { return casTipu(f.asFloat()); });
        // Turned round on purpose: the column is headed as new tips, so it says "Tak" when the row
        // is not up to date and stays empty when it is.
        napis("Aktualni", [](const zdb::Field& f) { return f.asBool() ? QString() : QStringLiteral("Tak"); });
        napis("Usp", [](const zdb::Field& f) { return f.isNull() ? QString() : usp(f.asInt()); });
        napis("SK", [](const zdb::Field& f) { return std::fabs(f.asFloat()) < 0.001 ? QString() : tisice(f.asFloat()); });
        napis("BB", [](const zdb::Field& f) { return tisice(f.asFloat()); });
    }
    // The row with ID 0 is kept out of the list. MUpdateClick and MDblClick also turn back on ID
    // 0, so neither depends on this filter.
    WUsr.setFilter(QStringLiteral("ID <> 0"));
    M->setTable(&WUsr);
    ApplyDBGridLook(*M);
    M->refresh();
}

// The cursor is reread before the grid, because the grid draws what the cursor holds.
void TFForum::obnovM()
{
    if (!WUsr.active())
        return;
    WUsr.refresh();
    M->refresh();
    M->viewport()->update();
}

// Ends a pending edit, stored or dropped, so that the cursor is out of edit mode before it moves
// or gets another filter. A post may fail by returning false or by throwing, and both ways lead to
// cancel. The caller isn't told which happened.
void TFForum::UlozUpravu()
{
    if (!WUsr.active() || !WUsr.editing())
        return;
    try {
        if (!WUsr.post())
            WUsr.cancel();
    } catch (const std::exception&) {
        // An edit that cannot be stored is dropped.
        WUsr.cancel();
    }
}

void TFForum::ZmenaSledovani(bool)
{
    if (CBSledovani->isChecked() && CBIgnorovani->isChecked()) {
        // Without the blocker, unticking the box would emit toggled and enter this method again,
        // and the filter would run twice.
        const QSignalBlocker b(CBIgnorovani);
        CBIgnorovani->setChecked(false);
    }
    FiltrUzivatelu();
}

void TFForum::FiltrUzivatelu()
{
    if (!WUsr.active())
        return;
    // The pending edit has to be finished first, because the new filter and first() move the
    // cursor off the edited row.
    UlozUpravu();
    TFiltrUzivatelu f;
    // A combo box with nothing selected returns -1, which is taken as entry 0, all tipsters.
    f.Obdobi = std::max(0, CBVyberUsers->currentIndex());
    f.JenSledovani = CBSledovani->isChecked();
    f.JenIgnorovani = CBIgnorovani->isChecked();
    f.Uspesnost = CBUspesnost->isChecked();
    f.MinUspesnost = VUspesnost->value();
    f.Profit = CBProfit->isChecked();
    f.MinProfit = VProfit->value();
    f.Zisk = CBZisk->isChecked();
    f.MinZisk = VZisk->value();
    QString podminka;
    QVariantList hodnoty;
    // The condition and its values are made once and used for the cursor and for both totals, so
    // the status panel counts what the list shows. The text is appended to WHERE below, so it must
    // never be empty.
    PodminkaUzivatelu(f, Now(), podminka, hodnoty);
    WUsr.setFilter(podminka, hodnoty);
    WUsr.first();
    M->refresh();
    int pocet = 0, ceka = 0;
    {
        const QVariantList h = hodnoty;
        zdb::Database& db = *WUsr.database();
        const QVariant n = db.scalar(QStringLiteral("SELECT count(*) FROM Uziv WHERE ") + podminka, h);
        // total() gives 0.0 when no row matches, where sum() would give NULL; it always returns a
        // floating number, hence the conversion through double.
        const QVariant c = db.scalar(QStringLiteral("SELECT total(Ceka) FROM Uziv WHERE ") + podminka, h);
        pocet = n.toInt();
        ceka = int(c.toDouble());
    }
    SetPanel(2, QString::number(pocet) + QStringLiteral(" uživatelů, ") + QString::number(ceka) + QStringLiteral(" tipů"));
}

void TFForum::zobrazMujRadek(const TMojeStatistika& m)
{
    auto bunka = [this](int c, const QString& t) { MJa->item(0, c)->setText(t); };
    // All the cells are emptied first because the time, the rate and the profit are written only
    // under a condition and would otherwise keep the previous values.
    for (int c = 0; c < 11; ++c)
        bunka(c, QString());
    bunka(0, m.Name);
    // The later of the two times is shown; when neither is set the cell stays empty.
    const double kdy = std::max(m.Kdy, m.KdyNacteno);
    if (kdy > 1)
        bunka(3, casTipu(kdy));
    bunka(6, QString::number(m.Stat.Ceka));
    bunka(7, QString::number(m.Stat.A) + QStringLiteral(" / ") + QString::number(m.Stat.Z - m.Stat.A));
    if (m.Stat.Usp >= 0)
        bunka(8, QString::number(m.Stat.Usp) + QStringLiteral(" %"));
    if (m.Stat.MaSK)
        bunka(9, QString::number(qRound64(m.Stat.SK)));
    bunka(10, QString::number(m.Stat.BB));
}

void TFForum::SpocitejMojeUspesnost()
{
    try {
        // The leading :: picks the domain function. Without it the name would mean this method
        // itself, which takes no arguments. If it throws, the row keeps its earlier numbers and
        // the message goes to the panel.
        zobrazMujRadek(::SpocitejMojeUspesnost(Ses()));
    } catch (const std::exception& e) {
        SetPanel(1, QString::fromUtf8(e.what()));
    }
}

void TFForum::SpocitejUspesnost()
{
    UlozUpravu();
    try {
        zobrazMujRadek(::SpocitejUspesnost(Ses()));
    } catch (const std::exception& e) {
        SetPanel(1, QString::fromUtf8(e.what()));
    }
    // Stands outside the try, so the list is reread even when the calculation failed.
    obnovM();
}

void TFForum::MUpdateClick(int Zaznam)
{
    // Zaznam counts from 0. setCurrentRecord moves WUsr to the clicked row, and the ID read next
    // depends on that.
    if (!WUsr.active() || !M->setCurrentRecord(Zaznam))
        return;
    const int id = WUsr.field(fID).asInt();
    if (id == 0)
        return;
    UzPrijate = false;
    SetWaitCursor();
    UlozUpravu();
    SetPanel(1, QStringLiteral("..."));
    TKlientTipu& k = KlientTipu(Ses());
    QString zprava;
    bool muzu = false;
    try {
        muzu = k.WebMuzuPrijimatTipyUser(&zprava);
    } catch (const std::exception& e) {
        // An exception leaves muzu false, so a failed query and a plain refusal take the same path
        // and show their text in the panel.
        zprava = QString::fromUtf8(e.what());
    }
    if (muzu) {
        const int n = k.TipyZWebuUzivatel(id);
        SetPanel(1, QStringLiteral("Přijato ") + QString::number(n) + QStringLiteral(" tipů."));
        // Looks the tipster up by ID again, so that the stamp lands on his row wherever the cursor
        // stands after the receiving. If he is not found, nothing is written.
        if (WUsr.locate(fID, {id})) {
            try {
                WUsr.edit();
                // Adds about 9 milliseconds (0.0000001 of a day) to Kdy, just enough for the
                // strict comparison in onCalcFields to hold, and the "Tak" for new tips goes away.
                WUsr.field(QStringLiteral("KdyNacteno")).setFloat(WUsr.field(QStringLiteral("Kdy")).asFloat() + 0.0000001);
                UlozUpravu();
            } catch (const std::exception&) {
                WUsr.cancel();
            }
        }
        obnovM();
    } else {
        SetPanel(1, zprava);
    }
    SetDefaultCursor();
}

void TFForum::MDblClick(int Zaznam)
{
    if (!WUsr.active() || !M->setCurrentRecord(Zaznam))
        return;
    const int id = WUsr.field(fID).asInt();
    if (id == 0)
        return;
    UlozUpravu();
    {
        // The page is switched silently, because ZobrazPrijate is called below once the tipster
        // has been chosen.
        const QSignalBlocker b(PPage);
        PPage->setCurrentWidget(PPrijate);
    }
    SetWaitCursor();
    SPrijate->hide();
    // Has to come before findData, which can only find a tipster already in the combo box; if he
    // is still missing, entry 1 is selected.
    ZajistiTipujiciho(id);
    {
        // Both signals are held back so that the two changes lead to a single filling of the list,
        // by ZobrazPrijate.
        const QSignalBlocker b(CBUser), b2(JenSeJmeny);
        const int i = CBUser->findData(id);
        CBUser->setCurrentIndex(i >= 0 ? i : 1);
        JenSeJmeny->setChecked(true);
    }
    ZobrazPrijate();
    SPrijate->show();
    SetDefaultCursor();
}

void TFForum::BBilClick()
{
    UlozUpravu();
    auto* w = EnsureFormAs<TFVyhodnoceniTipu>(VyhodnoceniTipuFormNumber);
    if (!w)
        return;
    w->show();
    // Without a current row the ID is 0, and the summary opens on the user's own tips instead of a
    // tipster's.
    const int id = WUsr.active() && WUsr.hasRow() ? WUsr.field(fID).asInt() : 0;
    const QString jmeno = id != 0 ? WUsr.field(QStringLiteral("Name")).asString() : QString();
    w->OdKdy->setDate(CBOdKdy->date());
    w->DoKdy->setDate(ztext::dateFromDayNumber(Today()));
    if (id != 0) {
        w->RBOstatni->setChecked(true);
        // The names must be loaded before findText looks for one; a name not found falls back to
        // the first entry.
        w->NactiUsers();
        const int i = w->CBUsers->findText(jmeno);
        w->CBUsers->setCurrentIndex(i >= 0 ? i : 0);
        // Called by hand because setChecked does not emit clicked.
        w->RBOstatniClick();
    } else {
        w->RBMoje->setChecked(true);
        w->RBMojeClick();
    }
}
