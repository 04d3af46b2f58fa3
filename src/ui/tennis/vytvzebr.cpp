/*
 * Collects the name, sport and league of a new ladder and leaves them in its widgets for the
 * caller. The sport list is read once in the constructor, while the league list is read again
 * whenever the sport changes. Each combo item carries its database code as item data, which is
 * what NactiLigy and KodLigy use.
 */
#include "ui/tennis/vytvzebr.h"

#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Dotaz.h"
#include "store/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TNovyZebr::TNovyZebr(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("vytvzebr"));
    setCaption(QStringLiteral("Nowa drabinka"));
    HelpContext = 84;
    auto* f = new QFormLayout(this);
    Nazev = new QLineEdit(this);
    Nazev->setObjectName(QStringLiteral("Nazev"));
    Nazev->setMaxLength(30);
    Sport = new QComboBox(this);
    Sport->setObjectName(QStringLiteral("Sport"));
    Liga = new QComboBox(this);
    Liga->setObjectName(QStringLiteral("Liga"));
    f->addRow(QStringLiteral("Nazwa :"), Nazev);
    f->addRow(QStringLiteral("Sport :"), Sport);
    f->addRow(QStringLiteral("Liga :"), Liga);
    auto* b = new QHBoxLayout;
    Vytvorit = new QPushButton(QStringLiteral("Utwórz"), this);
    Vytvorit->setObjectName(QStringLiteral("Vytvorit"));
    Zpet = new QPushButton(QStringLiteral("Wstecz"), this);
    Zpet->setObjectName(QStringLiteral("Zpet"));
    b->addStretch();
    b->addWidget(Vytvorit);
    b->addWidget(Zpet);
    f->addRow(b);
    setCancelButton(Zpet);
    if (Ses().Data) {
        TDotaz q(Ses().Data->DBZon, QStringLiteral("SELECT Kod, Sport FROM SPORTY ORDER BY Sport"));
        while (q.dalsi())
            Sport->addItem(q.text(1), q.cislo(0));
    }
    // Connected after the sports are filled in, as the first added item already changes the index;
    // the leagues are then loaded once by the direct call below.
    connect(Sport, &QComboBox::currentIndexChanged, this, [this] { NactiLigy(); });
    connect(Vytvorit, &QPushButton::clicked, this, [this] { VytvoritClick(); });
    connect(Zpet, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    NactiLigy();
    FormCreate();
}

void TNovyZebr::NactiLigy()
{
    Liga->clear();
    if (!Ses().Data)
        return;
    TDotaz q(Ses().Data->DBZon, QStringLiteral("SELECT \"Kod ligy\", Liga FROM LIGY WHERE KodSportu = ?1 ORDER BY Liga"),
             {Sport->currentData().toInt()});
    while (q.dalsi())
        Liga->addItem(q.text(1), q.cislo(0));
}

// Gives 0 when no league is selected, because an empty item data converts to 0.
int TNovyZebr::KodLigy() const
{
    return Liga->currentData().toInt();
}

void TNovyZebr::VytvoritClick()
{
    // Trimming serves the test alone: a name of spaces is refused, while " A " passes and keeps
    // its spaces in the field.
    Vytvor = !Nazev->text().trimmed().isEmpty();
    if (!Vytvor)
        MessageDlg(QStringLiteral("Musí být zadán název žebříčku."), mtError, {mbOK});
    setModalResult(Vytvor ? mrOk : mrCancel);
}
