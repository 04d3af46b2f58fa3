// The team summary window.
#include "ui/standings/Infotym.h"

#include "store/PointsAndSets.h"
#include "store/Seznamy.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// klic is the tail of a label's name, after the letter of its panel; titulek is the caption shown
// beside the value.
struct Radek {
    const char* klic;
    const char* titulek;
};
// The order here is the order of rows in each panel. ZobrazTym looks the labels up by these keys
// and uses the result unchecked, so a key renamed or removed here must change there too.
const Radek kRadky[] = {{"Zap", "Spotkań :"},    {"Vyh", "Wygranych :"}, {"Rem", "Remis :"},
                        {"Pro", "Przegrana :"},  {"VyhP", "Wygr. P :"},  {"ProP", "Przegrana P :"},
                        {"Bod", "Punktów :"},    {"Sil", "Siła :"},      {"Usp", "Skuteczn.:"},
                        {"Sko", "Bramki"}};
}  // namespace

// Creates three panels with the same ten rows from one table, instead of thirty separate pairs of
// labels. The labels stay empty until ZobrazTym fills them.
TInfoOTymu::TInfoOTymu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("InfoOTymu"));
    setCaption(QStringLiteral("Informacja o zespole"));
    setWindowFlags(Qt::Tool);
    auto* l = new QVBoxLayout(this);
    auto* panely = new QHBoxLayout;
    // Holds the addresses of the panel members, so the loop below both creates each group box and
    // stores it in its member.
    const std::pair<QGroupBox**, std::pair<const char*, const char*>> defs[] = {
        {&Celkem, {"C", "W sumie"}}, {&Doma, {"D", "U siebie"}}, {&Venku, {"V", "Na wyj."}}};
    for (const auto& [panel, d] : defs) {
        *panel = new QGroupBox(QString::fromUtf8(d.second), this);
        auto* g = new QGridLayout(*panel);
        int r = 0;
        for (const Radek& radek : kRadky) {
            // Panel letter plus row key, for example "C" and "Zap" give CZap, "V" and "VyhP" give
            // VVyhP.
            const QString jmeno = QString::fromLatin1(d.first) + QString::fromLatin1(radek.klic);
            auto* t = new QLabel(QString::fromUtf8(radek.titulek), *panel);
            auto* v = new QLabel(*panel);
            v->setObjectName(jmeno);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(t, r, 0);
            g->addWidget(v, r, 1);
            // Caption and value share one key, so ZobrazTym can hide a whole row by a single name.
            titulky_.insert(jmeno, t);
            hodnoty_.insert(jmeno, v);
            ++r;
        }
        panely->addWidget(*panel);
    }
    Celkem->setObjectName(QStringLiteral("Celkem"));
    Doma->setObjectName(QStringLiteral("Doma"));
    Venku->setObjectName(QStringLiteral("Venku"));
    l->addLayout(panely);
    BitBtn1 = new QPushButton(QStringLiteral("Zamknij"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    l->addWidget(BitBtn1, 0, Qt::AlignRight);
    FormCreate();
}

// Fills the labels from the team's statistics. The three flags only decide what is visible: the
// home and away panels, the strength row and the two overtime rows; hidden labels receive their
// texts as well.
void TInfoOTymu::ZobrazTym(const JedenTym& Tym, bool Prostredi, bool Tipovat, bool Prodlouzeni)
{
    TBodySouteze body;
    // Loaded for the points per win, which the success rate below needs; they are those of the
    // main competition in the table's context.
    LoadCompetitionPoints(Ses(), VypocetTabulky(Ses()).Kontext.HlavniSoutez, body);
    Doma->setVisible(Prostredi);
    Venku->setVisible(Prostredi);
    // The numbers are read through this pointer, so a team without statistics gets only the
    // panels' visibility set.
    if (!Tym.Statistika)
        return;
    // The letters must follow the order of Bil, because b selects both the statistics and the
    // panel.
    const char* pismena[] = {"C", "D", "V"};
    for (int b = 0; b < 3; ++b) {
        const StatistikaProstredi& B = Tym.Statistika->Bil[b];
        const QString p = QString::fromLatin1(pismena[b]);
        auto nastav = [&](const char* co, const QString& text) { hodnoty_.value(p + QString::fromLatin1(co))->setText(text); };
        // Hides the caption together with its value; otherwise a caption would stand alone in the
        // row.
        auto viditelne = [&](const char* co, bool ano) {
            hodnoty_.value(p + QString::fromLatin1(co))->setVisible(ano);
            titulky_.value(p + QString::fromLatin1(co))->setVisible(ano);
        };
        nastav("Zap", QString::number(B.Zapasu));
        nastav("Vyh", QString::number(B.Vyher));
        nastav("Rem", QString::number(B.Remiz));
        nastav("Pro", QString::number(B.Proher));
        nastav("VyhP", QString::number(B.VyherP));
        nastav("ProP", QString::number(B.ProherP));
        nastav("Sil", QString::number(B.Sila));
        nastav("Bod", QString::number(B.Bodu));
        // Scored and conceded goals share one label, so 34 and 12 show as 34:12.
        nastav("Sko", QString::number(B.Dali) + QLatin1Char(':') + QString::number(B.Dostali));
        nastav("Usp", QString::number(UspesnostShrnuti(B.Bodu, B.Zapasu, body.ZaVyhru)) + QLatin1Char('%'));
        viditelne("Sil", Tipovat);
        viditelne("VyhP", Prodlouzeni);
        viditelne("ProP", Prodlouzeni);
    }
}

void TInfoOTymu::BitBtn1Click() { Close(); }
