/*
 * Builds a modal dialog for three values in the session's Settings: two ratio thresholds and the
 * choice of when the specialist marks are obtained. FormShow copies the settings into the widgets
 * and BOKClick copies them back, so leaving by Wstecz changes nothing. The widgets are created
 * once in the constructor and hold no valid values until FormShow has run.
 */
#include "ui/tennis/PovrchoviHraciOkno.h"

#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both thresholds share these limits. Qt rounds to two decimals and clamps to 0..99, so a stored
// 1.256 is shown as 1.26, and OK then writes 1.26 back.
QDoubleSpinBox* koeficient(QWidget* rodic, const char* jmeno)
{
    auto* s = new QDoubleSpinBox(rodic);
    s->setObjectName(QString::fromLatin1(jmeno));
    s->setDecimals(2);
    s->setSingleStep(0.1);
    s->setRange(0, 99);
    s->setFixedWidth(90);
    return s;
}

}  // namespace

TFSpecialiste::TFSpecialiste(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSpecialiste"));
    setCaption(QStringLiteral("Specjaliści naw. w tenisie"));
    auto* l = new QVBoxLayout(this);
    auto* pravidlo = new QLabel(
        QStringLiteral("Współczynnik = ilość wygranych spotkań na naw. ceglastej/ilość wygranych spotkań na innych nawierzchniach"),
        this);
    pravidlo->setWordWrap(true);
    l->addWidget(pravidlo);
    auto* g = new QGridLayout;
    KRychly = koeficient(this, "KRychly");
    KAntuka = koeficient(this, "KAntuka");
    g->addWidget(new QLabel(QStringLiteral("Specjalista na szybkie nawierzchnie, gdy współczynnik nie przekracza:"), this), 0, 0);
    g->addWidget(KRychly, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Specjalista na mączkę, gdy współczynnik przekracza:"), this), 1, 0);
    g->addWidget(KAntuka, 1, 1);
    g->setColumnStretch(2, 1);
    l->addLayout(g);
    RBNacitat = new QGroupBox(QStringLiteral("Jak uzyskać informacje o specjalistach naw."), this);
    RBNacitat->setObjectName(QStringLiteral("RBNacitat"));
    auto* r = new QVBoxLayout(RBNacitat);
    // Both radio buttons have the group box as parent, which makes Qt treat them as exclusive.
    // FormShow therefore checks just one of them, and BOKClick reads only RBNacitat0.
    RBNacitat0 = new QRadioButton(QStringLiteral("Wczytuj przy aktualizacji wyników"), RBNacitat);
    RBNacitat0->setObjectName(QStringLiteral("RBNacitat0"));
    RBNacitat1 = new QRadioButton(QStringLiteral("Wybierz tylko przy zliczaniu"), RBNacitat);
    RBNacitat1->setObjectName(QStringLiteral("RBNacitat1"));
    r->addWidget(RBNacitat0);
    r->addWidget(RBNacitat1);
    l->addWidget(RBNacitat);
    l->addStretch(1);
    auto* b = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    b->addStretch();
    b->addWidget(BOK);
    b->addWidget(BZpet);
    l->addLayout(b);
    setCancelButton(BZpet);
    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(BZpet, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    FormCreate();
}

void TFSpecialiste::FormShow()
{
    const TNastaveni& n = Ses().Settings;
    KRychly->setValue(n.SpecKoefRychly);
    KAntuka->setValue(n.SpecKoefAntuka);
    (n.SpecNacitatAkt ? RBNacitat0 : RBNacitat1)->setChecked(true);
}

void TFSpecialiste::BOKClick()
{
    // A reference, not a copy: the assignments below change the session's settings at once.
    TNastaveni& n = Ses().Settings;
    n.SpecKoefRychly = KRychly->value();
    n.SpecKoefAntuka = KAntuka->value();
    n.SpecNacitatAkt = RBNacitat0->isChecked();
    setModalResult(mrOk);
}

void UkazNastaveniSpecialistu(QWidget* parent)
{
    // The window can live on the stack because ShowModal returns only after it has been closed.
    TFSpecialiste okno(parent);
    okno.ShowModal();
}
