/*
 * Builds two small tool windows with the same twelve figures and keeps each in step with its menu
 * item in the ticket window. The shared base constructor creates the labels and fills them with
 * zero totals; later figures arrive as ready-made texts through Napln, so nothing is computed
 * here. The two derived classes differ in object name, caption, placement key, menu item and the
 * way they size themselves when shown. RegisterTikSoucty has to run before the form registry can
 * create either window by its number.
 */
#include "ui/tickets/TikCelkem.h"

#include "domain/tickets/TicketEvaluation.h"
#include "ui/FormRegistry.h"
#include "ui/common/WindowPlacement.h"
#include "ui/shell/dnes.h"
#include "ui/tickets/SeznTik.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

TTikSoucty::TTikSoucty(QWidget* parent) : TForm(parent)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Never narrower than its captions and figures need, nor than the minimum width.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // In a vertical box a strut acts across the direction of the layout, so this sets a least
    // width for the contents; the margins come on top of it.
    layout->addStrut(MinimalniSirka);
    struct TRadek {
        const char* popis;
        const char* jmeno;
        QLabel** label;
    };
    // The label column holds the addresses of the member pointers, so the panel both creates each
    // label and stores it in its member. Napln may run only after all three panels are built.
    auto panel = [this, layout](std::initializer_list<TRadek> radky, bool tucnyKonec) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setVerticalSpacing(0);
        int row = 0;
        for (const TRadek& r : radky) {
            auto* caption = new QLabel(QString::fromUtf8(r.popis), frame);
            *r.label = new QLabel(QStringLiteral("0"), frame);
            (*r.label)->setObjectName(QLatin1String(r.jmeno));
            (*r.label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (tucnyKonec && row == int(radky.size()) - 1) {
                QFont bold = caption->font();
                bold.setBold(true);
                caption->setFont(bold);
                (*r.label)->setFont(bold);
            }
            grid->addWidget(caption, row, 0);
            grid->addWidget(*r.label, row, 1);
            ++row;
        }
        layout->addWidget(frame);
    };
    panel({{"Kuponów :", "Tiketu", &Tiketu},
           {"Pozostało :", "TiketuZbyva", &TiketuZbyva},
           {"OK:", "TiketuVyslo", &TiketuVyslo},
           {"KO:", "TiketuNevyslo", &TiketuNevyslo}},
          false);
    panel({{"Typów :", "Tipu", &Tipu},
           {"Pozostało :", "TipuZbyva", &TipuZbyva},
           {"OK:", "TipuVyslo", &TipuVyslo},
           {"KO:", "TipuNevyslo", &TipuNevyslo}},
          false);
    panel({{"Włożono :", "Vsazeno", &Vsazeno},
           {"Pozostało :", "ZbyvaKC", &ZbyvaKC},
           {"Wygrana :", "Vyhra", &Vyhra},
           {"Zysk :", "Zisk", &Zisk}},
          true);
    Napln(TSouctyTiketu{}.Texty());
    adjustSize();
}

void TTikSoucty::Napln(const QStringList& texty)
{
    // The order must match that of the incoming texts, because values are assigned by position
    // alone.
    QLabel* const pole[] = {Tiketu, TiketuZbyva, TiketuVyslo, TiketuNevyslo, Tipu,  TipuZbyva,
                            TipuVyslo, TipuNevyslo, Vsazeno,  ZbyvaKC,  Vyhra, Zisk};
    // A shorter list leaves the remaining labels as they were, and texts beyond the twelfth are
    // ignored.
    for (int i = 0; i < 12 && i < texty.size(); ++i)
        pole[i]->setText(texty[i]);
}

namespace {

// Closing either window unchecks its own item of the ticket window's menu.
void odskrtni(const char* polozka)
{
    // Looks only for an existing ticket window, so closing a totals window does not open one.
    if (auto* s = ExistingFormAs<TSeznamTiketu>(SeznamTiketuFormNumber))
        if (auto* a = s->findChild<QAction*>(QLatin1String(polozka)); a && a->isChecked()) {
            // With signals blocked, unchecking the item does not run its handlers while this
            // window is already closing.
            QSignalBlocker b(a);
            a->setChecked(false);
        }
}

}  // namespace

TTikCelkem::TTikCelkem(QWidget* parent) : TTikSoucty(parent)
{
    setObjectName(QStringLiteral("TikCelkem"));
    setCaption(QStringLiteral("W sumie"));
    setPlacementStore(&ConfigPlacement(), QStringLiteral("TikCelkem"));
    FormCreate();
}

TTikCelkem::~TTikCelkem()
{
    // Takes the window off the registry under its number, so a later lookup does not find a
    // destroyed object.
    OdznacFormular(TikCelkemFormNumber);
}

void TTikCelkem::FormShow()
{
    // Width 95 at least the minimum, and brought back when it was left off the screen.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s)
        setGeometry(UmisteniDnesni(geometry(), minimumWidth(), s->geometry()));
}

void TTikCelkem::FormClose(TCloseAction&)
{
    odskrtni("BCelkem");
}

TTikVsechny::TTikVsechny(QWidget* parent) : TTikSoucty(parent)
{
    setObjectName(QStringLiteral("TikVsechny"));
    setCaption(QStringLiteral("Wsz."));
    setPlacementStore(&ConfigPlacement(), QStringLiteral("TikVsechny"));
    FormCreate();
}

TTikVsechny::~TTikVsechny()
{
    OdznacFormular(TikVsechnyFormNumber);
}

void TTikVsechny::FormShow()
{
    // The larger value wins: the strut of 130 alone already exceeds 95, so once the layout has set
    // its minimum, the window opens at that minimum. The height stays as it was.
    resize(std::max(95, minimumWidth()), height());
}

void TTikVsechny::FormClose(TCloseAction&)
{
    odskrtni("BVse");
}

void RegisterTikSoucty()
{
    RegisterFormFactory(TikCelkemFormNumber, [] { return new TTikCelkem; });
    RegisterFormFactory(TikVsechnyFormNumber, [] { return new TTikVsechny; });
}
