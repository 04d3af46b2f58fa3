#include "ui/standings/Infoumis.h"

#include "ui/standings/Umisten.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const char* const TextyCelkem[] = {"Spotkań :", "Wygranych :", "Remis :", "Przegrana :", "Punktów :"};
const char* const TextyPavouka[] = {"Zwycięzca", "Finał", "Półfinał", "Ćwierćfinał", "1/8", "3. kolejka", "2. kolejka",
                                    "1. kolejka", "Awansem"};

void naplnPanel(QGroupBox* panel, const char* const* texty, int pocet, std::vector<QLabel*>& radky)
{
    auto* g = new QGridLayout(panel);
    for (int i = 0; i < pocet; ++i) {
        auto* popis = new QLabel(QString::fromUtf8(texty[i]), panel);
        auto* hodnota = new QLabel(panel);
        hodnota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(popis, i, 0);
        g->addWidget(hodnota, i, 1);
        popis->setBuddy(hodnota);
        radky.push_back(hodnota);
    }
}

}  // namespace

TInfoUmisteni::TInfoUmisteni(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("InfoUmisteni"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QHBoxLayout(this);
    Celkem = new QGroupBox(this);
    Celkem->setObjectName(QStringLiteral("Celkem"));
    Pavouk = new QGroupBox(this);
    Pavouk->setObjectName(QStringLiteral("Pavouk"));
    naplnPanel(Celkem, TextyCelkem, int(std::size(TextyCelkem)), Radky);
    naplnPanel(Pavouk, TextyPavouka, int(std::size(TextyPavouka)), RadkyPavouka);
    l->addWidget(Celkem);
    l->addWidget(Pavouk);
    FormCreate();
}

void TInfoUmisteni::FormClose(TCloseAction& action) { action = caFree; }

void TInfoUmisteni::Ukaz(const TUmist& U, const QString& Tym, bool Remizy, bool JenPlayOff)
{
    setCaption(Tym);
    const int celkem[] = {U.Zapasu, U.Vyher, U.Remiz, U.Proher, U.Bodu};
    for (size_t i = 0; i < Radky.size(); ++i)
        Radky[i]->setText(QString::number(celkem[i]));
    Radky[2]->setVisible(Remizy && !JenPlayOff);
    for (QLabel* popis : Celkem->findChildren<QLabel*>())
        if (popis->buddy() == Radky[2])
            popis->setVisible(Remizy && !JenPlayOff);
    Celkem->setVisible(!JenPlayOff);
    const int pavouk[] = {U.Vitez, U.Finale, U.Semifinale, U.Ctvrtfinale, U.Osmifinale, U.Kolo3, U.Kolo2, U.Kolo1,
                          U.Predkolo};
    bool nejaky = false;
    for (size_t i = 0; i < RadkyPavouka.size(); ++i) {
        const bool vidim = pavouk[i] > 0;
        nejaky = nejaky || vidim;
        RadkyPavouka[i]->setText(QString::number(pavouk[i]) + QStringLiteral(" x"));
        RadkyPavouka[i]->setVisible(vidim);
        for (QLabel* popis : Pavouk->findChildren<QLabel*>())
            if (popis->buddy() == RadkyPavouka[i])
                popis->setVisible(vidim);
    }
    Pavouk->setVisible(nejaky);
    // 94 a panel: 282 with both, 188 with one of them.
    setFixedWidth((JenPlayOff ? 94 : 188) + (nejaky ? 94 : 0));
}
