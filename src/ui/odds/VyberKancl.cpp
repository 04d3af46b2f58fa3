/*
 * Lets the user pick one bookmaker from a modal list and leaves its code in Vybrano, with 0
 * standing for no choice. NactiKancelare fills the list from the session, leaving out the codes
 * the caller put in Nesmim, and stores each code in its item's user data. The caller therefore
 * fills Nesmim before FormShow runs, and reads Vybrano after the window closes. Two more buttons
 * open the bookmaker register and the selected bookmaker's home page without closing the picker.
 */
#include "ui/odds/VyberKancl.h"

#include "domain/odds/ViceKursuData.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/TicketWindows.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFVyberKancl::TFVyberKancl(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FVyberKancl"));
    setCaption(QStringLiteral("Wybierz Bukmachera"));
    resize(230, 320);
    auto* lay = new QVBoxLayout(this);
    SeznamK = new QListWidget(this);
    SeznamK->setObjectName(QStringLiteral("SeznamK"));
    lay->addWidget(SeznamK, 1);
    auto* dole = new QHBoxLayout;
    auto tlacitko = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Auto-default off, so a focused button does not take Enter away from OK, which is made
        // the default below.
        b->setAutoDefault(false);
        dole->addWidget(b);
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("OK"), QString());
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("Cancel"), QString());
    tlacitko(BitBtn4, "BitBtn4", QStringLiteral("W"), QStringLiteral("Web"));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("U"), QStringLiteral("Ustaw."));
    lay->addLayout(dole);
    // The home pages open through the ticket list; the register is window 119.
    BitBtn4->setEnabled(FormFactoryRegistered(SeznamTiketuFormNumber));
    BitBtn2->setEnabled(FormFactoryRegistered(KancelareFormNumber));
    BitBtn1->setDefault(true);
    setCancelButton(BitBtn3);
    connect(BitBtn1, &QPushButton::clicked, this, &TFVyberKancl::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFVyberKancl::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFVyberKancl::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFVyberKancl::BitBtn4Click);
    connect(SeznamK, &QListWidget::itemDoubleClicked, this, [this] { SeznamKDblClick(); });
    FormCreate();
    NactiKancelare();
}

TFVyberKancl::~TFVyberKancl() = default;

void TFVyberKancl::FormShow()
{
    // Drops the choice of an earlier showing; from here on only OK can set a nonzero code.
    Vybrano = 0;
    NactiKancelare();
}

void TFVyberKancl::NactiKancelare()
{
    SeznamK->clear();
    std::vector<int> nesmim;
    // Nesmim has a fixed 600 places and unused ones hold 0, so only positive codes are passed on
    // as exclusions.
    for (int k : Nesmim) {
        if (k > 0)
            nesmim.push_back(k);
    }
    for (const auto& [jmeno, kod] : SeznamKancelari(Ses(), nesmim)) {
        auto* item = new QListWidgetItem(jmeno, SeznamK);
        item->setData(Qt::UserRole, kod);
    }
}

void TFVyberKancl::BitBtn1Click()
{
    QListWidgetItem* item = SeznamK->currentItem();
    // OK with nothing selected still closes with mrOk, so mrOk alone does not prove that a
    // bookmaker was picked.
    Vybrano = item ? item->data(Qt::UserRole).toInt() : 0;
    setModalResult(mrOk);
    Close();
}

void TFVyberKancl::SeznamKDblClick()
{
    if (SeznamK->currentItem())
        BitBtn1Click();
}

void TFVyberKancl::BitBtn3Click()
{
    Vybrano = 0;
    setModalResult(mrCancel);
    Close();
}

void TFVyberKancl::BitBtn2Click()
{
    if (auto* f = dynamic_cast<TForm*>(EnsureForm(KancelareFormNumber)))
        f->ShowModal();
    // The register may have changed the bookmakers while it was open; the reload also clears the
    // current selection.
    NactiKancelare();
}

void TFVyberKancl::BitBtn4Click()
{
    const QListWidgetItem* item = SeznamK->currentItem();
    if (!item)
        return;
    if (auto* t = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber))
        t->OtevriWebKancelare(item->text());
}
