/*
 * Edits one of two filter lists of competitions, as the radio buttons choose. The list widget is
 * the working copy: NactiSeznam fills it from the file of the checked button, adding and removing
 * change only the widget, and ZapisClick writes its lines back to that same file. Choosing the
 * other button rereads from disk, so edits have to be saved first. OK only carries a modal result
 * and saves nothing.
 */
#include "ui/exchange/FiltrRozp.h"

#include "domain/exchange/FiltrRozp.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFiltrRozpakovani::TFiltrRozpakovani(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FiltrRozpakovani"));
    setCaption(QStringLiteral("Filtr dla rozpakowania rozgrywek"));
    resize(420, 420);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Spis dyscyplin w filtrze"), this));
    SSout = new QListWidget(this);
    SSout->setObjectName(QStringLiteral("SSout"));
    l->addWidget(SSout, 1);
    NeNacitat = new QRadioButton(QStringLiteral("NIE wczytuj tych dyscyplin"), this);
    NeNacitat->setObjectName(QStringLiteral("NeNacitat"));
    NeNacitat->setChecked(true);
    Pouze = new QRadioButton(QStringLiteral("Wczytaj TYLKO te rozgrywki"), this);
    Pouze->setObjectName(QStringLiteral("Pouze"));
    l->addWidget(NeNacitat);
    l->addWidget(Pouze);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    const auto button = [this, b](QPushButton*& p, const char* name, const QString& text) {
        p = new QPushButton(text, this);
        p->setObjectName(QString::fromLatin1(name));
        b->addWidget(p);
    };
    button(BOK, "BOK", QStringLiteral("OK"));
    button(BDodaj, "BDodaj", QStringLiteral("Dodaj"));
    button(BZapisat, "BZapisat", QStringLiteral("Zapisać"));
    button(BUsunac, "BUsunac", QStringLiteral("Usunąć"));
    l->addLayout(b);
    setButtonModalResult(BOK, mrOk);
    // clicked comes from the user only, so the setChecked above reads no file; the first load is
    // in FormShow. A click on the button already checked rereads its file too.
    connect(NeNacitat, &QRadioButton::clicked, this, &TFiltrRozpakovani::NactiSeznam);
    connect(Pouze, &QRadioButton::clicked, this, &TFiltrRozpakovani::NactiSeznam);
    connect(BZapisat, &QPushButton::clicked, this, &TFiltrRozpakovani::ZapisClick);
    connect(BDodaj, &QPushButton::clicked, this, &TFiltrRozpakovani::DodajClick);
    connect(BUsunac, &QPushButton::clicked, this, &TFiltrRozpakovani::UsunClick);
    FormCreate();
}

void TFiltrRozpakovani::FormShow()
{
    // The picker is another subsystem's window: without it there is nothing to add from.
    BDodaj->setEnabled(bool(VytvorFiltrSpSo));
    NactiSeznam();
}

void TFiltrRozpakovani::NactiSeznam()
{
    SSout->clear();
    for (const QString& line : ReadFilterFile(Ses(), Pouze->isChecked()))
        SSout->addItem(line);
}

void TFiltrRozpakovani::ZapisClick()
{
    QStringList lines;
    for (int i = 0; i < SSout->count(); ++i)
        lines << SSout->item(i)->text();
    // Only the texts are written. The codes in Qt::UserRole last no longer than the items in the
    // widget.
    WriteFilterFile(Ses(), Pouze->isChecked(), lines);
}

void TFiltrRozpakovani::DodajClick()
{
    if (!VytvorFiltrSpSo)
        return;
    std::unique_ptr<TFiltrSpSoOkno> picker = VytvorFiltrSpSo();
    if (!picker)
        return;
    // Lines read from a file have no Qt::UserRole data, so they go to the picker with Kod 0; lines
    // it gave earlier keep their code.
    QList<TRadekFiltru> radky;
    for (int i = 0; i < SSout->count(); ++i)
        radky.append({SSout->item(i)->text(), SSout->item(i)->data(Qt::UserRole).toInt()});
    if (!picker->Vyber(radky))
        return;
    // The picker's answer replaces the whole list and is not appended to it. When Vyber returns
    // false, the list stays as it was.
    SSout->clear();
    for (const TRadekFiltru& r : radky) {
        auto* item = new QListWidgetItem(r.Text);
        item->setData(Qt::UserRole, r.Kod);
        SSout->addItem(item);
    }
}

void TFiltrRozpakovani::UsunClick()
{
    // Deleting a QListWidgetItem also takes it out of its list. With no current item nothing
    // happens.
    if (QListWidgetItem* item = SSout->currentItem())
        delete item;
}

void RegisterFiltrRozpakovani()
{
    RegisterFormFactory(FiltrRozpakovaniFormNumber, [] { return new TFiltrRozpakovani; });
}
