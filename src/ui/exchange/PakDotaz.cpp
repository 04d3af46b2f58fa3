/*
 * Asks one question at a time during an unpack: what to do with an unknown object, or with a match
 * whose result differs. The constructor builds nine pages from one table, and Ukaz picks the page
 * and fits the dialog's height to it. The buttons end in odpoved, which stores the answer in
 * CoBude and closes the dialog. Callers choose the page, fill its labels, show the dialog and then
 * read CoBude, because the modal result is the same for every answer.
 */
#include "ui/exchange/PakDotaz.h"

#include "ui/FormRegistry.h"
#include "ui/exchange/Pakovani.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a label that wraps its text, so its height depends on the width; Ukaz takes that into
// account when it measures a page.
QLabel* popisek(QWidget* parent, const char* name = nullptr)
{
    auto* l = new QLabel(parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

QLabel* jmeno(QWidget* parent, const char* name)
{
    QLabel* l = popisek(parent, name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

TPakovaniDotaz::TPakovaniDotaz(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("PakovaniDotaz"));
    setCaption(QStringLiteral("Informacja do rozpakowania"));
    resize(560, 380);
    auto* l = new QVBoxLayout(this);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(PageControl1, 1);

    // One row per page. Jmeno points at the member that is to receive the page's name label, so
    // the loop below can fill a different member for each row.
    struct Stranka {
        const char* Nazev;
        const char* Text;
        const char* Skupina;
        QLabel** Jmeno;
        const char* JmenoObjektu;
    };
    // The rows must stand in the order of the enum Strana, because the loop compares its index
    // with TabSouteze and TabZapasy and Ukaz uses the enum value as the page index. Ztotoznit and
    // Pridat follow the same order.
    const Stranka stranky[9] = {
        {"TabSeskupeni", "Found new group of clubs.", "Nowe zestawienie", &TXTSeskupeni, "TXTSeskupeni"},
        {"TabLigy",
         "W pliku została znaleziona nowa liga. Ligę trzeba dodać do ewidencji lig w tym komputerze.", "Nowa liga",
         &TXTLiga, "TXTLiga"},
        {"TabSouteze",
         "W pliku został znaleziony nowy sezon. Sezon trzeba dodać do ewidencji sezonów w tym komputerze.", "Nowy sezon",
         &TXTSoutez, "TXTSoutez"},
        {"TabTymy",
         "W pliku był znaleziony nowy zespół. Zespół ten trzeba dodać do ewidencji zespołów w tym komputerze.",
         "Nowy zespół", &TXTTym, "TXTTym"},
        {"TabCasti",
         "W pliku została znaleziona nowa część rozgrywek. Nową cześć trzeba dodać do ewidencji cześci rozgrywek w tym "
         "komputerze.",
         "Nowa częsć rozgrywki", &TXTCast, "TXTCast"},
        {"TabSkupiny",
         "W pliku została znaleziona nowa grupa rozgrywek. Grupę trzeba dodać do ewidencji grup w tym komputerze.",
         "Nowa grupa rozgrywki", &TXTSkupina, "TXTSkupina"},
        {"TabZapasy", nullptr, "Znaleziony inny wynik", &TXTZapas, "TXTZapas"},
        {"TabZebricek",
         "W pliku została znaleziona nowa drabinka. Drabinkę trzeba dodać do ewidencji w tym komputerze.", "Nowa drabinka",
         &TXTZebricek, "TXTZebricek"},
        {"TabSout",
         "W pliku została znaleziona nowa rozgrywka. Rozgrywkę trzeba dodać do ewidencji rozgrywek w tym komputerze.",
         "Nowa rozgrywka", &TXTSout, "TXTSout"},
    };
    for (int i = 0; i < 9; ++i) {
        const Stranka& s = stranky[i];
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QString::fromLatin1(s.Nazev));
        auto* pl = new QVBoxLayout(page);
        // The page for differing results has no introductory text, so its row holds a null pointer
        // here.
        if (s.Text) {
            QLabel* t = popisek(page);
            t->setText(QString::fromUtf8(s.Text));
            pl->addWidget(t);
        }
        *s.Jmeno = jmeno(page, s.JmenoObjektu);
        pl->addWidget(*s.Jmeno);
        // Two pages need more than a name: a new season gets three lines for its details, and a
        // differing result gets one line for its season.
        if (i == TabSouteze || i == TabZapasy) {
            // The season the object belongs to.
            if (i == TabSouteze) {
                TXTSoutez1 = popisek(page, "TXTSoutez1");
                TXTSoutez2 = popisek(page, "TXTSoutez2");
                TXTSoutez3 = popisek(page, "TXTSoutez3");
                for (QLabel* x : {TXTSoutez1, TXTSoutez2, TXTSoutez3})
                    pl->addWidget(x);
            } else {
                TXTSoutezZap = popisek(page, "TXTSoutezZap");
                pl->addWidget(TXTSoutezZap);
            }
        }
        auto* g = new QGroupBox(QString::fromUtf8(s.Skupina), page);
        auto* gl = new QVBoxLayout(g);
        auto* tl = new QHBoxLayout;
        QLabel* vysvetleni = popisek(g);
        gl->addWidget(vysvetleni);
        // On the match page the same two answers change their meaning: CO_ZTOTOZNIT takes the
        // result from the pack and CO_PRIDAT keeps the current one. Whoever evaluates CoBude has
        // to know which page was shown.
        if (i == TabZapasy) {
            vysvetleni->setText(QStringLiteral("Zmien wynik - napraw według aktualizacji\nDon't change result - leave current"));
            Ztotoznit[i] = new QPushButton(QStringLiteral("Zmień"), g);
            Pridat[i] = new QPushButton(QStringLiteral("Ponechat"), g);
        } else {
            vysvetleni->setText(QStringLiteral("Utożsamić: ten obiekt jest w tym komputerze pod inną nazwą o tym samym "
                                               "znaczeniu; wszystkie następne aktualizacje będą go traktować jako ten sam.\n"
                                               "Dodaj: jeśli jesteś pewien, że nie jest zapisany pod inną nazwą."));
            Ztotoznit[i] = new QPushButton(QStringLiteral("Utożsamić"), g);
            Pridat[i] = new QPushButton(QStringLiteral("Dodaj"), g);
        }
        Ztotoznit[i]->setObjectName(QStringLiteral("Ztotoznit%1").arg(i));
        Pridat[i]->setObjectName(QStringLiteral("Pridat%1").arg(i));
        tl->addStretch(1);
        tl->addWidget(Ztotoznit[i]);
        tl->addWidget(Pridat[i]);
        gl->addLayout(tl);
        pl->addWidget(g);
        pl->addStretch(1);
        PageControl1->addWidget(page);
        // The answer doesn't carry the page; the handlers are the same on all nine pages.
        connect(Ztotoznit[i], &QPushButton::clicked, this, [this] { odpoved(CO_ZTOTOZNIT); });
        connect(Pridat[i], &QPushButton::clicked, this, [this] { odpoved(CO_PRIDAT); });
    }
    auto* dole = new QHBoxLayout;
    AktVse = new QPushButton(QStringLiteral("Aktualizować wszystko"), this);
    AktVse->setObjectName(QStringLiteral("AktVse"));
    Prerusit = new QPushButton(QStringLiteral("Przerwać wczytywanie"), this);
    Prerusit->setObjectName(QStringLiteral("Prerusit"));
    dole->addWidget(AktVse);
    dole->addStretch(1);
    dole->addWidget(Prerusit);
    l->addLayout(dole);
    // The choice is also stored in the pack window, so that it outlasts this question.
    // ExistingFormAs doesn't create that window: the answer still goes through when there is none.
    connect(AktVse, &QPushButton::clicked, this, [this] {
        if (auto* pak = ExistingFormAs<TPakovaniS>(PakovaniFormNumber))
            pak->PridatVseNove = true;
        odpoved(CO_PRIDATVSE);
    });
    // Sets the same flag as the stop button of the pack window, so a running unpack sees the stop
    // at its next check as well as in the answer.
    connect(Prerusit, &QPushButton::clicked, this, [this] {
        if (auto* pak = ExistingFormAs<TPakovaniS>(PakovaniFormNumber))
            pak->Prerusit = true;
        odpoved(CO_PRERUSIT);
    });
    FormCreate();
}

void TPakovaniDotaz::FormShow()
{
    // Clears the previous answer, so a dialog closed by other means leaves CO_NIC and isn't taken
    // for a repeat of the last choice.
    CoBude = CO_NIC;
}

void TPakovaniDotaz::Ukaz(Strana s)
{
    // The page has to be current before the measuring below, which asks currentWidget for its
    // layout.
    PageControl1->setCurrentIndex(int(s));
    // The dialog is as tall as the page it shows, not as its tallest page.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->widget(i)->setSizePolicy(i == int(s) ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                               i == int(s) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // The changed size policies take effect on the geometry only after a new layout pass, and the
    // width read below comes from it.
    layout()->invalidate();
    layout()->activate();
    QWidget* strana = PageControl1->currentWidget();
    const int potreba = strana->layout()->totalHeightForWidth(PageControl1->width());
    // Swaps the height of the page area for the height needed and keeps the rest. With a dialog of
    // 380, a page area of 330 and a need of 250 the new height is 300.
    if (potreba > 0)
        resize(width(), height() - PageControl1->height() + potreba);
}

TPakovaniDotaz::Strana TPakovaniDotaz::Aktivni() const
{
    return Strana(PageControl1->currentIndex());
}

// CoBude is stored before closing, since the caller reads it as soon as ShowModal returns. An
// interruption also closes with mrOk, so the modal result says nothing about the choice. Shown
// without a modal loop, the dialog is just closed.
void TPakovaniDotaz::odpoved(TCoPakovani co)
{
    CoBude = co;
    if (Modal())
        setModalResult(mrOk);
    else
        Close();
}

void RegisterPakovaniDotaz()
{
    RegisterFormFactory(PakovaniDotazFormNumber, [] { return new TPakovaniDotaz; });
}
