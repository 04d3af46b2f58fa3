/*
 * Edits the figures of one competition in a grid: a table of points or, when Tenis is set,
 * seedings together with a draw bracket. Nacti loads the teams, fills the grid and builds the
 * bracket; it runs when the window is shown and again after the bracket is deleted. Bracket edits
 * change two in-memory lists, Pavouk (the bracket rows) and Volni (names not placed), and
 * zobrazPavouka then redraws both views from them. Zapis checks the cells and stores grid and
 * bracket in one transaction. Grid rows are tied to teams by the team code kept as the object of
 * column 0.
 */
#include "ui/competitions/BodyNavi.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Changes.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

// ---------------------------------------------------------------- the window

namespace {

// Holds the team code on the items of both lists; Pretahni reads it back to know which name to
// take out of Volni.
constexpr int KodRole = Qt::UserRole;

const QStringList SloupceBodu = {QStringLiteral("Tým"),    QStringLiteral("Zápasů"), QStringLiteral("Výher"),
                                 QStringLiteral("Remíz"),  QStringLiteral("Proher"), QStringLiteral("Dali"),
                                 QStringLiteral("Dostali"), QStringLiteral("Bodů"),  QStringLiteral("Pořadí")};
// The order must match columns 1 to 8 of SloupceBodu, because Nacti fills the grid cells by
// position.
const char* const PoleBodu[] = {"Zapasu", "Vyher", "Remiz", "Proher", "Dali", "Dostali", "Bodu", "Poradi"};

// Separator rows 8 pixels high on the button face, with a line after every fourth and eighth pair.
class PavoukDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(JeOddelovacPavouka(index.row()) ? 8 : std::max(s.height(), option.fontMetrics.height() + 4));
        return s;
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int r = index.row();
        if (!JeOddelovacPavouka(r)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        p->fillRect(option.rect, option.palette.button());
        const int k = ((r - 2) / 3) % 8;
        if (k == 3 || k == 7) {
            const int w = k == 7 ? 3 : 1;
            p->fillRect(QRect(option.rect.left(), option.rect.center().y() - w / 2, option.rect.width(), w), Qt::black);
        }
    }
};

// Drags between the list and the bracket, and Enter in the list.
class Tahy : public QObject {
public:
    explicit Tahy(TZadaniBodu* w) : QObject(w), w_(w) {}
    // Remembers where the button went down and calls Pretahni when it comes up. Mouse events are
    // passed on (false is returned), so the lists still select the pressed item, and Pretahni
    // relies on that selection for a drag from Seznam. Enter is swallowed after it has been
    // handled.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_->Seznam && e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                w_->SeznamDblClick();
                return true;
            }
            return false;
        }
        const bool zeSeznamu = o == w_->Seznam->viewport();
        if (!zeSeznamu && o != w_->ZobrPavouk->viewport())
            return false;
        if (e->type() == QEvent::MouseButtonPress) {
            zdroj_ = zeSeznamu ? 1 : 2;
            radek_ = zeSeznamu ? -1 : w_->ZobrPavouk->indexAt(static_cast<QMouseEvent*>(e)->pos()).row();
        } else if (e->type() == QEvent::MouseButtonRelease && zdroj_) {
            // Qt sends the release to the widget where the button was pressed, even with the
            // pointer over the other list. The position is therefore converted to global
            // coordinates and tested against both viewports.
            const QPoint g = static_cast<QWidget*>(o)->mapToGlobal(static_cast<QMouseEvent*>(e)->pos());
            const QPoint vPavouku = w_->ZobrPavouk->viewport()->mapFromGlobal(g);
            const bool naPavouk = w_->ZobrPavouk->viewport()->rect().contains(vPavouku);
            const bool naSeznam = w_->Seznam->viewport()->rect().contains(w_->Seznam->viewport()->mapFromGlobal(g));
            const int cil = naPavouk ? w_->ZobrPavouk->indexAt(vPavouku).row() : -1;
            const int z = zdroj_;
            // Cleared before Pretahni runs, so a further release without a new press does nothing.
            zdroj_ = 0;
            if (z == 1 && naPavouk)
                w_->Pretahni(true, -1, cil);
            else if (z == 2 && (naSeznam || (naPavouk && cil != radek_)))
                w_->Pretahni(false, radek_, naSeznam ? -1 : cil);
        }
        return false;
    }

private:
    TZadaniBodu* w_;
    int zdroj_ = 0;   // 1 the list, 2 the bracket
    int radek_ = -1;
};

}  // namespace

TZadaniBodu::TZadaniBodu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniBodu"));
    setCaption(QStringLiteral("Wpisz punkty"));
    resize(720, 520);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    Mrizka = new StringGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setEditable(true);
    // Column 0 (the names) and row 0 (the header) stay read-only.
    Mrizka->onCanEditCell = [](int col, int row, bool& can) { can = col > 0 && row > 0; };
    // The grid reports row before column, while the handler takes column first.
    Mrizka->onDblClickCell = [this](int row, int col) { MrizkaDblClick(col, row); };
    left->addWidget(Mrizka, 1);
    auto* buttons = new QHBoxLayout;
    BZapsat = new QPushButton(QStringLiteral("Zapisać"), this);
    BZapsat->setObjectName(QStringLiteral("BZapsat"));
    buttons->addWidget(BZapsat);
    connect(BZapsat, &QPushButton::clicked, this, [this] { Zapis(); });
    BZrusit = new QPushButton(QStringLiteral("Usuń"), this);
    BZrusit->setObjectName(QStringLiteral("BZrusit"));
    buttons->addWidget(BZrusit);
    connect(BZrusit, &QPushButton::clicked, this, &TZadaniBodu::Close);
    BVynulovat = zui::AddPushButton(this, buttons, "BVynulovat", QStringLiteral("Wyzerować"),
                                    &TZadaniBodu::BVynulovatClick);
    left->addLayout(buttons);
    PanelHracu = new QWidget(this);
    PanelHracu->setObjectName(QStringLiteral("PanelHracu"));
    auto* ph = new QHBoxLayout(PanelHracu);
    ph->addWidget(new QLabel(QStringLiteral("Graczy"), PanelHracu));
    Graczy = new QSpinBox(PanelHracu);
    Graczy->setObjectName(QStringLiteral("Graczy"));
    Graczy->setRange(0, 256);
    ph->addWidget(Graczy);
    BSpocti = new QPushButton(QStringLiteral("Podlicz"), PanelHracu);
    BSpocti->setObjectName(QStringLiteral("BSpocti"));
    BSpocti->setToolTip(QStringLiteral("Podlicz dla ilu graczy będzie drabinka"));
    ph->addWidget(BSpocti);
    connect(BSpocti, &QPushButton::clicked, this, &TZadaniBodu::BSpoctiClick);
    BNovy = new QPushButton(QStringLiteral("Nowa drabinka"), PanelHracu);
    BNovy->setObjectName(QStringLiteral("BNovy"));
    ph->addWidget(BNovy);
    // The size has to be taken from the spin box first, because VytvorNovyPavouk builds from
    // ProKolikHracu.
    connect(BNovy, &QPushButton::clicked, this, [this] {
        ProKolikHracu = Graczy->value();
        VytvorNovyPavouk();
    });
    left->addWidget(PanelHracu);
    layout->addLayout(left, 3);

    PanelPavouka = new QWidget(this);
    PanelPavouka->setObjectName(QStringLiteral("PanelPavouka"));
    auto* pp = new QHBoxLayout(PanelPavouka);
    ZobrPavouk = new QListWidget(PanelPavouka);
    ZobrPavouk->setObjectName(QStringLiteral("ZobrPavouk"));
    ZobrPavouk->setItemDelegate(new PavoukDelegate(ZobrPavouk));
    // Separator rows are lower than name rows, so the view must ask the delegate for the height of
    // each row.
    ZobrPavouk->setUniformItemSizes(false);
    ZobrPavouk->setContextMenuPolicy(Qt::CustomContextMenu);
    pp->addWidget(ZobrPavouk, 2);
    auto* arrows = new QVBoxLayout;
    // Builds one narrow button beside the bracket and connects it. The reference captures are fine
    // because the helper is called just within this constructor; the connection copies the handler
    // pointer.
    auto arrow = [&](const char* name, const QString& text, const QString& hint, void (TZadaniBodu::*h)()) {
        auto* b = new QPushButton(text, PanelPavouka);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setMaximumWidth(32);
        arrows->addWidget(b);
        connect(b, &QPushButton::clicked, this, h);
        return b;
    };
    BNahoru = arrow("BNahoru", QStringLiteral("↑"), QStringLiteral("Posunie całą drabinkę o wiersz wyżej"),
                    &TZadaniBodu::BNahoruClick);
    BDolu = arrow("BDolu", QStringLiteral("↓"), QStringLiteral("Posunie całą drabinkę o wiersz niżej"),
                  &TZadaniBodu::BDoluClick);
    BPlus = arrow("BPlus", QStringLiteral("+"), QString(), &TZadaniBodu::BPlusClick);
    BMinus = arrow("BMinus", QStringLiteral("-"), QStringLiteral("Usunie aktualne okienko"), &TZadaniBodu::BMinusClick);
    arrows->addStretch(1);
    pp->addLayout(arrows);
    Seznam = new QListWidget(PanelPavouka);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    pp->addWidget(Seznam, 2);
    layout->addWidget(PanelPavouka, 4);

    PopupPavouk = new QMenu(this);
    QAction* smazat = PopupPavouk->addAction(QStringLiteral("Usuń"));
    connect(smazat, &QAction::triggered, this, &TZadaniBodu::MSmazatPavoukaClick);
    connect(ZobrPavouk, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupPavouk->popup(ZobrPavouk->viewport()->mapToGlobal(p)); });
    connect(Seznam, &QListWidget::itemDoubleClicked, this, [this] { SeznamDblClick(); });
    // Keys arrive at the list itself but mouse events at its viewport, so Seznam needs the filter
    // on both. The bracket needs it for the mouse alone.
    auto* tahy = new Tahy(this);
    Seznam->installEventFilter(tahy);
    Seznam->viewport()->installEventFilter(tahy);
    ZobrPavouk->viewport()->installEventFilter(tahy);
    FormCreate();
}

TZadaniBodu::~TZadaniBodu()
{
    // The registration is removed just when it still points to this window, so another window
    // registered under the number keeps its entry.
    if (ExistingForm(ZadaniBoduFormNumber) == this)
        OdznacFormular(ZadaniBoduFormNumber);
}

void TZadaniBodu::FormShow()
{
    Nacti();
}

// Loads the whole window for Soutez. The order matters: teams first, then in tennis an empty
// bracket of the right size, then the grid and Volni, and last NactiPavouka, which is given both
// Tymy and Volni. Without an open database it stops with an empty Tymy and leaves the grid
// untouched.
void TZadaniBodu::Nacti()
{
    HelpContext = Tenis ? 67 : 55;
    if (SousedeSoutezi.VyprazdniBuffery)
        SousedeSoutezi.VyprazdniBuffery();
    if (SousedeSoutezi.NactiBuffery)
        SousedeSoutezi.NactiBuffery(Soutez);
    Tymy.clear();
    if (!Ses().Data)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT KodTymu, VychSila, VychSilaD, VychSilaV FROM Tymy WHERE Soutez = ?"));
    q.setParams({Soutez});
    q.open();
    std::vector<std::pair<int, int>> nasazeni;   // VychSilaD, VychSila by team
    for (; !q.eof(); q.next()) {
        const int kod = q.field(QStringLiteral("KodTymu")).asInt();
        Tymy.push_back({kod, TeamName(Ses(), kod), q.field(QStringLiteral("VychSilaV")).asInt()});
        nasazeni.emplace_back(q.field(QStringLiteral("VychSilaD")).asInt(), q.field(QStringLiteral("VychSila")).asInt());
    }
    // Sorts indices instead of teams, because nasazeni runs parallel to Tymy in query order. If
    // the query gives C, A, B, poradi becomes 1, 2, 0, and Tymy and nasazeni can both still be
    // read through it.
    std::vector<size_t> poradi(Tymy.size());
    for (size_t i = 0; i < poradi.size(); ++i)
        poradi[i] = i;
    std::stable_sort(poradi.begin(), poradi.end(),
                     [&](size_t a, size_t b) { return Tymy[a].Jmeno.localeAwareCompare(Tymy[b].Jmeno) < 0; });

    if (Tenis) {
        ProKolikHracu = Ses().Data->DBZon.scalar(QStringLiteral("SELECT DelkaSouteze FROM Souteze WHERE \"Kod souteze\" = ?"),
                                           {Soutez}).toInt();
        // With no stored size (null or 0) the size is worked out from the number of teams.
        if (ProKolikHracu <= 0)
            ProKolikHracu = VelikostPavouka(int(Tymy.size()));
        Graczy->setValue(ProKolikHracu);
        // The question about a new bracket is meant for the button, so it is switched off while
        // loading.
        PtejSe = false;
        VytvorNovyPavouk();
        PtejSe = true;
    }
    PanelPavouka->setVisible(Tenis);
    PanelHracu->setVisible(Tenis);
    BVynulovat->setVisible(true);

    const QStringList hlavicka = Tenis ? QStringList{QStringLiteral("Hráč"), QStringLiteral("Nasazení")} : SloupceBodu;
    Mrizka->setColCount(int(hlavicka.size()));
    Mrizka->setRowCount(int(Tymy.size()) + 1);
    Mrizka->setFixedRows(1);
    Mrizka->setRowTexts(0, hlavicka);
    Mrizka->setColWidth(0, Tenis ? 120 : 80);
    Mrizka->setColWidth(1, Tenis ? 70 : 45);
    for (int c = 2; c < hlavicka.size(); ++c)
        Mrizka->setColWidth(c, 45);

    std::map<int, QStringList> naVic;
    if (!Tenis) {
        zdb::Query n(&Ses().Data->DBZon);
        n.setSql(QStringLiteral("SELECT Tym, Zapasu, Vyher, Remiz, Proher, Dali, Dostali, Bodu, Poradi FROM NaVic "
                                "WHERE Soutez = ?"));
        n.setParams({Soutez});
        n.open();
        for (; !n.eof(); n.next()) {
            QStringList r;
            for (const char* f : PoleBodu)
                r << n.field(QLatin1String(f)).asString();
            // Keyed by team code, as the grid rows come in name order and a team may have no
            // stored points; such a team shows just its name.
            naVic[n.field(QStringLiteral("Tym")).asInt()] = r;
        }
    }
    // VytvorNovyPavouk has put the names of the previous bracket into Volni. Without clearing,
    // they would appear twice after the loop below.
    Volni.clear();
    for (size_t i = 0; i < poradi.size(); ++i) {
        const TTymSezony& t = Tymy[poradi[i]];
        const int row = int(i) + 1;
        QStringList texty{t.Jmeno};
        if (Tenis) {
            const auto [kodNas, sila] = nasazeni[poradi[i]];
            QString s = kodNas > 0 ? SeedText(kodNas) : QString();
            // 1000 in VychSila marks a BYE; ulozNasazeni writes the same number.
            if (sila == 1000)
                s += QStringLiteral(" BYE");
            texty << s;
        } else if (auto it = naVic.find(t.Kod); it != naVic.end()) {
            texty << it->second;
        }
        Mrizka->setRowTexts(row, texty);
        // Both save methods read the team code back from here, so it has to be set together with
        // the name.
        Mrizka->setObject(0, row, t.Kod);
        Volni.push_back({t.Jmeno, t.Kod});
    }
    std::vector<TTymSezony> serazene;
    for (size_t i : poradi)
        serazene.push_back(Tymy[i]);
    // From here on Tymy is in grid order: Tymy[i] belongs to grid row i + 1.
    Tymy = std::move(serazene);
    if (Tenis)
        NactiPavouka(Pavouk, Tymy, Volni);
    zobrazPavouka();
}

// Rebuilds both lists from Pavouk and Volni and must run after a change to either. One item is
// made per element of Pavouk, so a row number in ZobrPavouk is also an index into Pavouk; the drag
// and arrow handlers depend on that.
void TZadaniBodu::zobrazPavouka()
{
    // Clearing the list loses the selection. The bracket gets it back by row number, the list of
    // free names further down by text, because sorting may move a name to another row.
    const int cur = ZobrPavouk->currentRow();
    ZobrPavouk->clear();
    for (const TPolePavouka& r : Pavouk) {
        auto* item = new QListWidgetItem(r.Text, ZobrPavouk);
        item->setData(KodRole, r.Kod);
    }
    if (cur >= 0 && cur < ZobrPavouk->count())
        ZobrPavouk->setCurrentRow(cur);
    // Volni itself is sorted, so callers can append a name at the end.
    std::sort(Volni.begin(), Volni.end(),
              [](const TPolePavouka& a, const TPolePavouka& b) { return a.Text.localeAwareCompare(b.Text) < 0; });
    const QString vybrany = Seznam->currentItem() ? Seznam->currentItem()->text() : QString();
    Seznam->clear();
    for (const TPolePavouka& r : Volni) {
        auto* item = new QListWidgetItem(r.Text, Seznam);
        item->setData(KodRole, r.Kod);
        if (r.Text == vybrany)
            Seznam->setCurrentItem(item);
    }
}

// Replaces the bracket with a new one for ProKolikHracu players, which the caller must have set.
// Nothing is written to the database here; that waits for Zapis.
void TZadaniBodu::VytvorNovyPavouk()
{
    if (PtejSe && MessageDlg(QStringLiteral("Opravdu se má vytvořit nový pavouk?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // Names on the old bracket go back to the list.
    for (const TPolePavouka& r : Pavouk)
        if (r.Kod > 0 && !r.Text.startsWith(QLatin1String("--")))
            Volni.push_back(r);
    Pavouk = VytvorPavouka(ProKolikHracu);
    zobrazPavouka();
}

// Element 0 is grid row 1, as the header is left out; Zapis adds the 1 again when it writes back.
std::vector<QStringList> TZadaniBodu::bunky() const
{
    std::vector<QStringList> r;
    for (int row = 1; row < Mrizka->rowCount(); ++row)
        r.push_back(Mrizka->rowTexts(row));
    return r;
}

// Checks, stores and closes. When the check or the database fails it returns false with the window
// still open, so the entries can be corrected.
bool TZadaniBodu::Zapis()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QStringList> radky = bunky();
    const bool ok = ZkontrolujBunky(radky);
    // The checked texts go back into the grid whatever the result, because ulozBody and
    // ulozNasazeni read the grid and not radky. Column 0, the name, is skipped.
    for (size_t i = 0; i < radky.size(); ++i)
        for (int c = 1; c < radky[i].size(); ++c)
            Mrizka->setCell(c, int(i) + 1, radky[i][c]);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MessageDlg(Tenis ? QStringLiteral("V tabulce jsou také jiné znaky než číslice a zkratky \"Q\", \"WC\", \"LL\"")
                         : QStringLiteral("V tabulce jsou také jiné znaky než čísla!"),
                   mtError, {mbOK});
        return false;
    }
    bool ulozeno = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // One transaction spans all rows; an error that reaches the catch below skips the commit
        // and leaves ulozeno false.
        zdb::Transaction tx(Ses().Data->DBZon);
        if (Tenis)
            ulozNasazeni();
        else
            ulozBody();
        tx.commit();
        ulozeno = true;
    } catch (const zdb::DbError& e) {
        // The wait cursor is lifted while the message is open and set again afterwards, so that
        // the restore after the catch block has its matching set.
        QApplication::restoreOverrideCursor();
        ShowMessage(e.message());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    if (ulozeno) {
        Zmena = true;
        if (Tenis)
            emit Ses().Changed.seasonsChanged();
    }
    // These callbacks run after a failed save too; closing the window depends on ulozeno.
    if (SousedeSoutezi.PrepoctiTabulku)
        SousedeSoutezi.PrepoctiTabulku();
    if (SousedeSoutezi.VyprazdniBuffery)
        SousedeSoutezi.VyprazdniBuffery();
    if (ulozeno)
        Close();
    return ulozeno;
}

// Stores the points by deleting the team's row and inserting it anew, which serves new and changed
// teams alike. Runs inside the transaction of Zapis.
void TZadaniBodu::ulozBody()
{
    zdb::Database& db = Ses().Data->DBZon;
    for (int row = 1; row < Mrizka->rowCount(); ++row) {
        const int tym = int(Mrizka->objects(0, row));
        const QStringList r = Mrizka->rowTexts(row);
        db.exec(QStringLiteral("DELETE FROM NaVic WHERE Soutez = ? AND Tym = ?"), {Soutez, tym});
        // For a row that counts as blank the deletion above is the whole job, so clearing a row in
        // the grid removes its stored points.
        if (PrazdneBody(r))
            continue;
        QVariantList v{Soutez, tym};
        // Columns 1 to 8 follow the INSERT list from Zapasu to Poradi; r.value gives an empty text
        // for a missing cell instead of failing.
        for (int c = 1; c <= 8; ++c)
            v << StrToIntOrZero(r.value(c));
        db.exec(QStringLiteral("INSERT INTO NaVic (Soutez, Tym, Zapasu, Vyher, Remiz, Proher, Dali, Dostali, Bodu, "
                               "Poradi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                v);
        // Column 8 is the rank. A positive one is copied to Misto of the team as well; with 0 or a
        // blank, Misto is left as it was.
        if (const int poradi = StrToIntOrZero(r.value(8)); poradi > 0)
            db.exec(QStringLiteral("UPDATE Tymy SET Misto = ? WHERE Soutez = ? AND KodTymu = ?"), {poradi, Soutez, tym});
    }
}

// Stores the seedings, the bracket size and the bracket positions, in that order, within the
// transaction of Zapis.
void TZadaniBodu::ulozNasazeni()
{
    zdb::Database& db = Ses().Data->DBZon;
    for (int row = 1; row < Mrizka->rowCount(); ++row) {
        const int tym = int(Mrizka->objects(0, row));
        const QString text = Mrizka->cells(1, row);
        bool bye = false;
        // An empty cell means no seeding and clears an older one; bye keeps its false in that
        // case.
        const int kod = text.isEmpty() ? 0 : KodNasazeni(text, bye);
        db.exec(QStringLiteral("UPDATE Tymy SET VychSila = ?, VychSilaD = ? WHERE Soutez = ? AND KodTymu = ?"),
                {bye ? 1000 : 0, kod, Soutez, tym});
    }
    // Caught here so that a failure of this one statement does not reach the handler in Zapis,
    // which would give up the whole save.
    try {
        db.exec(QStringLiteral("UPDATE Souteze SET DelkaSouteze = ? WHERE \"Kod souteze\" = ?"), {Graczy->value(), Soutez});
    } catch (const zdb::DbError&) {
        // The bracket size stays as it was; the rest is stored.
    }
    // Positions are zeroed first, so a player taken off the bracket ends with 0 and just those
    // still on it get a number below.
    db.exec(QStringLiteral("UPDATE Tymy SET VychSilaV = 0 WHERE Soutez = ?"), {Soutez});
    for (int r = 0; r < int(Pavouk.size()); ++r)
        if (!Pavouk[size_t(r)].Text.isEmpty() && !Pavouk[size_t(r)].Text.startsWith(QLatin1Char('-')))
            db.exec(QStringLiteral("UPDATE Tymy SET VychSilaV = ? WHERE Soutez = ? AND KodTymu = ?"),
                    {r + 1000, Soutez, Pavouk[size_t(r)].Kod});
}

// Empties the cells but keeps the names. The database changes when Zapis is run.
void TZadaniBodu::BVynulovatClick()
{
    for (int row = 1; row < Mrizka->rowCount(); ++row)
        for (int c = 1; c < Mrizka->colCount(); ++c)
            Mrizka->setCell(c, row, QString());
}

// In tennis a double click toggles a seeding: a filled cell is emptied, an empty one gets the next
// free number.
void TZadaniBodu::MrizkaDblClick(int col, int row)
{
    if (!Tenis || row < 1 || col < 1)
        return;
    if (!Mrizka->cells(col, row).isEmpty()) {
        Mrizka->setCell(col, row, QString());
        return;
    }
    // Cells that are not plain numbers are skipped. With "1", "3" and "Q" in the column the
    // highest is 3, so the new cell gets 4; with no numbers the result is 1.
    int nejvyssi = 0;
    for (int r = 1; r < Mrizka->rowCount(); ++r) {
        bool ok = false;
        const int v = Mrizka->cells(1, r).trimmed().toInt(&ok);
        if (ok)
            nejvyssi = std::max(nejvyssi, v);
    }
    Mrizka->setCell(col, row, QString::number(nejvyssi + 1));
}

// Suggests a size for the present number of teams. The bracket itself stays until a new one is
// asked for.
void TZadaniBodu::BSpoctiClick()
{
    ProKolikHracu = VelikostPavouka(int(Tymy.size()));
    Graczy->setValue(ProKolikHracu);
}

// Unlike the other bracket edits, this one writes to the database at once. Afterwards the window
// is reloaded and shown with an empty bracket and the teams back in the list.
void TZadaniBodu::MSmazatPavoukaClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Ses().Data->DBZon.exec(QStringLiteral("UPDATE Tymy SET VychSilaV = 0 WHERE Soutez = ?"), {Soutez});
        for (TTymSezony& t : Tymy)
            t.VychSilaV = 0;
    } catch (const zdb::DbError& e) {
        QApplication::restoreOverrideCursor();
        ShowMessage(e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    // The empty bracket is built and the size noted before Nacti, because Nacti sets ProKolikHracu
    // from the stored value and replaces Pavouk.
    const TPavoukBodu prazdny = VytvorPavouka(ProKolikHracu);
    const int hracu = ProKolikHracu;
    PtejSe = false;
    Nacti();
    PtejSe = true;
    ProKolikHracu = hracu;
    Pavouk = prazdny;
    // Nacti has filled Volni, but the list is made again from Tymy so that it holds every team
    // once, matching the empty bracket.
    Volni.clear();
    for (const TTymSezony& t : Tymy)
        Volni.push_back({t.Jmeno, t.Kod});
    zobrazPavouka();
}

// Puts the selected name on the place chosen by CilZeSeznamu; a negative result means there is
// none. Enter in the list comes here too, through Tahy.
void TZadaniBodu::SeznamDblClick()
{
    QListWidgetItem* item = Seznam->currentItem();
    if (!item)
        return;
    const int cil = CilZeSeznamu(Pavouk);
    if (cil < 0) {
        MessageDlg(QStringLiteral("V pavoukovi není za posledním hráčem volné místo."), mtInformation, {mbOK});
        return;
    }
    Pretahni(true, -1, cil);
    // Set after Pretahni, which rebuilds the list and restores the earlier row.
    ZobrPavouk->setCurrentRow(cil);
}

// Moves a name in one of three ways: from the list to a free bracket row (fromRow is not used),
// from the bracket back to the list (toRow negative), or between two bracket rows. Returns false
// and changes nothing when the move is not possible.
bool TZadaniBodu::Pretahni(bool zeSeznamu, int fromRow, int toRow)
{
    if (zeSeznamu) {
        QListWidgetItem* item = Seznam->currentItem();
        // The target must be a player row and still be free, so a name already placed is not
        // overwritten and lost from both lists.
        if (!item || !JeHrac(Pavouk, toRow) || JeObsazeny(Pavouk, toRow))
            return false;
        const int kod = item->data(KodRole).toInt();
        // Text and code are copied out of the item before zobrazPavouka clears the list and
        // deletes it.
        Pavouk[size_t(toRow)] = {item->text(), kod};
        Volni.erase(std::remove_if(Volni.begin(), Volni.end(), [&](const TPolePavouka& r) { return r.Kod == kod; }),
                    Volni.end());
        zobrazPavouka();
        return true;
    }
    if (!JeObsazeny(Pavouk, fromRow))
        return false;
    if (toRow < 0) {
        Volni.push_back(Pavouk[size_t(fromRow)]);
        // The name is kept because the slot is emptied next; it is needed to select the returned
        // name once the list has been rebuilt.
        const QString jmeno = Pavouk[size_t(fromRow)].Text;
        Pavouk[size_t(fromRow)] = {};
        zobrazPavouka();
        const auto found = Seznam->findItems(jmeno, Qt::MatchExactly);
        if (!found.isEmpty())
            Seznam->setCurrentItem(found.first());
        return true;
    }
    // Between bracket rows two names change places, so both rows must be occupied and differ.
    if (!JeObsazeny(Pavouk, toRow) || toRow == fromRow)
        return false;
    std::swap(Pavouk[size_t(fromRow)], Pavouk[size_t(toRow)]);
    zobrazPavouka();
    return true;
}

// The helper shifts Pavouk, taking the selected row into account (-1 when none is selected). The
// redraw keeps the row number selected, not the name, so repeated clicks work from the same row.
void TZadaniBodu::BNahoruClick()
{
    PosunNahoru(Pavouk, ZobrPavouk->currentRow());
    zobrazPavouka();
}

void TZadaniBodu::BDoluClick()
{
    PosunDolu(Pavouk, ZobrPavouk->currentRow());
    zobrazPavouka();
}

void TZadaniBodu::BPlusClick()
{
    VlozMisto(Pavouk, ZobrPavouk->currentRow());
    zobrazPavouka();
}

// Takes the row from the selection in the bracket, like the other three buttons; the result stays
// in memory until Zapis.
void TZadaniBodu::BMinusClick()
{
    OdeberMisto(Pavouk, ZobrPavouk->currentRow());
    zobrazPavouka();
}

// Runs however the window is closed, so the buffers are emptied and read again for Soutez even
// when nothing was stored.
void TZadaniBodu::FormClose(TCloseAction& action)
{
    if (SousedeSoutezi.VyprazdniBuffery)
        SousedeSoutezi.VyprazdniBuffery();
    if (SousedeSoutezi.NactiBuffery)
        SousedeSoutezi.NactiBuffery(Soutez);
    // The window is hidden rather than destroyed; FormShow loads its contents afresh at the next
    // showing.
    action = caHide;
}

void RegisterZadaniBodu()
{
    // The number has to be the one the destructor uses to remove the registration.
    RegisterFormFactory(ZadaniBoduFormNumber, [] { return new TZadaniBodu; });
}
