/*
 * Shows the search tasks of table Ukol as a column of panels and lets the user edit, mark and run
 * them. An edit goes from a panel through vyberPanel and JdiNa, which move TabUkol to the panel's
 * record, to uloz, which writes the field; Zobraz then reads the tasks again and refills the
 * panels. The current record of TabUkol decides which task is current, and Aktualni is derived
 * from it at each reading. LFiltry, the filter names of the chosen group, restricts both the table
 * and the panels. The search itself is left to the callback Spust.
 */
#include "ui/filters/Ukoly.h"

#include "domain/filters/FiltrSout.h"
#include "domain/filters/Ukoly.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/filters/UlozAnal.h"
#include "ui/odds/TypKursu.h"
#include "ui/odds/VyberKancl.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString T(const char* s) { return QString::fromUtf8(s); }
constexpr int FiltrZapasuCislo = FiltrZapasuFormNumber;
constexpr int ZUkoluCislo = ZUkoluFormNumber;
// The group name is read under this key in the constructor and written under it in FormClose,
// beside the checkbox state in the form's own section.
const QString SkupinaKlic = QStringLiteral("BSkupiny.Caption");

// Packs the names into one SQL parameter for json_each, for example "Liga A" and "Dom" into ["liga
// a","dom"]. They are lower-cased because nastavFiltrTabulky compares them with
// lower(trim(Filtr)).
QString jakoJson(const QStringList& nazvy)
{
    QJsonArray a;
    for (const QString& n : nazvy)
        a.append(n.toLower());
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}
}  // namespace

TFUkoly::TFUkoly(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FUkoly"));
    setCaption(QStringLiteral("Szukaj w ofercie"));
    resize(640, 6 * VyskaPanelu + 110);
    auto* l = new QVBoxLayout(this);
    DBG = new QWidget(this);
    DBG->setObjectName(QStringLiteral("DBG"));
    DBG->setMinimumHeight(VyskaPanelu);
    l->addWidget(DBG, 1);

    DSUkol = new zui::DataSource(nullptr, this);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSUkol);
    Navigator->confirmDelete = true;
    // Insert is taken over by NovyUkol, which appends the record with its starting values and
    // leads the user through the first choices. The handler returns false for that button and true
    // for the others.
    Navigator->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b == zui::DBNavigator::nbInsert) {
            NovyUkol();
            return false;
        }
        return true;
    };
    // The panels are filled from a separate query and not from DSUkol, so they have to be read
    // again after the navigator has acted on the table.
    Navigator->onClick = [this](zui::DBNavigator::Button) { Zobraz(); };
    BOznaczony = new QPushButton(QStringLiteral("Oznaczony"), this);
    BOznaczony->setObjectName(QStringLiteral("BOznaczony"));
    BWsz = new QPushButton(QStringLiteral("Wsz."), this);
    BWsz->setObjectName(QStringLiteral("BWsz"));
    BMenu = new QToolButton(this);
    BMenu->setObjectName(QStringLiteral("BMenu"));
    BMenu->setText(QStringLiteral("Menu"));
    BMenu->setPopupMode(QToolButton::InstantPopup);
    LCelkem = new QLabel(this);
    LCelkem->setObjectName(QStringLiteral("LCelkem"));
    LCelkem->setToolTip(T("Vybráno / Celkem"));
    LVaha = new QLabel(this);
    LVaha->setObjectName(QStringLiteral("LVaha"));
    LVaha->setToolTip(T("Max. součet / max. odečet váhy pro vybrané filtry"));
    auto* r1 = new QHBoxLayout;
    r1->addWidget(Navigator);
    r1->addWidget(BOznaczony);
    r1->addWidget(BWsz);
    r1->addWidget(BMenu);
    r1->addStretch(1);
    r1->addWidget(LCelkem);
    r1->addWidget(LVaha);
    l->addLayout(r1);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* r2 = new QHBoxLayout(panel);
    CBSkupiny = new QCheckBox(T("Ograniczyć według grupy"), panel);
    CBSkupiny->setObjectName(QStringLiteral("CBSkupiny"));
    BSkupiny = new QToolButton(panel);
    BSkupiny->setObjectName(QStringLiteral("BSkupiny"));
    BSkupiny->setPopupMode(QToolButton::InstantPopup);
    BSkupiny->setMinimumWidth(140);
    MSkupiny = new QMenu(this);
    MSkupiny->setObjectName(QStringLiteral("MSkupiny"));
    BSkupiny->setMenu(MSkupiny);
    BGrupy = new QPushButton(QStringLiteral("Grupy"), panel);
    BGrupy->setObjectName(QStringLiteral("BGrupy"));
    BGrupy->setEnabled(bool(UkazSkupinyFiltru));
    // The callback is tested again at the click, since the enabled state above was settled once,
    // when the form was built.
    connect(BGrupy, &QPushButton::clicked, this, [] {
        if (UkazSkupinyFiltru)
            UkazSkupinyFiltru();
    });
    r2->addWidget(CBSkupiny);
    r2->addWidget(BSkupiny);
    r2->addWidget(BGrupy);
    r2->addStretch(1);
    l->addWidget(panel);

    MFiltry = new QMenu(this);
    MFiltry->setObjectName(QStringLiteral("MFiltry"));
    // The ticks are set at each opening because the menu is shared by all panels, while the filter
    // to be ticked belongs to the current task. Without a current task nothing is ticked.
    connect(MFiltry, &QMenu::aboutToShow, this, [this] {
        const TUkolPanelu* u = AktualniUkol();
        for (QAction* a : MFiltry->actions())
            a->setChecked(u && a->text() == u->Filtr);
    });

    M = new QMenu(this);
    M->setObjectName(QStringLiteral("M"));
    QAction* filtry = M->addAction(QStringLiteral("Filtry"));
    filtry->setEnabled(FormFactoryRegistered(FiltrZapasuCislo));
    connect(filtry, &QAction::triggered, this, [this] {
        auto* f = EnsureFormAs<TFiltrZapasuOkno>(FiltrZapasuCislo);
        // The window is reached through the TFiltrZapasuOkno type, so the widget to show is
        // obtained by a dynamic cast, which gives null for a null `f`.
        if (auto* w = dynamic_cast<QWidget*>(f))
            w->show();
        const TUkolPanelu* u = AktualniUkol();
        // The current task's filter is loaded into the window as well; with no task, no filter
        // name or an empty path the window is just shown.
        if (f && u && !u->Filtr.isEmpty()) {
            const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, u->Filtr, QStringLiteral(".flt"));
            if (!cesta.isEmpty())
                f->Nahraj(cesta);
        }
    });
    QAction* analyzy = M->addAction(QStringLiteral("Analizy"));
    analyzy->setEnabled(FormFactoryRegistered(UlozeneAnalyzyFormNumber));
    connect(analyzy, &QAction::triggered, this, [] {
        if (QWidget* w = EnsureForm(UlozeneAnalyzyFormNumber))
            w->show();
    });
    QAction* vysledky = M->addAction(QStringLiteral("Wyniki wyszukiwania"));
    vysledky->setEnabled(FormFactoryRegistered(ZUkoluCislo));
    connect(vysledky, &QAction::triggered, this, [] {
        if (QWidget* w = EnsureForm(ZUkoluCislo))
            w->show();
    });
    M->addSeparator();
    connect(M->addAction(QStringLiteral("Wybierz wszystkie")), &QAction::triggered, this,
            [this] { Oznac([](const TUkolPanelu&) { return true; }); });
    connect(M->addAction(T("Usuń wszystkie")), &QAction::triggered, this,
            [this] { Oznac([](const TUkolPanelu&) { return false; }); });
    // The value is copied from the current task before Oznac runs. Oznac sets the mark as well as
    // clearing it: if the current task uses list "A", listed tasks with "A" become active and the
    // other listed ones inactive.
    connect(M->addAction(T("Vybrat se stejnými soutěžemi")), &QAction::triggered, this, [this] {
        const QString s = AktualniUkol() ? AktualniUkol()->Souteze : QString();
        Oznac([s](const TUkolPanelu& u) { return u.Souteze == s; });
    });
    connect(M->addAction(T("Vybrat se stejným filtrem")), &QAction::triggered, this, [this] {
        const QString f = AktualniUkol() ? AktualniUkol()->Filtr : QString();
        Oznac([f](const TUkolPanelu& u) { return u.Filtr == f; });
    });
    BMenu->setMenu(M);

    // `clicked` is raised by the user and not by setChecked, so restoring the stored state below
    // does not run the handler; FormShow calls it when the table is ready.
    connect(CBSkupiny, &QCheckBox::clicked, this, [this] { CBSkupinyClick(); });
    connect(BOznaczony, &QPushButton::clicked, this, [this] { OznaczonyClick(); });
    connect(BWsz, &QPushButton::clicked, this, [this] { VszClick(); });

    IniFile ini(FormStorageFile());
    LoadStoredProperties(*this, ini, objectName(), {QStringLiteral("CBSkupiny.Checked")});
    BSkupiny->setText(ini.readString(objectName(), SkupinaKlic, QString()));
    // The callback is copied here and the two buttons are enabled by it, so SpustHledani has to be
    // set before the form is created.
    Spust = SpustHledani;
    BOznaczony->setEnabled(bool(Spust));
    BWsz->setEnabled(bool(Spust));
    // Comes last because it ends in Zobraz, which uses the data source and the group controls
    // created above.
    postavPanely();
}

TFUkoly::~TFUkoly()
{
    // The number is released only if it is registered to this very instance, so destroying another
    // one leaves the registered form in place.
    if (ExistingForm(UkolyFormNumber) == this)
        OdznacFormular(UkolyFormNumber);
}

// The restriction counts only when the box is ticked and a group is named, the same condition as
// in nastavFiltrTabulky. The filter names are handed over in either case.
TVyberUkolu TFUkoly::Vyber() const
{
    TVyberUkolu v;
    v.PodleSkupiny = CBSkupiny->isChecked() && !BSkupiny->text().trimmed().isEmpty();
    v.Filtry = LFiltry;
    return v;
}

// Builds as many panels as fit into DBG, at least one; a height of three and a half panels gives
// three. Panels are not tied to tasks: panel i shows the task at horni_ + i, which changes with
// scrolling.
void TFUkoly::postavPanely()
{
    const int n = std::max(1, DBG->height() / VyskaPanelu);
    if (n == panely_.size())
        return;
    // Deleting the frame deletes its child controls too, so the pointers kept in Panel are void
    // from here and the list is cleared.
    for (Panel& p : panely_)
        delete p.ram;
    panely_.clear();
    for (int i = 0; i < n; ++i) {
        Panel p;
        p.ram = new QFrame(DBG);
        p.ram->setObjectName(QStringLiteral("Panel"));
        p.ram->setFrameShape(QFrame::StyledPanel);
        p.ram->setGeometry(0, i * VyskaPanelu, DBG->width(), VyskaPanelu);
        p.ram->installEventFilter(this);
        auto* g = new QGridLayout(p.ram);
        g->setContentsMargins(4, 2, 4, 2);
        g->setVerticalSpacing(0);
        g->addWidget(new QLabel(T("Označení"), p.ram), 0, 0);
        p.ID = new QLineEdit(p.ram);
        p.ID->setObjectName(QStringLiteral("ID"));
        p.ID->setMaxLength(50);
        g->addWidget(p.ID, 1, 0);
        auto text = [&](const char* jmeno, const QString& popis, const QString& hint, int sloupec) {
            auto* lb = new QLabel(popis, p.ram);
            g->addWidget(lb, 0, sloupec);
            auto* t = new QLabel(p.ram);
            t->setObjectName(QString::fromLatin1(jmeno));
            t->setToolTip(hint);
            t->setCursor(Qt::PointingHandCursor);
            QFont f = t->font();
            f.setBold(true);
            t->setFont(f);
            // A QLabel has no click signal, so presses on these texts are caught in eventFilter.
            t->installEventFilter(this);
            g->addWidget(t, 1, sloupec);
            return t;
        };
        p.DBText1 = text("DBText1", QStringLiteral("Filtr:"), T("Filtr, který je při hledání zápasů použit"), 1);
        p.DBText2 = text("DBText2", QStringLiteral("Rozgrywki:"), T("Seznam soutěží, které jsou při hledání procházeny"), 2);
        p.DBText3 = text("DBText3", QStringLiteral("Typ:"), T("Typ výsledku (například 1. poločas), který je analyzován"), 3);
        p.DBText4 = text("DBText4", QString(), T("Zvolená kancelář"), 4);
        p.Chci = new QCheckBox(QStringLiteral("Aktywny"), p.ram);
        p.Chci->setObjectName(QStringLiteral("Chci"));
        p.Chci->setToolTip(T("Zda se má tento řádek použít při stisku tlačítka Všechny"));
        p.SKursy = new QCheckBox(QStringLiteral("Tylko z kursami"), p.ram);
        p.SKursy->setObjectName(QStringLiteral("SKursy"));
        p.SKursy->setToolTip(T("Hledat jen zápasy, na které jsou vypsané kursy"));
        g->addWidget(p.Chci, 0, 5);
        g->addWidget(p.SKursy, 1, 5);
        g->setColumnStretch(0, 3);
        for (int c = 1; c <= 4; ++c)
            g->setColumnStretch(c, 2);
        // The lambdas take the panel's index by value and work out the task from horni_ when they
        // run, so they stay right after scrolling.
        const int index = i;
        // editingFinished also comes when the field merely loses focus, so the label is written
        // only if it differs from the stored one. Signals raised while Zobraz fills the panels, or
        // from a panel without a task, are ignored.
        connect(p.ID, &QLineEdit::editingFinished, this, [this, index] {
            if (plnim_ || horni_ + index >= Ukoly.size())
                return;
            // The text must be taken before vyberPanel, because that calls Zobraz, which puts the
            // stored label back into the field.
            const QString text = panely_[index].ID->text();
            vyberPanel(index);
            if (AktualniUkol() && AktualniUkol()->ID != text)
                uloz([&](zdb::Table& t) { t.field(QStringLiteral("ID")).setString(text); });
        });
        // vyberPanel resets the checkbox to the stored value, but the new state is kept in `on`.
        // The totals depend on Chci and are counted again; SKursy below does not enter them.
        connect(p.Chci, &QCheckBox::clicked, this, [this, index](bool on) {
            vyberPanel(index);
            uloz([on](zdb::Table& t) { t.field(QStringLiteral("Chci")).setBool(on); });
            Soucty();
        });
        connect(p.SKursy, &QCheckBox::clicked, this, [this, index](bool on) {
            vyberPanel(index);
            uloz([on](zdb::Table& t) { t.field(QStringLiteral("SKursy")).setBool(on); });
        });
        // Widgets added to a parent that is already visible stay hidden until shown, which matters
        // when a resize builds new panels.
        p.ram->show();
        panely_ << p;
    }
    Zobraz();
}

void TFUkoly::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    postavPanely();
    // postavPanely returns early when the number of panels is unchanged, so the new width has to
    // be applied here.
    for (int i = 0; i < panely_.size(); ++i)
        panely_[i].ram->setGeometry(0, i * VyskaPanelu, DBG->width(), VyskaPanelu);
}

// A press on a panel makes its task current, and a press on one of the four texts also opens the
// choice for that field. Presses on the texts are consumed; those on the frame are passed on.
bool TFUkoly::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < panely_.size(); ++i) {
            const Panel& p = panely_[i];
            if (o != p.ram && o != p.DBText1 && o != p.DBText2 && o != p.DBText3 && o != p.DBText4)
                continue;
            if (horni_ + i >= Ukoly.size())
                return false;
            vyberPanel(i);
            if (o == p.DBText1)
                MFiltry->popup(mapToGlobal(QPoint(p.DBText1->x() + 40, i * VyskaPanelu + p.DBText1->y() + 28)));
            else if (o == p.DBText2)
                VyberSouteze();
            else if (o == p.DBText3)
                VyberTypK();
            else if (o == p.DBText4)
                VyberKancelar();
            return o != p.ram;
        }
    }
    return TForm::eventFilter(o, e);
}

void TFUkoly::vyberPanel(int i)
{
    if (horni_ + i >= Ukoly.size())
        return;
    JdiNa(Ukoly[horni_ + i].KodUkol);
    Zobraz();
}

// Moves the table to the task with this code and returns whether it was found; false also means no
// data or a closed table. The panels are not refreshed, so callers follow with Zobraz.
bool TFUkoly::JdiNa(int KodUkol)
{
    if (!Ses().Data)
        return false;
    zdb::Table& t = Ses().Data->TabUkol;
    if (!t.active())
        return false;
    // A pending edit belongs to the old record, so it is posted before the move, or cancelled if
    // the post is refused.
    if (t.editing() && !t.post())
        t.cancel();
    const bool ok = t.locate(QStringLiteral("KodUkol"), {KodUkol});
    DSUkol->notify();
    return ok;
}

// The pointer leads into Ukoly and becomes invalid once Zobraz or a successful uloz reads the list
// again, so callers copy what they need beyond that.
const TUkolPanelu* TFUkoly::AktualniUkol() const
{
    return Aktualni >= 0 && Aktualni < Ukoly.size() ? &Ukoly[Aktualni] : nullptr;
}

void TFUkoly::nactiUkoly()
{
    Ukoly.clear();
    Aktualni = -1;
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabUkol;
    if (!t.active())
        return;
    // The code of the table's current record is remembered so that the same task can be found
    // again in the new list, whatever its position there.
    const int kod = t.hasRow() ? t.field(QStringLiteral("KodUkol")).asInt() : 0;
    TData& d = *Ses().Data;
    // The table's primary order (label, then code); the group restriction as its record filter has it.
    zdb::Query c(&d.DBZon);
    c.setSql(QStringLiteral("SELECT * FROM Ukol ORDER BY ID, KodUkol"));
    c.open();
    const bool omezit = CBSkupiny->isChecked();
    for (; !c.eof(); c.next()) {
        TUkolPanelu u;
        u.KodUkol = c.field(QStringLiteral("KodUkol")).asInt();
        u.ID = c.field(QStringLiteral("ID")).asString();
        u.Filtr = c.field(QStringLiteral("Filtr")).asString().trimmed();
        u.Souteze = c.field(QStringLiteral("Souteze")).asString().trimmed();
        u.TypK = c.field(QStringLiteral("TypK")).asInt();
        u.Kancelar = c.field(QStringLiteral("Kancelar")).asInt();
        u.Chci = c.field(QStringLiteral("Chci")).asBool();
        u.SKursy = c.field(QStringLiteral("SKursy")).asBool();
        // A task outside the group is skipped before its index is taken, so Aktualni counts only
        // listed tasks.
        if (!UkolVeSkupine(u.Filtr, omezit, BSkupiny->text(), LFiltry))
            continue;
        u.TXTTyp = d.VratTypK(u.TypK);
        u.TXTKancelar = u.Kancelar != 0 ? d.VratKancelar(u.Kancelar) : QStringLiteral("-----");
        if (u.KodUkol == kod)
            Aktualni = int(Ukoly.size());
        Ukoly << u;
    }
    // The table's record is not in the list, for example code 7 when the group leaves tasks 3 and
    // 9. The first task becomes current and the table is moved to code 3, so that later edits
    // reach the task that is highlighted.
    if (Aktualni < 0 && !Ukoly.isEmpty()) {
        Aktualni = 0;
        t.locate(QStringLiteral("KodUkol"), {Ukoly[0].KodUkol});
    }
}

// Brings the panels into line with the database: reads the tasks, scrolls, fills the controls and
// notifies the navigator. It is called after changes of the data, the position or the restriction.
void TFUkoly::Zobraz()
{
    nactiUkoly();
    const int n = int(panely_.size());
    // Scrolls only if the current task is out of view, and then puts it last where possible. With
    // 6 panels, horni_ 0 and task index 8, horni_ becomes 3 and panels show 3 to 8.
    if (Aktualni >= 0 && (Aktualni < horni_ || Aktualni >= horni_ + n))
        horni_ = std::max(0, Aktualni - n + 1);
    // Keeps the last panels from staying empty after the list has shrunk: with 10 tasks and 6
    // panels horni_ is at most 4, and with fewer tasks than panels it is 0.
    if (horni_ > std::max(0, int(Ukoly.size()) - n))
        horni_ = std::max(0, int(Ukoly.size()) - n);
    // Hiding a focused label field can raise editingFinished; this flag keeps its handler from
    // writing in the middle of the refill.
    plnim_ = true;
    for (int i = 0; i < n; ++i) {
        Panel& p = panely_[i];
        const int r = horni_ + i;
        const bool je = r < Ukoly.size();
        // A panel beyond the end of the list keeps its frame, and only the controls inside it are
        // hidden.
        for (QWidget* w : p.ram->findChildren<QWidget*>())
            w->setVisible(je);
        if (!je)
            continue;
        const TUkolPanelu& u = Ukoly[r];
        p.ID->setText(u.ID);
        p.DBText1->setText(u.Filtr);
        p.DBText2->setText(u.Souteze);
        p.DBText3->setText(u.TXTTyp);
        p.DBText4->setText(u.TXTKancelar);
        p.Chci->setChecked(u.Chci);
        p.SKursy->setChecked(u.SKursy);
        // The current task stands out as the control grid's selected panel did.
        p.ram->setStyleSheet(r == Aktualni ? QStringLiteral("QFrame#Panel { background: #D9E4F2; border: 1px solid #5A7DB0; }")
                                           : QString());
    }
    plnim_ = false;
    DSUkol->notify();
}

// Changes the current record of TabUkol through `zmena` and posts it; the caller must first have
// made the right task current. A refused post or a database error cancels the edit and returns
// false, the error with a message. Success reads the panels again.
bool TFUkoly::uloz(const std::function<void(zdb::Table&)>& zmena)
{
    if (!Ses().Data || !AktualniUkol())
        return false;
    zdb::Table& t = Ses().Data->TabUkol;
    try {
        if (!t.editing())
            t.edit();
        zmena(t);
        if (!t.post()) {
            t.cancel();
            return false;
        }
    } catch (const zdb::DbError& e) {
        t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
        return false;
    }
    Zobraz();
    return true;
}

// Connects the form to the session's table, which is opened if needed. The group list is read
// before CBSkupinyClick, which sets the restriction and fills the panels.
void TFUkoly::FormShow()
{
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabUkol;
    if (!t.active())
        t.open();
    DSUkol->setTable(&t);
    naplnMSkupiny();
    LFiltry.clear();
    const QString skupina = BSkupiny->text().trimmed();
    const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, skupina, QStringLiteral(".skf"));
    if (!cesta.isEmpty())
        LFiltry = NactiSkupinuSerazenou(cesta);
    CBSkupinyClick();
    if (!skupina.isEmpty())
        naplnMFiltry(LFiltry);
}

void TFUkoly::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), {QStringLiteral("CBSkupiny.Checked")});
    ini.writeString(objectName(), SkupinaKlic, BSkupiny->text());
    ini.save();
    if (Ses().Data) {
        zdb::Table& t = Ses().Data->TabUkol;
        if (t.active() && t.editing() && !t.post())
            t.cancel();
        // TabUkol belongs to the session and outlives this form, so the group restriction must not
        // be left on it.
        t.setFilter(QString());
    }
    // Detached before caFree lets the form go; the table itself stays open.
    DSUkol->setTable(nullptr);
    action = caFree;
}

void TFUkoly::naplnMSkupiny()
{
    MSkupiny->clear();
    auto* g = new QActionGroup(MSkupiny);
    const QDir dir(Ses().Folders.Filters);
    for (const QString& f : dir.entryList({QStringLiteral("*.skf")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // completeBaseName cuts only the last suffix, so a group "Liga.1.skf" keeps the name
        // "Liga.1".
        const QString n = QFileInfo(f).completeBaseName();
        QAction* a = MSkupiny->addAction(n);
        a->setCheckable(true);
        a->setChecked(n == BSkupiny->text());
        g->addAction(a);
        connect(a, &QAction::triggered, this, [this, n] { VyberSkupinu(n); });
    }
}

// Fills the filter menu without ticking anything, as that is done when the menu opens. A choice
// writes the name to the task that is current at that moment.
void TFUkoly::naplnMFiltry(const QStringList& nazvy)
{
    MFiltry->clear();
    auto* g = new QActionGroup(MFiltry);
    for (const QString& n : nazvy) {
        QAction* a = MFiltry->addAction(n);
        a->setCheckable(true);
        g->addAction(a);
        connect(a, &QAction::triggered, this, [this, n] { VyberFiltr(n); });
    }
}

// Puts on the table the restriction that nactiUkoly applies to the panels, so that the navigator
// moves among the same tasks. An empty LFiltry gives the array [], which no record matches.
void TFUkoly::nastavFiltrTabulky()
{
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabUkol;
    const bool omezit = CBSkupiny->isChecked() && !BSkupiny->text().trimmed().isEmpty();
    if (omezit)
        t.setFilter(QStringLiteral("lower(trim(Filtr)) IN (SELECT value FROM json_each(?))"), {jakoJson(LFiltry)});
    else
        t.setFilter(QString());
    // The old record may lie outside the new restriction, so the table goes to the first one, and
    // Zobraz takes its current task from there.
    if (t.active())
        t.first();
}

// With the box ticked the remembered group is applied through VyberSkupinu. Otherwise the menu
// offers every .flt filter of the folder and the table filter is removed.
void TFUkoly::CBSkupinyClick()
{
    if (CBSkupiny->isChecked()) {
        VyberSkupinu(BSkupiny->text());
        return;
    }
    QStringList vse;
    const QDir dir(Ses().Folders.Filters);
    for (const QString& f : dir.entryList({QStringLiteral("*.flt")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        vse << QFileInfo(f).completeBaseName();
    naplnMFiltry(vse);
    nastavFiltrTabulky();
    Zobraz();
    Soucty();
}

void TFUkoly::VyberSkupinu(const QString& nazev)
{
    BSkupiny->setText(nazev);
    const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, nazev, QStringLiteral(".skf"));
    // LFiltry has to be replaced before the calls below, since the menu, the table filter and the
    // reading of tasks all use it. An empty path gives an empty list.
    LFiltry = cesta.isEmpty() ? QStringList() : NactiSkupinuSerazenou(cesta);
    naplnMFiltry(LFiltry);
    nastavFiltrTabulky();
    Zobraz();
    Soucty();
}

void TFUkoly::VyberFiltr(const QString& nazev)
{
    uloz([&](zdb::Table& t) { t.field(QStringLiteral("Filtr")).setString(nazev); });
    // The totals are computed from the filter names as well as the marks, so a new filter changes
    // them.
    Soucty();
}

void TFUkoly::VyberSouteze()
{
    const TUkolPanelu* u = AktualniUkol();
    if (!u)
        return;
    const QString slozka = Ses().Folders.Filters;
    const QString vybrany = OpenFileDialog(T("Soubor se seznamem soutěží"), slozka, T("Soutěže|*.sout"));
    // Stays empty when the dialog is cancelled, and the empty name is then stored: the task has no
    // competition list and, as the message in NovyUkol says, searches all competitions.
    QString nazev;
    if (!vybrany.isEmpty()) {
        nazev = QFileInfo(vybrany).fileName();
        // The task stores the bare name; "Liga.SOUT" becomes "Liga", as the suffix is found in any
        // letter case.
        const int i = nazev.indexOf(QLatin1String(".sout"), 0, Qt::CaseInsensitive);
        if (i >= 0)
            nazev = nazev.left(i);
    }
    uloz([&](zdb::Table& t) { t.field(QStringLiteral("Souteze")).setString(nazev); });
}

void TFUkoly::VyberTypK()
{
    if (!AktualniUkol())
        return;
    TFTypKursu picker(this);
    RunModal(&picker);
    const int typ = picker.Vybrano;
    uloz([typ](zdb::Table& t) { t.field(QStringLiteral("TypK")).setInt(typ); });
}

void TFUkoly::VyberKancelar()
{
    if (!AktualniUkol())
        return;
    TFVyberKancl picker(this);
    picker.Nesmim.fill(0);
    RunModal(&picker);
    // Zero stands for no chosen office and is displayed as "-----"; a negative result such as -1
    // is stored as 0 too.
    const int k = picker.Vybrano > 0 ? picker.Vybrano : 0;
    uloz([k](zdb::Table& t) { t.field(QStringLiteral("Kancelar")).setInt(k); });
}

void TFUkoly::NovyUkol()
{
    if (!Ses().Data)
        return;
    zdb::Table& t = Ses().Data->TabUkol;
    // Counted before the append and over the whole table, regardless of the group restriction; the
    // number goes into the new task's label.
    const int pocet = Ses().Data->DBZon.scalar(QStringLiteral("SELECT count(*) FROM Ukol")).toInt();
    int kod = 0;
    try {
        if (t.editing() && !t.post())
            t.cancel();
        t.append();
        t.field(QStringLiteral("Chci")).setBool(true);
        t.field(QStringLiteral("JakyUkol")).setInt(1);
        t.field(QStringLiteral("TypK")).setInt(1);
        t.field(QStringLiteral("SKursy")).setBool(false);
        t.field(QStringLiteral("Kancelar")).setInt(0);
        t.field(QStringLiteral("ID")).setString(NazevNovehoUkolu(pocet));
        if (!t.post()) {
            t.cancel();
            return;
        }
        // The code is read after the post and kept outside the try block, because the new record
        // is sought by it below.
        kod = t.field(QStringLiteral("KodUkol")).asInt();
    } catch (const zdb::DbError& e) {
        t.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    Zobraz();
    // The list is ordered by label and not by age, so the new task need not be last and has to be
    // found by its code.
    JdiNa(kod);
    Zobraz();
    MessageDlg(T("Vyberte filtr, který bude použit pro toto hledání."), mtInformation, {mbOK});
    MFiltry->popup(mapToGlobal(QPoint(20, 48)));
    MessageDlg(T("Vyberte seznam soutěží, který bude použit pro toto hledání.\nPokud nezvolíte žádný seznam, bude se "
                 "hledat ve všech soutěžích."),
               mtInformation, {mbOK});
    VyberSouteze();
}

void TFUkoly::OznaczonyClick()
{
    const TUkolPanelu* u = AktualniUkol();
    if (!u || !Spust)
        return;
    // An unfinished edit is settled before the search starts. If it cannot be posted it is
    // cancelled, and the search runs with the values stored before.
    if (Ses().Data && Ses().Data->TabUkol.editing()) {
        try {
            if (!Ses().Data->TabUkol.post())
                Ses().Data->TabUkol.cancel();
        } catch (const zdb::DbError&) {
            Ses().Data->TabUkol.cancel();
        }
    }
    Spust(u->KodUkol);
}

void TFUkoly::VszClick()
{
    // -1 is passed in place of a task code, as this run is not bound to the current task.
    if (Spust)
        Spust(-1);
}

// Sets Chci of the listed tasks to the result of `chci`. Tasks hidden by the group restriction are
// not in Ukoly and keep their marks.
void TFUkoly::Oznac(const std::function<bool(const TUkolPanelu&)>& chci)
{
    if (!Ses().Data)
        return;
    zdb::Database& db = Ses().Data->DBZon;
    {
        // One transaction covers all the updates, and the commit is reached only when each of them
        // has passed. The block ends it before the table is moved.
        zdb::Transaction tx(db);
        for (const TUkolPanelu& u : Ukoly)
            db.exec(QStringLiteral("UPDATE Ukol SET Chci = ? WHERE KodUkol = ?"), {chci(u), u.KodUkol});
        tx.commit();
    }
    if (!Ukoly.isEmpty())
        JdiNa(Ukoly.first().KodUkol);
    Zobraz();
    Soucty();
}

// Counts over Ukoly as last read, so it must follow Zobraz when the data has changed; tasks
// outside the chosen group are left out.
void TFUkoly::Soucty()
{
    QList<TUkolKSouctu> u;
    for (const TUkolPanelu& p : Ukoly)
        u << TUkolKSouctu{p.Filtr, p.Chci};
    const TSouctyUkolu s = SouctyUkolu(Ses().Folders.Filters, u);
    LCelkem->setText(s.Celkem());
    LVaha->setText(s.Vaha());
}

void RegisterUkoly()
{
    // FormClose frees the form, so a factory is registered under its number and not a lasting
    // instance.
    RegisterFormFactory(UkolyFormNumber, [] { return new TFUkoly; });
}
