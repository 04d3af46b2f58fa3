// The system sheet's bookmakers: the three footer rows with the best bookmaker per column, its
// odds and the bookmaker the column is placed at; taking them over, the bookmaker menu, the
// panel of bookmakers in use with their web site, and sending the columns for placement.
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/RozpisKancelare.h"
#include "domain/tickets/TicketStore.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/Rozpis.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/web/WebWindows.h"
#include "ui/web/wwwin.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Returns the widget it was given, so creating, naming and storing a control stay one expression.
template <class T> T* jmenem(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
}  // namespace

// Builds the bookmaker part of the sheet: the list panel goes into panel, the print, close and
// send buttons into dolni. model_ must exist before the call, because kancelare_ is constructed on
// a reference to it.
void TFRozpis::vytvorKancelare(QLayout* panel, QLayout* dolni)
{
    kancelare_ = std::make_unique<TKancelareRozpisu>(*model_);
    MKancl = jmenem(new QMenu(this), "MKancl");
    // One connection on the menu serves all its actions, so NactiMenuKancelari can clear and
    // refill it without connecting anything again.
    connect(MKancl, &QMenu::triggered, this, [this](QAction* a) { KanclClick(a); });

    PMultiOdeslat = jmenem(new QWidget(this), "PMultiOdeslat");
    auto* h = new QHBoxLayout(PMultiOdeslat);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Bukmacherzy:"), PMultiOdeslat));
    PoslatKancelare = jmenem(new QListWidget(PMultiOdeslat), "PoslatKancelare");
    PoslatKancelare->setFlow(QListView::LeftToRight);
    PoslatKancelare->setMaximumHeight(28);
    // Items are kept sorted by name, so item(0) is the alphabetically first bookmaker and not the
    // one added first.
    PoslatKancelare->setSortingEnabled(true);
    h->addWidget(PoslatKancelare, 1);
    BWeb = jmenem(new QToolButton(PMultiOdeslat), "BWeb");
    BWeb->setText(QStringLiteral("web kanceláře"));
    BWeb->setCheckable(true);
    h->addWidget(BWeb);
    PMultiOdeslat->hide();
    panel->addWidget(PMultiOdeslat);
    connect(BWeb, &QToolButton::clicked, this, [this] {
        // A click toggles a checkable button, so the check is taken back at once and the button
        // acts as a plain push button. setChecked does not emit clicked, so the handler does not
        // run twice.
        BWeb->setChecked(false);
        BWebClick();
    });
    // BWebClick opens the web page through the ticket list window, so without a factory for that
    // form the button would have nothing to call.
    BWeb->setEnabled(FormFactoryRegistered(SeznamTiketuFormNumber));

    BitBtn2 = jmenem(new QToolButton(this), "BitBtn2");
    BitBtn2->setText(QStringLiteral("Druk"));
    BitBtn2->setToolTip(QStringLiteral("Drukuj kupony rozpisu"));
    SpeedButton2 = jmenem(new QToolButton(this), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("Zamknij"));
    SpeedButton2->setToolTip(QStringLiteral("Zamknij okna z wysłanymi kuponami"));
    BOdeslat = jmenem(new QPushButton(QStringLiteral("Wyślij"), this), "BOdeslat");
    BOdeslat->setToolTip(QStringLiteral("Wyślij wszystkie kupony w rozpisie"));
    // Stays disabled until BKdeClick sees BKde checked; unchecking BKde later does not disable it
    // again.
    BOdeslat->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, SpeedButton2, BOdeslat})
        dolni->addWidget(w);
    // Sending needs both windows: one takes the odds and the stake, the other carries out the
    // placement.
    BOdeslat->setVisible(FormFactoryRegistered(VsazTikFormNumber) && FormFactoryRegistered(SeznamTiketuFormNumber));
    connect(BitBtn2, &QToolButton::clicked, this, &TFRozpis::BitBtn2Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFRozpis::SpeedButton2Click);
    connect(BOdeslat, &QPushButton::clicked, this, &TFRozpis::BOdeslatClick);
}

// Tells what the button asks for, not what the grid shows; the two differ until PrepniPaticky has
// run, which is why some callers test footerRows() as well. The null test covers calls made before
// BKde exists.
bool TFRozpis::Paticky() const
{
    return BKde && BKde->isChecked();
}

void TFRozpis::BKdeClick()
{
    PrepniPaticky();
    PMultiOdeslat->setVisible(BKde->isChecked());
    if (BKde->isChecked())
        BOdeslat->setEnabled(true);
}

// Brings the grid in line with BKde and does nothing when they already agree, so a repeated call
// cannot cut off three rows twice.
void TFRozpis::PrepniPaticky()
{
    const bool ma = MRozpis->footerRows() > 0;
    if (BKde->isChecked() == ma)
        return;
    if (BKde->isChecked()) {
        Nacti();   // lays the footer rows out and finds the best bookmakers
        return;
    }
    // The rows stop being footers first and are then cut off the end, so a grid of 20 rows goes
    // back to 17.
    MRozpis->setFooterRows(0);
    MRozpis->setRowCount(MRozpis->rowCount() - 3);
}

// Text and object are separate values of a cell. The footers keep the bookmaker's code in the
// object, so clearing the text alone would leave a code that later reads still find.
void TFRozpis::VymazRadek(int row)
{
    for (int c = 0; c < MRozpis->colCount(); ++c) {
        MRozpis->setCell(c, row, QString());
        MRozpis->setObject(c, row, 0);
    }
}

// Sl counts columns from 1, and callers get it as grid column minus 2. Indexes into Sloupce use
// col - PrvniSloupec instead; the two agree with PrvniSloupec at 3, so grid column 5 is column 3
// at index 2.
double TFRozpis::KursSloupce(int Sl, int SK)
{
    return kancelare_->KursSloupce(Sl, SK);
}

// Fills the upper two footer rows: odds in r - 3, the bookmaker's name in r - 2 with its code as
// the cell's object. prevezmiNejlepsi reads both from there, so this has to run before a best
// bookmaker can be taken over. Of row r - 1 only the label is written.
void TFRozpis::NejlepsiKancelare()
{
    if (!Paticky())
        return;
    SetWaitCursor();
    kancelare_->Nacti();
    const std::vector<TNejlepsiKancelar> n = kancelare_->NejlepsiKancelare(Rozdil);
    const int r = MRozpis->rowCount();
    for (int i = 0; i < int(n.size()); ++i) {
        const int g = PrvniSloupec + i;
        // A column with no bookmaker found gets empty cells and code 0, which also wipes what an
        // earlier run left there.
        const bool ma = n[size_t(i)].Kod > 0;
        MRozpis->setCell(g, r - 3, ma ? ztext::formatFloat(QStringLiteral("0.00"), n[size_t(i)].Kurs) : QString());
        MRozpis->setCell(g, r - 2, ma ? n[size_t(i)].Nazev : QString());
        MRozpis->setObject(g, r - 2, ma ? n[size_t(i)].Kod : 0);
    }
    QString titul = QStringLiteral(" Nejlepší kursy ");
    if (Rozdil > 0)
        titul += QStringLiteral("(+") + ztext::formatFloat(QStringLiteral("#.##"), Rozdil) + u')';
    MRozpis->setCell(2, r - 3, titul);
    MRozpis->setCell(2, r - 2, QStringLiteral(" ... kde vsadit"));
    MRozpis->setCell(2, r - 1, QStringLiteral("Vsazeno v"));
    SetDefaultCursor();
}

// Each action carries the bookmaker's code as its data; KanclClick reads it back from there and
// uses the text only for display.
void TFRozpis::NactiMenuKancelari()
{
    MKancl->clear();
    for (const TKancelarRozpisu& k : KancelareRozpisu(Ses())) {
        QAction* a = MKancl->addAction(k.Nazev);
        a->setData(k.Kod);
    }
}

// Stores the column's bookmaker and, only if UlozKancelar reports success, copies the result to
// the model and the odds to the head cell. SK 0 means the column has no bookmaker of its own and
// goes to the ticket's; its name is then left empty.
void TFRozpis::ulozSloupec(int col, int SK, double Kurs)
{
    if (kancelare_->UlozKancelar(col - 2, SK, Kurs)) {
        TSloupecRozpisu& s = model_->Sloupce[size_t(col - PrvniSloupec)];
        s.SK = SK;
        s.KursSK = Kurs;
        s.KancelarSK = SK > 0 ? Ses().RequireData().VratKancelar(SK) : QString();
        MRozpis->setCell(col, 0, ztext::formatFloat(QStringLiteral("0.00"), Kurs));
    }
}

// Copies name and code from the best row r - 2 to the placed-at row r - 1, then saves the column
// with the odds of that bookmaker. The list for sending is not rebuilt here, so callers do it once
// after their last column.
void TFRozpis::prevezmiNejlepsi(int col)
{
    const int r = MRozpis->rowCount();
    const int sk = int(MRozpis->objects(col, r - 2));
    MRozpis->setCell(col, r - 1, MRozpis->cells(col, r - 2));
    MRozpis->setObject(col, r - 1, sk);
    ulozSloupec(col, sk, KursSloupce(col - 2, sk));
}

// The clicked cell picks the action: the best row takes over one column, the placed-at row opens
// the menu, the title cell takes over all columns, and the head row returns one column or all of
// them to the ticket's bookmaker.
void TFRozpis::MRozpisDblClickCell(int row, int col)
{
    if (!Paticky() || MRozpis->footerRows() == 0)
        return;
    const int r = MRozpis->rowCount();
    const int sloupcu = int(model_->Sloupce.size());
    // With 5 columns this accepts grid columns 3 to 7.
    const bool systemovy = col >= PrvniSloupec && col - 2 <= sloupcu;
    if (systemovy && row == r - 2) {
        prevezmiNejlepsi(col);
        NactiKancelareKOdeslani();
    } else if (systemovy && row == r - 1) {
        // popup() returns before anything is chosen and the action knows only the bookmaker, so
        // the column is remembered for KanclClick.
        SloupecMenu = col;
        MKancl->popup(QCursor::pos());
    } else if (col == 2 && row == r - 3) {
        if (MessageDlg(QStringLiteral("Chcete všechny tikety rozpisu vsadit v kancelářích s nejlepšími kursy?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
        for (int c = PrvniSloupec; c < PrvniSloupec + sloupcu; ++c)
            prevezmiNejlepsi(c);
        BitBtn1Click();
        NactiKancelareKOdeslani();
    } else if (row == 0 && (col == 2 || systemovy)) {
        if (col == 2 && MessageDlg(QStringLiteral("Chcete všechny tikety rozpisu vsadit v kanceláři ") +
                                       MRozpis->cells(2, 0) + u'?',
                                   mtConfirmation, mbYesNo) != mrYes)
            return;
        // A half-open range: with 5 columns a click in grid column 2 gives 3 up to but not
        // including 8, a click in column 6 gives just 6.
        const int od = col == 2 ? PrvniSloupec : col, doo = col == 2 ? PrvniSloupec + sloupcu : col + 1;
        for (int c = od; c < doo; ++c) {
            MRozpis->setCell(c, r - 1, QString());
            MRozpis->setObject(c, r - 1, 0);
            ulozSloupec(c, 0, 0);
            // Has to follow ulozSloupec, which on success writes 0.00 into the head cell; this
            // puts the odds of the ticket's bookmaker there instead.
            MRozpis->setCell(c, 0, ztext::formatFloat(QStringLiteral("0.00"), KursSloupce(c - 2, model_->Kancelar)));
        }
        if (col == 2)
            BitBtn1Click();
        NactiKancelareKOdeslani();
    }
}

// The menu is not modal, so the column, the model's size and the footers are checked again before
// anything is written.
void TFRozpis::KanclClick(QAction* Polozka)
{
    const int col = SloupecMenu;
    if (!Polozka || col < PrvniSloupec || col - 2 > int(model_->Sloupce.size()) || !Paticky())
        return;
    const int r = MRozpis->rowCount();
    const int sk = Polozka->data().toInt();
    MRozpis->setCell(col, r - 1, Polozka->text());
    MRozpis->setObject(col, r - 1, sk);
    ulozSloupec(col, sk, KursSloupce(col - 2, sk));
    NactiKancelareKOdeslani();
}

// Rebuilds the list of bookmakers in use, one entry each, and keeps the selection where it can.
// Codes come from the placed-at row while footers are shown, otherwise from the model. Columns
// with codes 7, 0, 7 give two entries: bookmaker 7 and the ticket's own.
void TFRozpis::NactiKancelareKOdeslani()
{
    // Taken as text, because clear() deletes the items and a kept pointer would dangle.
    const QString vybrana = PoslatKancelare->currentItem() ? PoslatKancelare->currentItem()->text() : QString();
    PoslatKancelare->clear();
    QList<int> kody;
    QStringList jmena;
    auto pridej = [&](const QString& jmeno, int kod) {
        auto* i = new QListWidgetItem(jmeno);
        i->setData(Qt::UserRole, kod);
        PoslatKancelare->addItem(i);
        kody.append(kod);
        jmena.append(jmeno);
    };
    const int r = MRozpis->rowCount();
    const bool paticky = MRozpis->footerRows() > 0;
    for (int c = 0; c < int(model_->Sloupce.size()); ++c) {
        const int g = PrvniSloupec + c;
        const int sk = paticky ? int(MRozpis->objects(g, r - 1)) : model_->Sloupce[size_t(c)].SK;
        if (sk > 0 && (!paticky || !MRozpis->cells(g, r - 1).isEmpty())) {
            if (!kody.contains(sk))
                pridej(Ses().RequireData().VratKancelar(sk), sk);
        } else if (!jmena.contains(model_->NazevKancelare)) {
            // Compared by name, so the ticket's bookmaker is not added again when a column already
            // brought it in by its code.
            pridej(model_->NazevKancelare, model_->Kancelar);
        }
    }
    QList<QListWidgetItem*> najdi = PoslatKancelare->findItems(vybrana, Qt::MatchExactly);
    // Falls back to the first name in the alphabet when the old choice is gone. With no columns
    // item(0) is null and nothing is selected.
    PoslatKancelare->setCurrentItem(!vybrana.isEmpty() && !najdi.isEmpty() ? najdi.first() : PoslatKancelare->item(0));
}

void TFRozpis::BWebClick()
{
    QListWidgetItem* i = PoslatKancelare->currentItem();
    if (!i)
        return;
    if (auto* t = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber))
        t->OtevriWebKancelare(i->text());
}

// Closes visible web windows of this type whichever ticket they belong to; hidden ones are left
// alone.
void TFRozpis::SpeedButton2Click()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* web = qobject_cast<TWWWInfo*>(w); web && web->isVisible())
            web->Close();
}

// Decides which columns go and in what range, stores that in members and leaves the sending to
// odeslatSloupce. The start column in JakySloupec counts from 1.
void TFRozpis::BOdeslatClick()
{
    auto* v = EnsureFormAs<TVsazTikOkno>(VsazTikFormNumber);
    if (!v)
        return;
    const int sloupec = JakySloupec->value();
    const int sloupcu = int(model_->Sloupce.size());
    v->NastavKurs(CisloTiketu, ParseDecimal(MRozpis->cells(PrvniSloupec + sloupec - 1, 0)));
    KolikTedPoslat = 0;
    // Without the panel all columns are to be sent; with it the loop below narrows them to the
    // selected bookmaker.
    TedPoslat.assign(size_t(sloupcu), true);
    if (PMultiOdeslat->isVisible()) {
        QListWidgetItem* i = PoslatKancelare->currentItem();
        if (!i)
            return;
        const int kod = i->data(Qt::UserRole).toInt();
        const int r = MRozpis->rowCount();
        for (int c = 0; c < sloupcu; ++c) {
            const int sk = int(MRozpis->objects(PrvniSloupec + c, r - 1));
            // A column without its own code belongs to the ticket's bookmaker. If that is 3,
            // choosing 3 sends columns with code 0 or 3, and choosing 7 sends only those with 7.
            TedPoslat[size_t(c)] = sk > 0 ? sk == kod : kod == model_->Kancelar;
            KolikTedPoslat += TedPoslat[size_t(c)] ? 1 : 0;
        }
    }
    KolikPoslat = sloupcu;
    PrvniTiketRozpis = sloupec;
    // Only long systems ask for a last column. Of 250 columns, an answer of 400 is cut to 250, 0
    // sends nothing, and a cancelled or non-numeric answer keeps all 250.
    if (KolikPoslat > 100) {
        QString konec = QString::number(KolikPoslat);
        if (InputQuery(QStringLiteral("Jakým sloupcem skončit?"),
                       QStringLiteral("Jakým sloupcem / tiketem se má ukončit odesílání rozpisu?"), konec)) {
            bool ok = false;
            const int n = konec.trimmed().toInt(&ok);
            if (ok)
                KolikPoslat = std::clamp(n, 0, sloupcu);
        }
    }
    odeslatSloupce();
}

// The columns one after the other, each as an accumulator of its places' items and the
// constants, through the ticket window's placement (which takes the bookmaker chosen in the
// panel while it is shown).
void TFRozpis::odeslatSloupce()
{
    // Looks the windows up without creating them; if either is not open, nothing is sent.
    auto* tikety = dynamic_cast<TSeznamTiketu*>(ExistingForm(SeznamTiketuFormNumber));
    auto* v = ExistingFormAs<TVsazTikOkno>(VsazTikFormNumber);
    if (!tikety || !v)
        return;
    // The marks are set for CisloTiketu but placement runs through the ticket window, so that
    // window must stand on the same ticket.
    if (tikety->Store().KodTiketu() != CisloTiketu) {
        MessageDlg(QStringLiteral("Otevřete tiket rozpisu v okně tiketů."), mtWarning, {mbOK});
        return;
    }
    // Counts from 1: a start of 3 and an end of 5 send columns 3, 4 and 5, at indexes 2 to 4.
    // TedPoslat must already have an entry for each, which BOdeslatClick sees to.
    for (int sl = std::max(1, PrvniTiketRozpis); sl <= KolikPoslat && sl <= int(model_->Sloupce.size()); ++sl) {
        const TSloupecRozpisu& s = model_->Sloupce[size_t(sl - 1)];
        // A column without a stake has nothing to place.
        const double vklad = ParseDecimal(s.Vklad);
        if (!TedPoslat[size_t(sl - 1)] || vklad <= 0)
            continue;
        // Items, odds and stake of this column are set before BOznacitClick, which does the
        // placing; a later order would place it with the values of the column before.
        OznacSloupecKOdeslani(Ses(), CisloTiketu, s.Mista, model_->P());
        v->NastavKurs(CisloTiketu, ParseDecimal(MRozpis->cells(PrvniSloupec + sl - 1, 0)));
        v->NastavVklad(CisloTiketu, vklad);
        tikety->BOznacitClick(false);
    }
    // Later placements of the ticket itself take its own stake again.
    if (auto* w = ExistingFormAs<TVsazTikOkno>(VsazTikFormNumber))
        w->NastavVklad(CisloTiketu, 0);
}
