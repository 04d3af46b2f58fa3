/*
 * Lists the teams found by name and returns the chosen line with the wish to add or just find it.
 * The caller fills NalezeneTymy, NalezeneSesk and Sport before showing the form, then reads
 * VybranyTym and Pridej.
 */
#include "ui/teams/Vyber.h"

#include "ui/FormRegistry.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TVyberTymy::TVyberTymy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("VyberTymy"));
    setCaption(QStringLiteral("Znalezione zespoły"));
    resize(360, 300);
    auto* l = new QVBoxLayout(this);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    l->addWidget(Seznam, 1);
    auto* b = new QHBoxLayout;
    BDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    BDodaj->setObjectName(QStringLiteral("BDodaj"));
    BNajit = new QPushButton(QStringLiteral("&Znaleźć"), this);
    BNajit->setObjectName(QStringLiteral("BNajit"));
    BZadny = new QPushButton(QStringLiteral("&Żaden"), this);
    BZadny->setObjectName(QStringLiteral("BZadny"));
    for (QPushButton* p : {BDodaj, BNajit, BZadny})
        b->addWidget(p);
    l->addLayout(b);
    connect(BDodaj, &QPushButton::clicked, this, [this] {
        // The list is not sorted, so the row number is also the index into NalezeneTymy; an empty
        // list gives -1 even with mrOk.
        VybranyTym = Seznam->currentRow();
        Pridej = true;
        setModalResult(mrOk);
    });
    connect(BNajit, &QPushButton::clicked, this, [this] {
        VybranyTym = Seznam->currentRow();
        Pridej = false;
        setModalResult(mrOk);
    });
    connect(BZadny, &QPushButton::clicked, this, [this] {
        VybranyTym = -1;
        Pridej = false;
        setModalResult(mrCancel);
    });
    // A double-click acts as "Znaleźć", so it never asks for the team to be added.
    connect(Seznam, &QListWidget::itemDoubleClicked, BNajit, &QPushButton::click);
    FormCreate();
}

void TVyberTymy::FormShow()
{
    // Both results are reset at each show, so a choice from an earlier use cannot be taken for a
    // new one.
    Pridej = false;
    VybranyTym = -1;
    setCaption(QStringLiteral("Nalezené týmy - ") + Sport);
    Seznam->clear();
    // value(i) yields an empty text when there are fewer groupings than names, where indexing
    // would run past the end.
    for (int i = 0; i < NalezeneTymy.size(); ++i)
        Seznam->addItem(NalezeneTymy[i] + QStringLiteral(" - ") + NalezeneSesk.value(i));
    if (Seznam->count() > 0)
        Seznam->setCurrentRow(0);
}

void RegisterVyberTymy()
{
    RegisterFormFactory(VyberTymyFormNumber, [] { return new TVyberTymy; });
}
