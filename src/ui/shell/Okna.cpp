/*
 * Keeps a list of the titles of the open windows and brings windows forward when their title is
 * chosen. NactiSeznamOken compares the open titles with a list reached through the SeznamTitulu
 * interface and changes only what differs; here ZalozkyTitulu puts that interface over the tab bar
 * of TSeznamOken. TSeznamOken is a strip along the top of the screen that can collapse until the
 * pointer enters it. The settings decide whether this strip or SezOken is shown and refreshed, and
 * both share the stay-on-top choice.
 */
#include "ui/shell/Okna.h"

#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/shell/SOken.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTabBar>

TSeznamOken* SeznamOken = nullptr;

// Cuts at the first " - ": "A - B - C" gives "A", and a caption without the separator is returned
// whole.
QString TitulOkna(const QString& caption)
{
    const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
    return dash < 0 ? caption : caption.left(dash);
}

namespace {
bool patriDoSeznamu(const QWidget* w)
{
    if (!w->isWindow() || !w->isVisible())
        return false;
    // The two window lists do not list themselves.
    if (w == SeznamOken || w == SezOken)
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    const QString titul = TitulOkna(w->windowTitle());
    // A window without a caption could not be told apart in the list.
    return !titul.isEmpty() && !titul.contains(QStringLiteral("TB97"));
}
}  // namespace

QStringList TitulyOtevrenychOken()
{
    QStringList tituly;
    QSet<QString> videne;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!patriDoSeznamu(w))
            continue;
        const QString titul = TitulOkna(w->windowTitle());
        // Windows sharing a title get one entry, at the place of the first one met.
        if (!videne.contains(titul)) {
            videne.insert(titul);
            tituly.append(titul);
        }
    }
    return tituly;
}

// Brings forward all listed windows with the title, not just one, because the list holds a shared
// title once. Minimized windows are restored first.
void UkazOknaTitulu(const QString& titul)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!patriDoSeznamu(w) || TitulOkna(w->windowTitle()) != titul)
            continue;
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

// Returns true only when entries were added or removed; a mere change of selection does not count.
// Entries that stay keep their order, and new ones go to the end.
bool NactiSeznamOken(SeznamTitulu& seznam)
{
    const QStringList tituly = TitulyOtevrenychOken();
    QSet<QString> vSeznamu;
    for (int i = 0; i < seznam.pocet(); ++i)
        vSeznamu.insert(seznam.text(i));

    // Cheap when nothing changed: it runs in every idle pass.
    bool prestavet = tituly.size() != seznam.pocet();
    // The titles in tituly are distinct, so when the counts are equal and each one is found, both
    // sides hold the same titles.
    for (const QString& t : tituly) {
        if (prestavet)
            break;
        prestavet = !vSeznamu.contains(t);
    }
    if (prestavet) {
        const QSet<QString> pritomne(tituly.cbegin(), tituly.cend());
        for (const QString& t : tituly) {
            if (!vSeznamu.contains(t))
                seznam.pridej(t);
        }
        // Runs from the end so that a removal does not shift the indexes still to be visited. With
        // the list A, B and open windows B, C, adding gives A, B, C; then C and B stay and A at
        // index 0 goes.
        for (int i = seznam.pocet() - 1; i >= 0; --i) {
            if (!pritomne.contains(seznam.text(i)))
                seznam.odeber(i);
        }
    }

    const QWidget* aktivni = QApplication::activeWindow();
    // When the active window is not one that is listed, such as the strip itself, the previous
    // selection stays.
    if (aktivni && patriDoSeznamu(aktivni)) {
        const QString titul = TitulOkna(aktivni->windowTitle());
        for (int i = 0; i < seznam.pocet(); ++i) {
            if (seznam.text(i) == titul) {
                if (seznam.vybrany() != i)
                    seznam.vyber(i);
                break;
            }
        }
    }
    return prestavet;
}

void NastavNaVrchu(QWidget* okno, bool naVrchu)
{
    // Accepts null, and leaves a window alone whose flag is already right. Aktualizuj calls this
    // at every layout, so without the test the window would be hidden and shown again each time.
    if (!okno || okno->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == naVrchu)
        return;
    const bool videt = okno->isVisible();
    okno->setWindowFlag(Qt::WindowStaysOnTopHint, naVrchu);
    if (videt)
        okno->show();   // changing the flags hides a window
}

namespace {
// Passes each call straight to the tab bar, with tab indexes as list indexes. It does not own the
// bar, which must outlive it.
class ZalozkyTitulu final : public SeznamTitulu {
public:
    explicit ZalozkyTitulu(QTabBar* bar) : bar_(bar) {}
    int pocet() const override { return bar_->count(); }
    QString text(int i) const override { return bar_->tabText(i); }
    void pridej(const QString& titul) override { bar_->addTab(titul); }
    void odeber(int i) override { bar_->removeTab(i); }
    int vybrany() const override { return bar_->currentIndex(); }
    void vyber(int i) override { bar_->setCurrentIndex(i); }

private:
    QTabBar* bar_;
};
}  // namespace

TSeznamOken::TSeznamOken(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznamOken"));
    setCaption(QStringLiteral("Spis okien"));
    // A tool window has no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Zalozky = new QTabBar(this);
    Zalozky->setObjectName(QStringLiteral("Zalozky"));
    Zalozky->setExpanding(false);
    Zalozky->setDrawBase(false);
    Zalozky->setUsesScrollButtons(true);
    layout->addWidget(Zalozky, 1);
    // tabBarClicked also comes for the tab that is already current, so a second click raises its
    // windows again. It reports -1 for a click beside the tabs, which ZalozkyClick ignores.
    connect(Zalozky, &QTabBar::tabBarClicked, this, &TSeznamOken::ZalozkyClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MSchovat = PopupMenu1->addAction(QStringLiteral("Schować"));
    MSchovat->setObjectName(QStringLiteral("MSchovat"));
    MSchovat->setCheckable(true);
    MNaVrchu = PopupMenu1->addAction(QStringLiteral("Zawsze na górze"));
    MNaVrchu->setObjectName(QStringLiteral("MNaVrchu"));
    MNaVrchu->setCheckable(true);
    MUkazListu = PopupMenu1->addAction(QStringLiteral("Pokaż listę"));
    MUkazListu->setObjectName(QStringLiteral("MUkazListu"));
    // triggered is not emitted by setChecked, so nastavZaskrtnuti can set the check marks without
    // running these handlers.
    connect(MSchovat, &QAction::triggered, this, &TSeznamOken::MSchovatClick);
    connect(MNaVrchu, &QAction::triggered, this, &TSeznamOken::MNaVrchuClick);
    connect(MUkazListu, &QAction::triggered, this, &TSeznamOken::MUkazListuClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    Zalozky->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Zalozky, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Zalozky->mapToGlobal(pos)); });

    autoHide_ = Ses().Settings.ListaSchovavat;
    schovana_ = autoHide_;
    nastavZaskrtnuti();
    Aktualizuj();
    SeznamOken = this;
    FormCreate();
}

TSeznamOken::~TSeznamOken()
{
    if (SeznamOken == this)
        SeznamOken = nullptr;
}

void TSeznamOken::nastavZaskrtnuti()
{
    MSchovat->setChecked(Ses().Settings.ListaSchovavat);
    MNaVrchu->setChecked(Ses().Settings.ListaNaVrchu);
}

void TSeznamOken::FormShow()
{
    nastavZaskrtnuti();
    Nacti();
    Aktualizuj();
}

void TSeznamOken::FormActivate()
{
    nastavZaskrtnuti();
}

void TSeznamOken::Nacti()
{
    if (Ses().Run.Closing)
        return;
    ZalozkyTitulu seznam(Zalozky);
    // Selecting the active window's tab must not bring windows to the front.
    const QSignalBlocker blocker(Zalozky);
    if (NactiSeznamOken(seznam))
        ++PocetPrestaveni;
}

void TSeznamOken::Aktualizuj()
{
    NastavNaVrchu(this, Ses().Settings.ListaNaVrchu);
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect plocha = s->availableGeometry();
    // The strip is low only while hiding is on and the pointer has not opened it; otherwise it has
    // its full height.
    const int vyska = autoHide_ && schovana_ ? VyskaSchovane : Vyska;
    setMinimumSize(0, 0);
    setGeometry(plocha.left(), plocha.top(), plocha.width(), vyska);
}

void TSeznamOken::enterEvent(QEnterEvent* event)
{
    TForm::enterEvent(event);
    if (schovana_) {
        schovana_ = false;
        Aktualizuj();
    }
}

void TSeznamOken::leaveEvent(QEvent* event)
{
    TForm::leaveEvent(event);
    // Opening the context menu can make the pointer leave the strip, so it stays open while the
    // menu is visible.
    if (autoHide_ && !schovana_ && !PopupMenu1->isVisible()) {
        schovana_ = true;
        Aktualizuj();
    }
}

void TSeznamOken::ZalozkyClick(int index)
{
    if (index >= 0)
        UkazOknaTitulu(Zalozky->tabText(index));
}

void TSeznamOken::MSchovatClick()
{
    autoHide_ = MSchovat->isChecked();
    Ses().Settings.ListaSchovavat = autoHide_;
    schovana_ = autoHide_;
    Aktualizuj();
}

// Applies the choice to this window and its menu without writing the settings, unlike
// MSchovatClick. Turning hiding on collapses the strip at once.
void TSeznamOken::NastavAutoHide(bool autoHide)
{
    autoHide_ = autoHide;
    schovana_ = autoHide;
    MSchovat->setChecked(autoHide);
    Aktualizuj();
}

void TSeznamOken::MNaVrchuClick()
{
    Ses().Settings.ListaNaVrchu = MNaVrchu->isChecked();
    // SezOken gets the flag directly; this window gets it from Aktualizuj, which reads the setting
    // just stored.
    NastavNaVrchu(SezOken, Ses().Settings.ListaNaVrchu);
    Aktualizuj();
}

void TSeznamOken::MUkazListuClick()
{
    // From here on UkazSeznamOken and ObnovSeznamOken choose SezOken instead of this strip.
    Ses().Settings.Lista = false;
    if (SezOken)
        SezOken->show();
    Close();
}

void UkazSeznamOken()
{
    // Done before ListaMuzu is tested, so SezOken has the right flag even when no list is shown
    // now.
    NastavNaVrchu(SezOken, Ses().Settings.ListaNaVrchu);
    if (!Ses().Settings.ListaMuzu)
        return;
    if (Ses().Settings.Lista) {
        if (SeznamOken)
            SeznamOken->show();
    } else if (SezOken) {
        SezOken->show();
    }
}

// Refreshes just the list that the settings select; the other one catches up when it is chosen and
// loaded again.
void ObnovSeznamOken()
{
    if (!Ses().Settings.ListaMuzu)
        return;
    if (Ses().Settings.Lista) {
        if (SeznamOken)
            SeznamOken->Nacti();
    } else if (SezOken) {
        SezOken->Nacti();
    }
}
